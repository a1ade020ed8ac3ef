/*
 * Checks that numbers come out as the Italian text the forms expect, and that the text leads back
 * to the same amount. Expected values sit in small tables, and the failing input is printed with a
 * mismatch. Where a writer has both a currency and a double form, some tables run the same value
 * through both. Reading back is held against the general amount reader over a generated set of
 * texts, so a shortcut in one cannot drift from the other. The remaining tests cover the digit
 * patterns, the plain number text and a calculation whose result depends on rounding between its
 * steps.
 */
#include "core/number_writers.h"

#include "core/number_readers.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

using core::AmountFormat;
using core::Currency;
using core::NumberPattern;

// Builds an amount from decimal text with a point, never passing through a double, so an expected
// value is exact up to the ends of the currency range. Both results are dereferenced unchecked:
// the literal must parse and fit.
Currency cy(const char* decimal) { return *Currency::fromDecimal(*core::DecimalDigits::parse(decimal), core::Rounding::HalfToEven); }

TEST(AmountFormatTest, ShowsTwoDecimalsWithItalianGroupingRoundingHalvesAwayFromZero) {
    // The edges are halves and carries: 0.125 goes up to 0,13 and -0.125 away from zero to -0,13,
    // 999.995 carries into a new group as 1.000,00, and -0.004 rounds to zero and loses its minus
    // sign.
    const struct { const char* amount; const char* shown; } cases[] = {
        {"0", "0,00"}, {"16.37", "16,37"}, {"0.5", "0,50"}, {"1234.5", "1.234,50"}, {"2500000", "2.500.000,00"},
        {"-3.2", "-3,20"}, {"0.125", "0,13"}, {"-0.125", "-0,13"}, {"999.995", "1.000,00"}, {"123456", "123.456,00"},
        {"-0.004", "0,00"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(AmountFormat::show(cy(c.amount)), c.shown) << c.amount;
        // The same literal goes through the double form, which must agree with the currency form
        // even where the decimal has no exact binary value, as 999.995 has none.
        EXPECT_EQ(AmountFormat::show(*core::DecimalDigits::parse(c.amount)->toDouble()), c.shown) << c.amount;
    }
    // The ends of the range are tried as currency only: they have 19 significant digits, and a
    // double taken at 15 would lose the decimals.
    EXPECT_EQ(AmountFormat::show(cy("922337203685477.5807")), "922.337.203.685.477,58");
    // The lowest amount lies one step further from zero than the highest, so its negation does not
    // fit the range; a writer that flips the sign first would overflow here.
    EXPECT_EQ(AmountFormat::show(cy("-922337203685477.5808")), "-922.337.203.685.477,58");
    EXPECT_EQ(AmountFormat::show(2.675), "2,68");  // the digits the value shows, not its binary expansion
    EXPECT_EQ(AmountFormat::show(std::numeric_limits<double>::quiet_NaN()), "");
}

TEST(AmountFormatTest, ShowsTextThatIsANumberAndLeavesOtherTextAsTyped) {
    // Surrounding spaces do not stop " 7 " from being a number, while one stray letter, as in
    // "12a", leaves the whole text as typed.
    const struct { const char* text; const char* shown; } cases[] = {
        {"16,375", "16,38"}, {"1.234,5", "1.234,50"}, {"12,5", "12,50"}, {"0", "0,00"}, {" 7 ", "7,00"},
        {"", ""}, {"12a", "12a"}, {"abc", "abc"},
    };
    for (const auto& c : cases) EXPECT_EQ(AmountFormat::showText(c.text), c.shown) << c.text;
}

TEST(AmountFormatTest, ReadsBackToTwoDecimalsAsThePatternShows) {
    // The comma is the decimal mark, so "1,234" is one and a fraction, 1.23, and not a thousand.
    const struct { const char* text; const char* amount; } cases[] = {
        {"1,5", "1.5"}, {"1,234", "1.23"}, {"16,375", "16.38"}, {"-16,375", "-16.38"}, {"1.234,5", "1234.5"},
        {"1.234,50", "1234.5"}, {"0,00", "0"}, {"12,50", "12.5"},
    };
    for (const auto& c : cases) EXPECT_EQ(AmountFormat::readBack(c.text), cy(c.amount)) << c.text;
    // The last text is a well-formed number above the highest currency amount: it must give
    // nullopt, not throw or wrap.
    for (const char* text : {"", "12a", "abc", "1.000.000.000.000.000,00"})
        EXPECT_FALSE(AmountFormat::readBack(text)) << '"' << text << '"';
}

// Every text of up to six marks from the ones an amount is written with, and the longest amounts:
// read back as the general reader takes them to two decimals, or refused alike.
TEST(AmountFormatTest, ReadsBackEveryShortTextAsTheGeneralReaderDoes) {
    // The reference result: parse in full, then round once to two decimals, halves away from zero.
    // Nullopt comes either from a text that is no amount or from one that does not fit.
    const auto general = [](std::string_view text) -> std::optional<Currency> {
        const auto value = core::readAmountDecimal(text);
        if (!value) return std::nullopt;
        return Currency::fromDecimal(*value, core::Rounding::HalfAwayFromZero, 2);
    };
    // Texts longer than the generated ones, placed around the digit counts where the currency
    // range ends, plus tabs, an exponent and a value that rounds to zero.
    std::vector<std::string> texts{"", "99.999.999.999.999,99", "999.999.999.999.999,99", "-12.345.678.901.234,5",
                                   "12345678901234", "123456789012345", " \t1.234,50\t ", "1.234,5e2", "0,001"};
    const std::string marks = "019.,- +";
    // Eight marks at lengths 1 to 6 give 8 + 64 + ... + 262144 = 299592 texts; one more length
    // would add over two million.
    for (std::size_t length = 1; length <= 6; ++length) {
        std::vector<std::size_t> at(length, 0);
        for (bool more = true; more;) {
            std::string text;
            for (const std::size_t i : at) text += marks[i];
            texts.push_back(text);
            more = false;
            // Counts like an odometer with the first position turning fastest: {7,0} becomes
            // {0,1}. When the last position wraps too, as from {7,7}, `more` stays false and the
            // length is finished.
            for (std::size_t i = 0; i < length && !more; ++i) {
                if (++at[i] < marks.size()) more = true;
                else at[i] = 0;
            }
        }
    }
    // ASSERT stops at the first mismatch; a broken reader could otherwise print thousands of
    // failures.
    for (const std::string& text : texts) ASSERT_EQ(AmountFormat::readBack(text), general(text)) << '"' << text << '"';
}

TEST(AmountFormatTest, RoundsComputedAmountsToCents) {
    EXPECT_EQ(AmountFormat::round(cy("16.375")), cy("16.38"));
    EXPECT_EQ(AmountFormat::round(cy("-0.125")), cy("-0.13"));
    EXPECT_EQ(AmountFormat::round(cy("293.8253")), cy("293.83"));
    EXPECT_EQ(AmountFormat::round(0.125), cy("0.13"));
    EXPECT_EQ(AmountFormat::round(1234.56 / 6 * 5), cy("1028.8"));
    // A stored amount shown and read back again is the rounded amount.
    for (const char* amount : {"0", "16.375", "-3.2", "1234.5678"})
        EXPECT_EQ(AmountFormat::readBack(AmountFormat::show(cy(amount))), AmountFormat::round(cy(amount))) << amount;
    EXPECT_THROW(AmountFormat::round(1e300), core::CurrencyOverflow);
}

TEST(NumberPatternTest, WritesEachPatternByItsRule) {
    // Blank or zero is decided after rounding: 0.4 is "" or "0", while 0.5 is "1". The minus sign
    // follows the rounded value too, so -0.4 is "0" as a whole number but "-,40" with decimals.
    const struct { double value; const char* wholeOrBlank; const char* whole; const char* twoDecimals; const char* twoDecimalsWithZero; } cases[] = {
        {0, "", "0", ",00", "0,00"},
        {0.5, "1", "1", ",50", "0,50"},
        {0.4, "", "0", ",40", "0,40"},
        {-0.4, "", "0", "-,40", "-0,40"},
        {12.5, "13", "13", "12,50", "12,50"},
        {-12.5, "-13", "-13", "-12,50", "-12,50"},
        {23.8, "24", "24", "23,80", "23,80"},
        {1234.5, "1235", "1235", "1234,50", "1234,50"},
        {70.0 / 30, "2", "2", "2,33", "2,33"},
        {50.0 / 30, "2", "2", "1,67", "1,67"},
        {7 * (70.0 / 30), "16", "16", "16,33", "16,33"},
        {0.125, "", "0", ",13", "0,13"},
        {12345678, "12345678", "12345678", "12345678,00", "12345678,00"},
        {-7, "-7", "-7", "-7,00", "-7,00"},
        {99999999999999, "99999999999999", "99999999999999", "99999999999999,00", "99999999999999,00"},
        // Beyond fifteen significant digits a number shows the fifteen it has.
        {123456789012345678.0, "123456789012346000", "123456789012346000", "123456789012346000,00", "123456789012346000,00"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(core::formatNumber(c.value, NumberPattern::WholeOrBlank), c.wholeOrBlank) << c.value;
        EXPECT_EQ(core::formatNumber(c.value, NumberPattern::Whole), c.whole) << c.value;
        EXPECT_EQ(core::formatNumber(c.value, NumberPattern::TwoDecimals), c.twoDecimals) << c.value;
        EXPECT_EQ(core::formatNumber(c.value, NumberPattern::TwoDecimalsWithZero), c.twoDecimalsWithZero) << c.value;
    }
    EXPECT_EQ(core::formatNumber(cy("23.8"), NumberPattern::TwoDecimals), "23,80");
    EXPECT_EQ(core::formatNumber(cy("0"), NumberPattern::WholeOrBlank), "");
}

TEST(NumberPatternTest, RewritesCaptionsThatHoldNumbers) {
    EXPECT_EQ(core::formatNumberText("23,8", NumberPattern::TwoDecimals), "23,80");
    EXPECT_EQ(core::formatNumberText("0,5", NumberPattern::TwoDecimalsWithZero), "0,50");
    EXPECT_EQ(core::formatNumberText("9", NumberPattern::TwoDecimals), "9,00");
    EXPECT_EQ(core::formatNumberText("", NumberPattern::TwoDecimals), "");
    EXPECT_EQ(core::formatNumberText("n.d.", NumberPattern::WholeOrBlank), "n.d.");
    // A rate caption rewritten "###.#0" reads back as the rate.
    EXPECT_EQ(core::readCurrency(core::formatNumberText("23,8", NumberPattern::TwoDecimals)), cy("23.8"));
}

TEST(NumberPatternTest, HoursADayAreRoundedBeforeTheyMultiply) {
    // Period-5 pool with 40 monthly hours, 7 employees, 30 days: hours a day and the factor are
    // each taken to two decimals, so the pool is 279 where the unrounded figure gives 280.
    const double perDay = *core::readLocaleNumber(core::formatNumber(40.0 / 30, NumberPattern::TwoDecimals));
    // The first step gives 1,33, so this one is 7 × 1.33 = 9.31.
    const double factor = *core::readLocaleNumber(core::formatNumber(7 * perDay, NumberPattern::TwoDecimals));
    // 30 × 9.31 = 279.3, written as 279.
    EXPECT_EQ(core::formatNumber(30 * factor, NumberPattern::WholeOrBlank), "279");
    EXPECT_EQ(core::formatNumber(30 * 7 * (40.0 / 30), NumberPattern::WholeOrBlank), "280");
}

TEST(PlainNumberTest, WritesCurrencyWithOnlyTheDecimalsItNeeds) {
    const struct { const char* amount; const char* text; } cases[] = {
        {"23.8", "23,8"}, {"9", "9"}, {"1.65", "1,65"}, {"1234.5", "1234,5"}, {"0", "0"}, {"-0.0001", "-0,0001"},
        {"922337203685477.5807", "922337203685477,5807"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(core::formatPlainNumber(cy(c.amount)), c.text) << c.amount;
        EXPECT_EQ(core::readCurrency(c.text), cy(c.amount)) << c.text;  // the text reads back to the same value
    }
}

TEST(PlainNumberTest, WritesHourCountsAsTheShortestDecimalText) {
    // Fifteen digits turn 0.1 + 0.2 into 0,3 and hide the binary remainder. The neighbours
    // 123456789012345 and 1E+15, and 0,0001 and 1,5E-05, pin both switches to the exponent.
    const struct { double value; const char* text; } cases[] = {
        {7.5, "7,5"}, {0, "0"}, {-0.0, "0"}, {-12, "-12"}, {35, "35"}, {0.1 + 0.2, "0,3"}, {1.0 / 3, "0,333333333333333"},
        {123456789012345, "123456789012345"}, {1e15, "1E+15"}, {-1.5e20, "-1,5E+20"}, {0.0001, "0,0001"}, {0.000015, "1,5E-05"},
    };
    for (const auto& c : cases) EXPECT_EQ(core::formatPlainNumber(c.value), c.text) << c.value;
    // The empty hour text adds nothing: 3 + 4.5 + 0 is 7,5.
    EXPECT_EQ(core::formatPlainNumber(core::HourValue("3") + core::HourValue("4.5") + core::HourValue("")), "7,5");
    EXPECT_EQ(core::formatPlainNumber(std::numeric_limits<double>::infinity()), "");
}

}  // namespace
