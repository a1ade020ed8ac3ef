/*
 * Pins the hour limits with tables of worked cases: the monthly hours and the election year, the
 * options of each form, the day counts, the figures built from them, and last the hours summed
 * from files. The figure tests take their options from HourPoolRules::options and hand them to
 * periodFigures, so a changed option shows in the figures as well as in its own table. The file
 * tests share a fixture whose periodFile must run first, because it sets the layout that opening
 * and summing use.
 */
#include "core/hour_pool_rules.h"

#include "core/test_root.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using core::DayCountRule;
using core::HourPoolRules;
using core::HoursPerDayRounding;
using core::PoolForm;

// The step lies just above 5, not at 6: 5.5 employees already take the lower figure, and a count
// of 0 takes the higher one. The pool can therefore shrink as the count grows, from 5 x 60 = 300
// to 6 x 40 = 240.
TEST(HourPoolRulesTest, MonthlyHoursFollowTheEmployeeCount) {
    const struct { double employees; int entry; int dateChange; } cases[] = {
        {5, 60, 70}, {6, 40, 50}, {0, 60, 70}, {1, 60, 70}, {5.5, 40, 50}, {30, 40, 50},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(HourPoolRules::monteOre(c.employees), c.entry) << c.employees;
        EXPECT_EQ(HourPoolRules::monteOre(c.employees, core::MonteOreScale::DateChange), c.dateChange) << c.employees;
    }
    EXPECT_EQ(HourPoolRules::monthlyPool(5, HourPoolRules::monteOre(5)), 300);
    EXPECT_EQ(HourPoolRules::monthlyPool(6, HourPoolRules::monteOre(6)), 240);
    EXPECT_EQ(HourPoolRules::monthlyPool(8, 40), 320);
}

// Just two characters are read, so a four-digit year gives its first half: "12-06-2013" yields 20,
// not 13. A one-digit year may have its blank on either side, and letters or missing characters
// give 0.
TEST(HourPoolRulesTest, ElectionYearIsTheTwoCharactersFromTheSeventh) {
    const struct { const char* date; int year; } cases[] = {
        {"12-06-13", 13}, {"01-01-14", 14}, {"05-03-9 ", 9}, {"05-03- 9", 9}, {"", 0},
        {"05-03-", 0},    {"12-06-2013", 20}, {"12-06-ab", 0}, {"12-06-09", 9},
    };
    for (const auto& c : cases) EXPECT_EQ(HourPoolRules::electionYear(c.date), c.year) << c.date;
}

// In periods 1 to 3 of the revision, deletion and date change the maximum turns on the year: 13
// gives 70, 14 gives 60, and a year of 0 falls on the 70 side. Entry keeps 60 for years 9 and 20
// alike, and the revision's periods 4 and 5 keep 70 even for year 20. Date change, period 5,
// expects no rounding here, because the whole-hour rounding is set by the caller afterwards.
TEST(HourPoolRulesTest, EachFormHasItsSettledPoints) {
    const struct { PoolForm form; int period; int year; DayCountRule rule; int maximum; HoursPerDayRounding rounding; } cases[] = {
        {PoolForm::Entry, 1, 9, DayCountRule::FebruaryRule, 60, HoursPerDayRounding::None},
        {PoolForm::Entry, 3, 20, DayCountRule::FebruaryRule, 60, HoursPerDayRounding::None},
        {PoolForm::Revision, 2, 13, DayCountRule::FebruaryRule, 70, HoursPerDayRounding::None},
        {PoolForm::Revision, 2, 14, DayCountRule::FebruaryRule, 60, HoursPerDayRounding::None},
        {PoolForm::Revision, 3, 0, DayCountRule::FebruaryRule, 70, HoursPerDayRounding::None},  // empty date picker
        {PoolForm::Revision, 4, 20, DayCountRule::FebruaryRule, 70, HoursPerDayRounding::None},
        {PoolForm::Revision, 5, 20, DayCountRule::FebruaryRule, 70, HoursPerDayRounding::Hundredths},
        {PoolForm::Deletion, 1, 13, DayCountRule::FebruaryRule, 70, HoursPerDayRounding::None},
        {PoolForm::Deletion, 3, 14, DayCountRule::FebruaryRule, 60, HoursPerDayRounding::None},
        {PoolForm::Deletion, 4, 13, DayCountRule::PlainCap, 70, HoursPerDayRounding::None},
        {PoolForm::DateChange, 1, 13, DayCountRule::PlainCap, 70, HoursPerDayRounding::None},
        {PoolForm::DateChange, 2, 14, DayCountRule::PlainCap, 60, HoursPerDayRounding::None},
        {PoolForm::DateChange, 5, 13, DayCountRule::PlainCap, 70, HoursPerDayRounding::None},
    };
    for (const auto& c : cases) {
        const auto options = HourPoolRules::options(c.form, c.period, c.year);
        // A scoped enum does not convert to a number by itself, so the form is cast before it is
        // printed.
        SCOPED_TRACE(testing::Message() << "form " << static_cast<int>(c.form) << " period " << c.period << " year " << c.year);
        EXPECT_EQ(options.dayCount, c.rule);
        EXPECT_EQ(options.maximumMonthlyHours, c.maximum);
        EXPECT_EQ(options.rounding, c.rounding);
    }
}

// The two rules part only when the start month is February: 01-02-14 to 28-02-14 is 28 days, which
// count 30 under one rule and stay 28 under the other, while 27 days stay 27 under both. A period
// that merely ends in February is capped alike, as 15-01-14 to 28-02-14 shows with 45 days counted
// as 30. Both ends are included, so an end one day before the start gives 0 and two days before
// gives -1.
TEST(HourPoolRulesTest, PeriodDaysOnAThirtyDayMonth) {
    const struct { const char* start; const char* end; int february; int plain; } cases[] = {
        {"01-03-14", "31-03-14", 30, 30}, {"01-02-14", "28-02-14", 30, 28}, {"01-02-14", "27-02-14", 27, 27},
        {"15-01-14", "28-02-14", 30, 30}, {"10-04-14", "19-04-14", 10, 10}, {"01-02-12", "29-02-12", 30, 29},
        {"01-02-09", "20-02-09", 20, 20}, {"20-01-09", "10-03-09", 30, 30}, {"25-02-09", "31-03-09", 30, 30},
        {"10-04-09", "09-04-09", 0, 0},   {"10-04-09", "08-04-09", -1, -1}, {"01-04-09", "30-04-09", 30, 30},
        {"15-01-13", "14-03-13", 30, 30}, {"1/3/2014", "31-3-14", 30, 30},
    };
    for (const auto& c : cases) {
        // An optional without a value never equals an int, so these comparisons also fail when a
        // date could not be read.
        EXPECT_EQ(HourPoolRules::periodDays(c.start, c.end, DayCountRule::FebruaryRule), c.february) << c.start << ".." << c.end;
        EXPECT_EQ(HourPoolRules::periodDays(c.start, c.end, DayCountRule::PlainCap), c.plain) << c.start << ".." << c.end;
    }
    // One unreadable end is enough to lose the count, and a date must exist in the calendar:
    // 31-02-09 is well formed but gives no value.
    for (const auto& [start, end] : std::vector<std::pair<const char*, const char*>>{
             {"//", "//"}, {"//", "31-03-09"}, {"", "31-03-09"}, {"01-03-09", "abcde"}, {"31-02-09", "31-03-09"}}) {
        EXPECT_FALSE(HourPoolRules::periodDays(start, end, DayCountRule::FebruaryRule).has_value()) << start << ".." << end;
    }
}

// One period of one form: dates, the monthly hours and employees, and the figures as the form shows them.
struct FiguresCase {
    const char* what;
    PoolForm form;
    int period;
    int year;
    const char* start;
    const char* end;
    // Given by hand rather than taken from monteOre(), so a row can pair hours and employees that
    // the scale would not, such as 60 hours with 10 employees. The deletion rows repeat the
    // maximum of 70 or 60 here.
    double monteOre;
    double employees;
    // Expected individual maximum, which depends on the days and the options but not on monteOre
    // or the employees.
    double maximum;
    double pool;
    int average;
};

// Each row can be worked by hand. With 7 employees, 40 hours and 29 days the pool is 29 x 40 / 30
// x 7 = 270.67, the average 38.67 rounds to 39, and the maximum is 29 x 60 / 30 = 58. Revision
// period 5 first rounds 40 / 30 to 1.33, so the share is 9.31 and the pool 279.3 instead of 280.
// An end two days before the start counts as -1 day and its negative figures are kept, not raised
// to 0.
TEST(HourPoolRulesTest, FiguresOfAPeriodForEveryForm) {
    const FiguresCase cases[] = {
        {"entry, 6 employees, 30 days", PoolForm::Entry, 1, 9, "01-04-09", "30-04-09", 40, 6, 60, 240, 40},
        {"entry, 7 employees, 29 days", PoolForm::Entry, 2, 9, "01-04-09", "29-04-09", 40, 7, 58, 270.0 + 2.0 / 3, 39},
        {"entry, 5 employees, 31 days", PoolForm::Entry, 1, 9, "01-03-09", "31-03-09", 60, 5, 60, 300, 60},
        {"entry ignores the election year", PoolForm::Entry, 2, 13, "01-06-13", "30-06-13", 40, 6, 60, 240, 40},
        {"revision, year 13, period 2", PoolForm::Revision, 2, 13, "01-06-13", "30-06-13", 40, 6, 70, 240, 40},
        {"revision, year 15", PoolForm::Revision, 1, 15, "01-03-09", "31-03-09", 40, 6, 60, 240, 40},
        {"revision, 20 February days", PoolForm::Revision, 1, 9, "01-02-09", "20-02-09", 40, 6, 20 * 70.0 / 30, 160, 27},
        {"revision, 20 days, year 16", PoolForm::Revision, 1, 16, "01-02-09", "20-02-09", 40, 6, 40, 160, 27},
        {"revision, end before start", PoolForm::Revision, 1, 9, "10-04-09", "08-04-09", 40, 6, -70.0 / 30, -8, -1},
        {"revision, period 4", PoolForm::Revision, 4, 20, "01-03-09", "31-03-09", 40, 7, 70, 280, 40},
        {"revision, period 5 to hundredths", PoolForm::Revision, 5, 20, "01-03-09", "31-03-09", 40, 7, 70, 279.3, 40},
        {"deletion, year 13, 5 left", PoolForm::Deletion, 1, 13, "01-03-13", "31-03-13", 70, 5, 70, 350, 70},
        {"deletion, year 14, 5 left", PoolForm::Deletion, 2, 14, "01-03-14", "31-03-14", 60, 5, 60, 300, 60},
        {"deletion, 27 February days", PoolForm::Deletion, 3, 13, "01-02-13", "27-02-13", 70, 5, 63, 315, 63},
        {"deletion, 28 February days", PoolForm::Deletion, 1, 13, "01-02-13", "28-02-13", 70, 5, 70, 350, 70},
        {"deletion, period 4 in February", PoolForm::Deletion, 4, 13, "01-02-13", "28-02-13", 70, 5, 28 * 70.0 / 30, 28 * 5 * 70.0 / 30, 65},
        {"date change, 60 hours, 10 employees", PoolForm::DateChange, 1, 14, "01-04-14", "15-04-14", 60, 10, 30, 300, 30},
        {"date change, 40 hours, 3 employees", PoolForm::DateChange, 2, 14, "01-04-14", "15-04-14", 40, 3, 30, 60, 20},
        {"date change, 28 February days", PoolForm::DateChange, 1, 13, "01-02-13", "28-02-13", 60, 10, 28 * 70.0 / 30, 560, 56},
        {"date change, period 4 without records", PoolForm::DateChange, 4, 13, "01-04-13", "30-04-13", 70, 4, 70, 280, 70},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto options = HourPoolRules::options(c.form, c.period, c.year);
        const auto figures = HourPoolRules::periodFigures(c.start, c.end, c.monteOre, c.employees, options);
        EXPECT_FALSE(figures.excluded);
        EXPECT_TRUE(figures.datesRead);
        // Hours divided by 30 are seldom exact in binary, hence the small tolerance; the average
        // is already a whole number and is compared exactly.
        EXPECT_NEAR(figures.individualMaximum, c.maximum, 1e-9);
        EXPECT_NEAR(figures.pool, c.pool, 1e-9);
        EXPECT_EQ(figures.averageLimit, c.average);
    }
}

// Rounding comes before multiplying by the days, so its effect is large: 70 / 30 becomes 2, and 30
// days for 4 employees give 240 rather than 280. The individual maximum is not rounded and stays
// at 70.
TEST(HourPoolRulesTest, DateChangePeriodFiveWithoutCurrentDatesRoundsToWholeHours) {
    auto options = HourPoolRules::options(PoolForm::DateChange, 5, 13);
    // options() returns no rounding for this period, so the test sets it as the calling form has
    // to.
    options.rounding = HoursPerDayRounding::Whole;
    const auto figures = HourPoolRules::periodFigures("01-04-13", "30-04-13", 70, 4, options);
    EXPECT_EQ(figures.pool, 240);  // hours a day 2, share 8
    EXPECT_EQ(figures.averageLimit, 60);
    EXPECT_NEAR(figures.individualMaximum, 70, 1e-9);

    const auto fifty = HourPoolRules::periodFigures("01-04-13", "30-04-13", 50, 7, options);
    EXPECT_EQ(fifty.pool, 420);  // 50/30 rounds to 2 as well
}

// A period counts as excluded when both texts are "//", or both are "//" padded with blanks. One
// of each, or "//" beside a real date, is merely unreadable: the figures are still 0, but the two
// flags tell the cases apart.
TEST(HourPoolRulesTest, ExcludedAndUnreadablePeriodsHaveNoFigures) {
    const auto options = HourPoolRules::options(PoolForm::Entry, 2, 9);
    for (const auto& [start, end] : std::vector<std::pair<const char*, const char*>>{{"//", "//"}, {"//      ", "//      "}}) {
        const auto figures = HourPoolRules::periodFigures(start, end, 40, 6, options);
        EXPECT_TRUE(figures.excluded);
        EXPECT_EQ(figures.days, 0);
        EXPECT_EQ(figures.pool, 0);
        EXPECT_EQ(figures.individualMaximum, 0);
        EXPECT_EQ(figures.averageLimit, 0);
    }
    for (const auto& [start, end] : std::vector<std::pair<const char*, const char*>>{
             {"//", "//      "}, {"//", "30-04-09"}, {"01-04-09", ""}, {"abcde", "30-04-09"}}) {
        const auto figures = HourPoolRules::periodFigures(start, end, 40, 6, options);
        EXPECT_FALSE(figures.excluded) << start << ".." << end;
        EXPECT_FALSE(figures.datesRead) << start << ".." << end;
        EXPECT_EQ(figures.pool, 0);
        EXPECT_EQ(figures.individualMaximum, 0);
        EXPECT_EQ(figures.averageLimit, 0);
    }
}

TEST(HourPoolRulesTest, GlobalPoolIsTheSumOfThePeriodPools) {
    const auto options = HourPoolRules::options(PoolForm::Entry, 1, 9);
    // The first and third periods stay fixed at 30 days, worth 240 hours each, so only the second
    // moves the total. Excluded, it adds 0 and leaves 480 of the 720.
    const auto globo = [&](const char* secondStart, const char* secondEnd) {
        return HourPoolRules::periodFigures("01-04-09", "30-04-09", 40, 6, options).pool +
               HourPoolRules::periodFigures(secondStart, secondEnd, 40, 6, options).pool +
               HourPoolRules::periodFigures("01-06-09", "30-06-09", 40, 6, options).pool;
    };
    EXPECT_EQ(globo("01-05-09", "30-05-09"), 720);
    EXPECT_EQ(globo("//", "//"), 480);
}

// A period file in a data root of its own, filled with the three authorised-hour fields of each
// record (the other bytes are not zero, so a sum that read the wrong bytes shows).
class HoursUsedTest : public core::testing::RootTest {
protected:
    // Leaves layout_ set for the period, which open() and the hoursUsed calls of the tests rely
    // on. The same path is written every time, so a test finishes with one file before it makes
    // the next.
    core::RecordFile periodFile(int period, const std::vector<std::array<int, 3>>& hours) {
        layout_ = HourPoolRules::authorisedHoursLayout(period);
        // Two filler bytes read as a signed 16-bit number give -4370, far from any hours in the
        // tests.
        std::string bytes(hours.size() * layout_.recordLength, '\xEE');
        auto* data = reinterpret_cast<std::uint8_t*>(bytes.data());
        for (std::size_t r = 0; r < hours.size(); ++r) {
            // The record is a view into the string, so the fields land directly in the bytes
            // written to the file below.
            const core::Bytes record(data + r * layout_.recordLength, layout_.recordLength);
            core::putInt16(record, layout_.day.offset, static_cast<std::int16_t>(hours[r][0]));
            core::putInt16(record, layout_.fn.offset, static_cast<std::int16_t>(hours[r][1]));
            core::putInt16(record, layout_.nf.offset, static_cast<std::int16_t>(hours[r][2]));
        }
        root_.put("Elezioni/Politiche/12-06-13/period.tvd", bytes);
        return open();
    }
    core::RecordFile open() {
        return core::RecordFile::open(root_.path(), "Elezioni/Politiche/12-06-13/period.tvd", layout_.recordLength);
    }
    // Changes the file on disk only; the tests open it again afterwards to see the new length.
    void cutTo(std::uintmax_t length) { std::filesystem::resize_file(root_ / "Elezioni/Politiche/12-06-13/period.tvd", length); }

    core::AuthorisedHoursLayout layout_;
};

// In the employee file each period's group starts 30 bytes after the last: 88, 118, 148. The three
// fields are adjacent and two bytes wide, and a wrong offset here would make hoursUsed sum other
// data.
TEST(HourPoolRulesTest, LayoutsNameTheAuthorisedFieldsOfEachPeriod) {
    const struct { int period; std::size_t recordLength; std::size_t day; } cases[] = {
        {1, 301, 88}, {2, 301, 118}, {3, 301, 148}, {4, 241, 88}, {5, 241, 88},
    };
    for (const auto& c : cases) {
        const auto layout = HourPoolRules::authorisedHoursLayout(c.period);
        EXPECT_EQ(layout.recordLength, c.recordLength) << c.period;
        EXPECT_EQ(layout.day.offset, c.day) << c.period;
        EXPECT_EQ(layout.fn.offset, c.day + 2) << c.period;
        EXPECT_EQ(layout.nf.offset, c.day + 4) << c.period;
    }
}

// Records are numbered from 1, so leaving out record 3 takes its 10 + 0 + 4 from 22 and leaves 8.
// A residue may go below zero, which shows a pool overdrawn.
TEST_F(HoursUsedTest, SumsTheThreeAuthorisedFieldsOfEveryRecord) {
    auto employees = periodFile(1, {{5, 2, 1}, {0, 0, 0}, {10, 0, 4}});
    EXPECT_EQ(HourPoolRules::hoursUsed(employees, layout_), 22);
    EXPECT_EQ(HourPoolRules::hoursUsed(employees, layout_, 3), 8);
    EXPECT_EQ(HourPoolRules::residue(40, 22), 18);
    EXPECT_EQ(HourPoolRules::residue(0, 22), -22);

    auto quartum = periodFile(4, {{3, 4, 5}, {1, 1, 1}});
    EXPECT_EQ(HourPoolRules::hoursUsed(quartum, layout_), 15);

    // Four fields of 32767 make 131068, and the -5 is added as a negative number, giving 131063; a
    // sum kept in 16 bits would wrap.
    auto beyond16Bits = periodFile(3, {{32767, 32767, 32767}, {32767, 0, 0}, {-5, 0, 0}});
    EXPECT_EQ(HourPoolRules::hoursUsed(beyond16Bits, layout_), 131063);
}

// No value and 0 are different answers: a file whose only record is left out has no sum, while a
// record of zeros has the sum 0. Leaving out record 2 of a one-record file changes nothing.
TEST_F(HoursUsedTest, NoValueWhenNoRecordIsAdded) {
    auto empty = periodFile(2, {});
    EXPECT_FALSE(HourPoolRules::hoursUsed(empty, layout_).has_value());
    auto one = periodFile(2, {{7, 0, 0}});
    EXPECT_FALSE(HourPoolRules::hoursUsed(one, layout_, 1).has_value());
    EXPECT_EQ(HourPoolRules::hoursUsed(one, layout_, 2), 7);
    auto zero = periodFile(2, {{0, 0, 0}});
    EXPECT_EQ(HourPoolRules::hoursUsed(zero, layout_), 0);

    core::RecordFile notOpen;
    EXPECT_FALSE(HourPoolRules::hoursUsed(notOpen, layout_).has_value());
}

// A torn last record adds nothing, whether it counts as a record (half a record or more) or not:
// none of its hours is summed.
TEST_F(HoursUsedTest, ATornLastRecordAddsNothing) {
    // Only the file on disk is wanted here, so the returned handle is dropped. The second record's
    // 258 has two non-zero bytes, so a field read half would still add something and show in the
    // sum.
    periodFile(3, {{3, 4, 5}, {1, 258, 1}});
    // Half a record is 150.5 bytes, so the two lengths lie on either side of it. The longer comes
    // first because each pass can only cut further; growing the file again would fill it with
    // zeros.
    for (const std::uint64_t length : {301 + 151, 301 + 150}) {
        SCOPED_TRACE(length);
        cutTo(length);  // 151 bytes reach A3fer whole and the low byte of A3fes
        auto torn = open();
        EXPECT_EQ(HourPoolRules::hoursUsed(torn, layout_), 12);
        // With the whole record left out only the torn one remains, and since it adds nothing
        // there is no value rather than 0.
        EXPECT_EQ(HourPoolRules::hoursUsed(torn, layout_, 1), std::nullopt);
    }
}

}  // namespace
