/*
 * Checks the arithmetic and the texts behind the authorisation entry: monthly hours and pools,
 * residues, the reading of an hour box, and the check of the hours entered. Figures go in and come
 * out as label texts, so an empty string is a result of its own and differs from "0". The tables
 * put the limits and the first value beyond them side by side, which fixes both the comparisons
 * and the rounding.
 */
#include "overtime/authorised_hours_check.h"
#include "overtime/entry_pool_figures.h"
#include "overtime/hour_box.h"

#include <gtest/gtest.h>

namespace overtime {
namespace {

// Five employees still get 60 hours each, the sixth brings it down to 40, so the pool falls from 5
// x 60 = 300 to 6 x 40 = 240. Empty monthly hours count as 0.
TEST(EntryPoolFigures, MonthlyHoursFollowTheEmployeeCount) {
    EXPECT_EQ(monteOreText("5"), "60");
    EXPECT_EQ(moGlobText("5", "60"), "300");
    EXPECT_EQ(monteOreText("6"), "40");
    EXPECT_EQ(moGlobText("6", "40"), "240");
    EXPECT_EQ(moGlobText("6", ""), "0");
}

// The maximum is 2 hours a day and the average is the monthly hours x days / 30, with 31 days
// counted as 30. The pool is taken from the unrounded average: 40 x 29 / 30 = 38.67 shows as 39,
// but seven employees give 271, not 7 x 39 = 273.
TEST(EntryPoolFigures, PeriodFiguresAsTheLabelsShowThem) {
    const struct {
        const char *start, *end, *monteOre, *count;
        PeriodPoolTexts expected;
    } cases[] = {
        {"01-03-14", "31-03-14", "40", "6", {false, "60", "240", "40"}},
        {"01-02-14", "28-02-14", "40", "6", {false, "60", "240", "40"}},  // February rule: 30 days
        {"01-02-14", "27-02-14", "40", "6", {false, "54", "216", "36"}},
        {"01-03-14", "29-03-14", "40", "7", {false, "58", "271", "39"}},
        {"01-03-14", "", "40", "6", {false, "", "", ""}},  // an end box emptied by a caller
        {"//", "//", "40", "6", {true, "", "0", "0"}},
        {"//      ", "//      ", "40", "6", {true, "", "0", "0"}},
    };
    for (const auto& c : cases) {
        const PeriodPoolTexts texts = entryPeriodTexts(c.start, c.end, c.monteOre, c.count);
        EXPECT_EQ(texts.excluded, c.expected.excluded) << c.start << ".." << c.end;
        EXPECT_EQ(texts.maximum, c.expected.maximum) << c.start << ".." << c.end;
        EXPECT_EQ(texts.pool, c.expected.pool) << c.start << ".." << c.end;
        EXPECT_EQ(texts.average, c.expected.average) << c.start << ".." << c.end;
    }
}

// Period 1 starts the global pool afresh and ignores the 999 passed in, while later periods add to
// it. A residue of nothing is blank in period 1 but "0" in period 2, and overspending shows as a
// negative number. Using exactly the whole pool gives no warning.
TEST(EntryPoolFigures, GlobalPoolResiduesAndRemainingHours) {
    EXPECT_EQ(globoAfterPeriod(1, "999", "240"), "240");
    EXPECT_EQ(globoAfterPeriod(2, "240", "0"), "240");
    EXPECT_EQ(globoAfterPeriod(3, "240", "240"), "480");
    EXPECT_EQ(globoAfterPeriod(1, "", ""), "");

    EXPECT_EQ(hoursUsedText(std::nullopt), "");
    EXPECT_EQ(hoursUsedText(25), "25");
    EXPECT_EQ(residueText(1, "240", ""), "240");
    EXPECT_EQ(residueText(2, "240", ""), "240");
    EXPECT_EQ(residueText(1, "240", "240"), "");
    EXPECT_EQ(residueText(2, "240", "240"), "0");
    EXPECT_EQ(residueText(3, "240", "252"), "-12");

    EXPECT_EQ(remainingText("480", "500"), "-20");
    EXPECT_FALSE(hoursUsedWarning("480", "480"));
    ASSERT_TRUE(hoursUsedWarning("480", "500"));
    EXPECT_EQ(hoursUsedWarning("480", "500")->title, "Attenzione!");
}

// An empty box is a valid 0 and outer blanks are dropped. The upper end is the largest 16-bit
// signed value, so 32768 is refused, not wrapped.
TEST(HourBox, TakesOnlyWholeHours) {
    for (const auto& [text, value] : {std::pair{"", 0}, std::pair{" 12 ", 12}, std::pair{"0", 0},
                                      std::pair{"32767", 32767}})
        EXPECT_EQ(readHourBox(text), value) << text;
    for (const char* text : {"12abc", "-5", "-60", "7,5", "7.5", "12.5", "1e2", "-", "32768", "abc", "1 2"})
        EXPECT_FALSE(readHourBox(text)) << text;
}

// The hours entered are added to those stored for the pool test, but stand alone against the
// maximum and the average. With 40 + 25 = 65 and 200 stored, both the pool (265 over 240) and the
// maximum (65 over 60) are exceeded, and the pool message wins. Going over the average alone still
// passes, with an information text.
TEST(AuthorisedHoursCheck, TestsPoolThenMaximumThenAverage) {
    const struct {
        std::int16_t day, fn, nf;
        std::optional<long> stored;
        bool passed;
        const char* used;
        const char* text;  // "" for no message
    } cases[] = {
        {10, 5, 0, std::nullopt, true, "15", ""},
        {30, 20, 0, 200, false, "250",
         "Le ore autorizzate superano il limite mensile di 10 ore. Modificare i dati"},
        {40, 25, 0, 100, false, "165",
         "Le ore autorizzate superano il limite massimo individuale mensile (60 ore.), di 5 ore. Non possono essere "
         "autorizzate. Modificare i dati"},
        {40, 25, 0, 200, false, "265", "Le ore autorizzate superano il limite mensile di 25 ore. Modificare i dati"},
        {30, 15, 0, 100, true, "145",
         "Le ore autorizzate superano il limite medio individuale mensile di 5 ore. Possono essere autorizzate in "
         "quanto rientrano nel monte ore mensile e nel limite massimo individuale delle 60 ore."},
        {30, 15, 0, 195, true, "240", ""},  // used equal to the pool: no information
        {40, 20, 0, 0, true, "60", "Le ore autorizzate superano il limite medio individuale mensile di 20 ore. "
                                   "Possono essere autorizzate in quanto rientrano nel monte ore mensile e nel limite "
                                   "massimo individuale delle 60 ore."},
    };
    for (const auto& c : cases) {
        const HoursCheckResult result = authorisedHoursCheck({c.day, c.fn, c.nf, c.stored, "240", "60", "40"});
        EXPECT_EQ(result.passed, c.passed) << c.used;
        EXPECT_EQ(result.usedText, c.used);
        EXPECT_EQ(result.totalText, std::to_string(c.day + c.fn + c.nf));
        EXPECT_EQ(result.message ? result.message->text : "", c.text) << c.used;
    }
}

}  // namespace
}  // namespace overtime
