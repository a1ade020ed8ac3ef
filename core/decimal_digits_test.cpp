/*
 * Runs decimal numbers through the ways in (text, doubles, scaled counts), the roundings, and the
 * ways out. The table-driven tests compare the text of each result, so a row states exact digits
 * and not a nearly equal double. The rows sit on the edges where a rule changes its answer: ties,
 * carries, vanishing values and the ends of a range. No state is shared, so the tests may run in
 * any order.
 */
#include "core/decimal_digits.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using core::DecimalDigits;
using core::Rounding;

TEST(DecimalDigitsTest, ParsesPlainDecimalTextExactly) {
    const struct { const char* text; const char* value; } cases[] = {
        {"0", "0"}, {"-0", "0"}, {"007.500", "7.5"}, {"+3", "3"}, {".5", "0.5"}, {"5.", "5"},
        {"-12.25", "-12.25"}, {"1.5e3", "1500"}, {"1.5E-3", "0.0015"}, {"123456789012345678901234.5", "123456789012345678901234.5"},
        {"1e-500", "0"},
    };
    for (const auto& c : cases) {
        const auto parsed = DecimalDigits::parse(c.text);
        // ASSERT stops the test here, because the next line dereferences the optional.
        ASSERT_TRUE(parsed) << c.text;
        EXPECT_EQ(parsed->toString(), c.value) << c.text;
    }
}

// "1e500" and the row after it are well formed and fail on size alone, while the equally extreme
// "1e-500" above reads as zero.
TEST(DecimalDigitsTest, RefusesTextThatIsNotAWholeNumber) {
    for (const char* text : {"", "-", ".", "1.2.3", "1,5", "12a", " 1", "1e", "1e+", "e5", "1e500", "9e99999999999"})
        EXPECT_FALSE(DecimalDigits::parse(text)) << text;
}

// The sum 0.1 + 0.2 is stored as about 0.30000000000000004; the stray 4 is the 17th digit, so
// rounding to 15 leaves 0.3.
TEST(DecimalDigitsTest, DoublesAreTakenAtFifteenSignificantDigits) {
    const struct { double value; const char* seen; } cases[] = {
        {0.1 + 0.2, "0.3"},
        {2.675, "2.675"},               // 2.67499999999999982236431605997495353221893310546875 in binary
        {1.0 / 3, "0.333333333333333"},
        {-1e20, "-100000000000000000000"},
        {-0.0, "0"},
    };
    for (const auto& c : cases) EXPECT_EQ(DecimalDigits::fromDouble(c.value)->toString(), c.seen) << c.value;
    EXPECT_FALSE(DecimalDigits::fromDouble(std::numeric_limits<double>::quiet_NaN()));
    EXPECT_FALSE(DecimalDigits::fromDouble(std::numeric_limits<double>::infinity()));
}

TEST(DecimalDigitsTest, RoundsByTheNamedRule) {
    const struct { const char* value; int decimals; const char* away; const char* even; const char* towardZero; } cases[] = {
        {"0.125", 2, "0.13", "0.12", "0.12"},
        {"-0.125", 2, "-0.13", "-0.12", "-0.12"},
        {"0.135", 2, "0.14", "0.14", "0.13"},
        {"2.5", 0, "3", "2", "2"},
        {"3.5", 0, "4", "4", "3"},
        {"-2.5", 0, "-3", "-2", "-2"},
        {"2.50001", 0, "3", "3", "2"},
        {"999.995", 2, "1000", "1000", "999.99"},
        {"0.004", 2, "0", "0", "0"},
        {"-0.004", 2, "0", "0", "0"},        // no negative zero
        {"0.0005", 2, "0", "0", "0"},        // the dropped part starts below the first kept place
        {"0.5", 0, "1", "0", "0"},
        {"12.3", 4, "12.3", "12.3", "12.3"},
    };
    for (const auto& c : cases) {
        const auto value = *DecimalDigits::parse(c.value);
        // Rounding 999.995 to 2 decimals drops exactly half; the last kept 9 is odd, so both half
        // rules go up and the carry runs through to 1000.
        EXPECT_EQ(value.roundedTo(c.decimals, Rounding::HalfAwayFromZero).toString(), c.away) << c.value;
        EXPECT_EQ(value.roundedTo(c.decimals, Rounding::HalfToEven).toString(), c.even) << c.value;
        EXPECT_EQ(value.roundedTo(c.decimals, Rounding::TowardZero).toString(), c.towardZero) << c.value;
    }
    // The flag is asked directly because equality compares it too: a zero that kept its sign would
    // differ from a plain zero.
    EXPECT_FALSE(DecimalDigits::parse("-0.004")->roundedTo(2, Rounding::HalfAwayFromZero).negative());
}

TEST(DecimalDigitsTest, ScaledValuesStayInsideTheSixtyFourBitRange) {
    EXPECT_EQ(DecimalDigits::parse("1234.5")->toScaled(4), 12345000);
    // The lowest 64-bit value has a magnitude one above the highest, so ...5808 fits only with a
    // minus sign.
    EXPECT_EQ(DecimalDigits::parse("-922337203685477.5808")->toScaled(4), std::numeric_limits<std::int64_t>::min());
    EXPECT_EQ(DecimalDigits::parse("922337203685477.5807")->toScaled(4), std::numeric_limits<std::int64_t>::max());
    EXPECT_FALSE(DecimalDigits::parse("922337203685477.5808")->toScaled(4));
    EXPECT_FALSE(DecimalDigits::parse("1e30")->toScaled(0));
    EXPECT_FALSE(DecimalDigits::parse("0.00001")->toScaled(4));  // not whole at that scale
    EXPECT_EQ(DecimalDigits::fromScaled(std::numeric_limits<std::int64_t>::min(), 4).toString(), "-922337203685477.5808");
}

TEST(DecimalDigitsTest, ConvertsToDoubleWithinItsRange) {
    EXPECT_EQ(DecimalDigits::parse("-1234.5")->toDouble(), -1234.5);
    // 1e309 is within what parse accepts but above the largest double, about 1.8e308. Too small a
    // value is no failure: it becomes 0.0.
    EXPECT_FALSE(DecimalDigits::parse("1e309")->toDouble());
    EXPECT_EQ(DecimalDigits::parse("1e-330")->toDouble(), 0.0);
}

}  // namespace
