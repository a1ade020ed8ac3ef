/*
 * Checks core::Currency against hand-worked decimal cases: exact sums and whole-number products,
 * then the operations that round, then the edges of the range. Amounts are written as decimal
 * texts and pass through one helper, so that expected values are not written as doubles. Where
 * there is a table, one loop runs its rows and prints the input of a row that fails. Range
 * failures are expected as CurrencyOverflow, except from fromDecimal, which returns an empty
 * optional.
 */
#include "core/currency.h"

#include <gtest/gtest.h>

#include <limits>
#include <sstream>

namespace {

using core::Currency;
using core::CurrencyOverflow;
using core::Rounding;

// Both results are dereferenced unchecked, so the text must be a valid decimal within range. A
// fifth decimal would be rounded without notice.
Currency cy(const char* decimal) { return *Currency::fromDecimal(*core::DecimalDigits::parse(decimal), Rounding::HalfToEven); }

const Currency kMax = Currency::fromRaw(std::numeric_limits<std::int64_t>::max());
// The lowest raw count lies one further from zero than the highest, so its negation has no value
// in the type.
const Currency kMin = Currency::fromRaw(std::numeric_limits<std::int64_t>::min());

TEST(CurrencyTest, SumsAreExactAndOverflowIsAnError) {
    EXPECT_EQ(cy("0.1") + cy("0.2"), cy("0.3"));
    EXPECT_EQ(cy("100") - cy("0.0001"), cy("99.9999"));
    EXPECT_EQ(-cy("3.2"), cy("-3.2"));
    Currency total;
    for (int i = 0; i < 10; ++i) total += cy("0.1");
    EXPECT_EQ(total, Currency::fromWhole(1));
    EXPECT_THROW(kMax + Currency::fromRaw(1), CurrencyOverflow);
    EXPECT_THROW(kMin - Currency::fromRaw(1), CurrencyOverflow);
    EXPECT_THROW(-kMin, CurrencyOverflow);
    // The factor itself fits 64 bits; scaling it by 10000 gives 10^19, past the limit of about
    // 9.22 x 10^18.
    EXPECT_THROW(Currency::fromWhole(1'000'000'000'000'000), CurrencyOverflow);
}

// Asks whether the product compiles without computing it, so a missing operator gives false
// instead of a build error.
template <typename Factor>
concept MultipliesCurrency = requires(Currency amount, Factor factor) { amount * factor; };
static_assert(MultipliesCurrency<int> && MultipliesCurrency<std::int16_t>);
static_assert(!MultipliesCurrency<double>, "a fractional factor must name its rounding");

TEST(CurrencyTest, ProductsByWholeNumbersAreExact) {
    EXPECT_EQ(cy("12.35") * 7, cy("86.45"));
    EXPECT_EQ(-3 * cy("0.0001"), cy("-0.0003"));
    EXPECT_THROW(kMax * 2, CurrencyOverflow);
}

TEST(CurrencyTest, ProductOfTwoAmountsRoundsToFourDecimalsByTheNamedRule) {
    // 0.0005 × 0.5 = 0.00025: a half of the last place.
    const struct { const char* a; const char* b; Rounding rounding; const char* product; } cases[] = {
        {"0.0005", "0.5", Rounding::HalfToEven, "0.0002"},
        {"0.0005", "0.5", Rounding::HalfAwayFromZero, "0.0003"},
        {"-0.0005", "0.5", Rounding::HalfAwayFromZero, "-0.0003"},
        {"0.0007", "0.5", Rounding::HalfToEven, "0.0004"},
        {"0.0007", "0.5", Rounding::TowardZero, "0.0003"},
        {"1234.56", "23.8", Rounding::HalfToEven, "29382.528"},
    };
    // In raw counts the first row is 5 x 5000 = 25000, and dividing out one scale of 10000 leaves
    // 2.5: 2 to even, 3 away from zero. The 0.0007 rows leave 3.5, so 4 to even and 3 toward zero.
    for (const auto& c : cases) EXPECT_EQ(cy(c.a).times(cy(c.b), c.rounding), cy(c.product)) << c.a << " x " << c.b;
    EXPECT_THROW(kMax.times(Currency::fromWhole(2), Rounding::HalfToEven), CurrencyOverflow);
}

TEST(CurrencyTest, QuotientsAreTakenInDoublePrecisionThenConverted) {
    // A charge: amount × rate, divided by 100.
    EXPECT_EQ(cy("1234.56").times(cy("23.8"), Rounding::HalfToEven).dividedBy(100, Rounding::HalfToEven), cy("293.8253"));
    EXPECT_EQ(Currency::fromWhole(100).dividedBy(3, Rounding::HalfToEven), cy("33.3333"));
    // Rounding once at the end gives 66.6667; doubling an already rounded 33.3333 would give
    // 66.6666.
    EXPECT_EQ(Currency::fromDouble(100.0 / 3 * 2, Rounding::HalfToEven), cy("66.6667"));
    EXPECT_THROW(Currency::fromWhole(1).dividedBy(0, Rounding::HalfToEven), CurrencyOverflow);
}

TEST(CurrencyTest, ConversionFromDoubleRoundsTheDigitsTheValueShows) {
    // Each value is read at 15 significant digits before it is rounded, so 2.675 counts as a true
    // half and becomes 2.68. In the last row those digits are already 123456789012346, with no
    // decimals left to round.
    const struct { double value; Rounding rounding; int decimals; const char* amount; } cases[] = {
        {0.00005, Rounding::HalfToEven, 4, "0"},
        {0.00015, Rounding::HalfToEven, 4, "0.0002"},
        {0.00005, Rounding::HalfAwayFromZero, 4, "0.0001"},
        {2.675, Rounding::HalfAwayFromZero, 2, "2.68"},     // just below 2.675 in binary
        {-0.125, Rounding::HalfAwayFromZero, 2, "-0.13"},
        {2.5, Rounding::HalfToEven, 0, "2"},
        {1.99, Rounding::TowardZero, 0, "1"},
        {-2.5, Rounding::HalfToEven, 0, "-2"},
        {0.1 + 0.2, Rounding::HalfToEven, 4, "0.3"},        // fifteen digits show 0.3
        {-1e-20, Rounding::HalfAwayFromZero, 4, "0"},
        {12345678.901234567, Rounding::HalfToEven, 4, "12345678.9012"},
        {99999999999999.5, Rounding::HalfToEven, 0, "100000000000000"},
        {123456789012345.67, Rounding::HalfToEven, 2, "123456789012346"},  // the sixteenth digit never counts
    };
    for (const auto& c : cases) EXPECT_EQ(Currency::fromDouble(c.value, c.rounding, c.decimals), cy(c.amount)) << c.value;
    EXPECT_DOUBLE_EQ(cy("-1234.5678").toDouble(), -1234.5678);
    EXPECT_THROW(Currency::fromDouble(1e300, Rounding::HalfToEven), CurrencyOverflow);
    EXPECT_THROW(Currency::fromDouble(std::numeric_limits<double>::quiet_NaN(), Rounding::HalfToEven), CurrencyOverflow);
}

// Here a half counts only if the double holds it exactly: 0.03125 is 1/32, and its 312.5 raw goes
// to the even 312, while 0.09375 is 3/32, and its 937.5 goes to 938.
TEST(CurrencyTest, DoubleStoredAsComputedKeepsItsBinaryValueToFourDecimals) {
    // 2289.495 / 100 lies just below 22.89495 in binary; read at 15 digits it would be the half.
    const struct { double value; const char* amount; } cases[] = {
        {2289.495 / 100, "22.8949"},
        {-2289.495 / 100, "-22.8949"},
        {0.03125, "0.0312"},   // an exact half in binary goes to the even digit
        {0.00025, "0.0003"},   // just above its half in binary, though 2 is even
        {0.09375, "0.0938"},
        {-0.00004, "0"},
        {1234.56789, "1234.5679"},
        {0.0, "0"},
        {922337203685477.5, "922337203685477.5"},
    };
    for (const auto& c : cases) EXPECT_EQ(Currency::fromBinaryDouble(c.value), cy(c.amount)) << c.value;
    EXPECT_THROW(Currency::fromBinaryDouble(1e15), CurrencyOverflow);
    EXPECT_THROW(Currency::fromBinaryDouble(-1e300), CurrencyOverflow);
    EXPECT_THROW(Currency::fromBinaryDouble(std::numeric_limits<double>::infinity()), CurrencyOverflow);
}

TEST(CurrencyTest, RoundsToFewerDecimals) {
    const struct { const char* value; int decimals; Rounding rounding; const char* rounded; } cases[] = {
        {"16.375", 2, Rounding::HalfAwayFromZero, "16.38"},
        {"-16.375", 2, Rounding::HalfAwayFromZero, "-16.38"},
        {"16.365", 2, Rounding::HalfToEven, "16.36"},
        {"16.3799", 2, Rounding::TowardZero, "16.37"},
        {"12.5", 0, Rounding::HalfToEven, "12"},
        {"13.5", 0, Rounding::HalfToEven, "14"},
        {"0.0049", 2, Rounding::HalfAwayFromZero, "0"},
    };
    // Two decimals are steps of 100 raw: 16.365 is 1636.5 steps and goes to the even 1636, 16.375
    // is 1637.5 and goes away from zero to 1638.
    for (const auto& c : cases) EXPECT_EQ(cy(c.value).roundedTo(c.decimals, c.rounding), cy(c.rounded)) << c.value;
    // The maximum ends in .5807, past the half, so rounding to units needs 922337203685478, which
    // does not fit.
    EXPECT_THROW(kMax.roundedTo(0, Rounding::HalfAwayFromZero), CurrencyOverflow);
    EXPECT_EQ(kMin.roundedTo(0, Rounding::TowardZero), cy("-922337203685477"));
}

TEST(CurrencyTest, FromDecimalRefusesWhatTheTypeCannotHold) {
    EXPECT_FALSE(Currency::fromDecimal(*core::DecimalDigits::parse("922337203685478"), Rounding::HalfToEven));
    EXPECT_EQ(Currency::fromDecimal(*core::DecimalDigits::parse("1.23456"), Rounding::HalfToEven), cy("1.2346"));
    // An exact half of the fourth decimal: the odd 5 moves up to 6, while the even 4 of the next
    // line stays.
    EXPECT_EQ(Currency::fromDecimal(*core::DecimalDigits::parse("1.23455"), Rounding::HalfToEven), cy("1.2346"));
    EXPECT_EQ(Currency::fromDecimal(*core::DecimalDigits::parse("1.23445"), Rounding::HalfToEven), cy("1.2344"));
}

TEST(CurrencyTest, PrintsAsPlainDecimalForMessages) {
    std::ostringstream out;
    out << cy("-1234.5") << ' ' << Currency() << ' ' << Currency::fromRaw(1);
    EXPECT_EQ(out.str(), "-1234.5 0 0.0001");
}

}  // namespace
