#include "core/number_readers.h"
#include "core/number_writers.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

using core::Currency;

TEST(LeadingNumberTest, ReadsTheNumberATextStartsWith) {
    const struct { const char* text; double value; } cases[] = {
        {"", 0}, {" ", 0}, {"ore", 0}, {"-", 0}, {".", 0}, {",5", 0},
        {"8", 8}, {"12abc", 12}, {"1 2", 12}, {"\t1\n2 ", 12}, {"2,5", 2}, {"1,5", 1}, {"45,00", 45},
        {"0,50", 0}, {"1.5", 1.5}, {".5", 0.5}, {"5.", 5}, {"1.2.3", 1.2}, {"-3", -3}, {"+7", 7},
        {"- 4", -4}, {"--4", 0}, {"1e3", 1000}, {"1E-2x", 0.01}, {"2e", 2}, {"2e+", 2}, {"3E+x", 3},
        {"&H1F", 31}, {"&h1fz", 31}, {"&O17", 15}, {"&o19", 1}, {"&H", 0}, {"& H10", 16}, {"&X1", 0},
        {"1e999", 0}, {"-1e999", 0},  // beyond a double: taken as no number
    };
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(core::leadingNumber(c.text), c.value) << '"' << c.text << '"';
    EXPECT_EQ(core::HourValue("7.5 ore"), 7.5);
}

TEST(LocaleNumberTest, ReadsItalianSeparators) {
    const struct { const char* text; double value; } cases[] = {
        {"1.234,50", 1234.5}, {"1.234,5", 1234.5}, {"23,8", 23.8}, {"  9 ", 9}, {"-3,20", -3.2},
        {"+0,5", 0.5}, {",5", 0.5}, {"5,", 5}, {"1.5", 15},  // a point groups thousands, wherever it stands
        {"2.500.000", 2500000}, {"1,5E2", 150}, {"1,5e-1", 0.15},
    };
    for (const auto& c : cases) {
        const auto value = core::readLocaleNumber(c.text);
        ASSERT_TRUE(value) << c.text;
        EXPECT_DOUBLE_EQ(*value, c.value) << c.text;
    }
}

TEST(LocaleNumberTest, RefusesTextThatIsNotANumber) {
    for (const char* text : {"", "   ", "abc", "12a", "1,2,3", ".5", "-", ",", "- 5", "1 2", "1,5E", "1,5Ex", "5-", "1e999"})
        EXPECT_FALSE(core::readLocaleNumber(text)) << '"' << text << '"';
}

// A whole-number box takes a whole number or nothing: a decimal, an exponent or a point that
// groups no thousands is refused, never rounded, cut or read with its point dropped.
TEST(WholeNumberTest, TakesOnlyAWholeNumberInsideTheRange) {
    const struct { const char* text; std::int16_t value; } cases[] = {
        {"7", 7}, {" 8 ", 8}, {"+9", 9}, {"-3", -3}, {"007", 7}, {"1.234", 1234},
        {"32767", 32767}, {"-32768", -32768}, {"32.767", 32767},
    };
    for (const auto& c : cases) EXPECT_EQ(core::readWholeNumber16(c.text), c.value) << c.text;
    for (const char* text : {"", " ", "abc", "12 ore", "32768", "-32769", "1e10", "12,5", "12.5", "12,0", "1e2", "-",
                             "+", "31-02-24", "ab", "1.2345", "12..5", ".5", "5.", "1.23", "- 5", "0x10", "&H10"})
        EXPECT_FALSE(core::readWholeNumber16(text)) << '"' << text << '"';
    EXPECT_EQ(core::readWholeNumber32("70.000"), 70000);
    EXPECT_EQ(core::readWholeNumber32("2147483647"), 2147483647);
    EXPECT_FALSE(core::readWholeNumber32("2.147.483.648"));
    EXPECT_FALSE(core::readWholeNumber32("12,5"));
    EXPECT_FALSE(core::readWholeNumber("99999999999999999999"));
    EXPECT_EQ(core::readWholeNumber("-1.000.000"), -1000000);
}

TEST(WholeNumberTest, ConvertsAFigureAlreadyRead) {
    const struct { double value; std::int16_t whole; } cases[] = {
        {2.5, 2}, {3.5, 4}, {-0.5, 0}, {150.5, 150}, {279.3, 279}, {-7.2, -7}, {32767.4, 32767},
    };
    for (const auto& c : cases) EXPECT_EQ(core::toWholeNumber16(c.value), c.whole) << c.value;
    EXPECT_FALSE(core::toWholeNumber16(32767.5));
    EXPECT_FALSE(core::toWholeNumber16(-40000));
    EXPECT_FALSE(core::toWholeNumber16(std::numeric_limits<double>::quiet_NaN()));
    EXPECT_EQ(core::toWholeNumber32(45300.0 / 301), 150);
}

TEST(WholeNumberTest, ABoxThatDoesNotConvertLeavesItsFieldAsItWas) {
    constexpr core::Int16Field first{0}, second{2};
    core::FixedRecord<4> record;
    record.set(first, 7);
    record.set(second, 7);
    core::setWholeNumber16(record, first, "12");
    core::setWholeNumber16(record, second, "40000");  // out of range
    EXPECT_EQ(record.get(first), 12);
    EXPECT_EQ(record.get(second), 7);
    for (const char* text : {"", "abc", "-", "12,5", "13.5"}) {
        core::setWholeNumber16(record, first, text);
        EXPECT_EQ(record.get(first), 12) << text;
    }
}

TEST(CurrencyReaderTest, KeepsUpToFourDecimalsAndNeverInventsZero) {
    const struct { const char* text; std::int64_t raw; } cases[] = {
        {"23,8", 238000}, {"1,234", 12340}, {"1.234,5678", 12345678}, {"9", 90000}, {"-0,0001", -1},
        {"1,23456", 12346}, {"0,00005", 0}, {"0,00015", 2}, {" 12,50 ", 125000},
    };
    for (const auto& c : cases) EXPECT_EQ(core::readCurrency(c.text), Currency::fromRaw(c.raw)) << c.text;
    for (const char* text : {"", " ", "12a", "abc", "1.000.000.000.000.000"})
        EXPECT_FALSE(core::readCurrency(text)) << '"' << text << '"';
}

// What a slip of the keys leaves in an amount box (typing in front of "0,00", a doubled key, a point
// typed for the decimal comma where it groups no three digits) is no amount: both amount readers
// refuse it, and the display leaves it as typed for the check to see.
TEST(AmountReaderTest, ATextThatIsNotExactlyOneAmountIsRefusedNotTakenForAnother) {
    for (const char* text : {"250,750,00", "40,50,00", "154154,00,", "12..5", "1.,5", "1,5.0", ".5", "5.", "1.234.",
                             "12 5", "12,5a", "1.2,3,4", "7.5", "7.5.0", "1.2345", "1.5", "12.34", "1234.567",
                             "1.234.5678", "1.23.456", "-7.5", "1.234e2", "0.50"}) {
        EXPECT_FALSE(core::readAmountDecimal(text)) << '"' << text << '"';
        EXPECT_FALSE(core::readCurrency(text)) << '"' << text << '"';
        EXPECT_FALSE(core::AmountFormat::readBack(text)) << '"' << text << '"';
        EXPECT_EQ(core::AmountFormat::showText(text), text);
        EXPECT_FALSE(core::showsZeroAmount(text)) << '"' << text << '"';
    }
    // The amounts the boxes show and the person types still read as before.
    const struct { const char* text; std::int64_t raw; } amounts[] = {
        {"250,75", 2507500}, {"1.234,50", 12345000}, {"154154,00", 1541540000}, {"2.500.000", 25000000000},
        {"12.345.678", 123456780000}, {"-1.234,5", -12345000}, {" 999.000 ", 9990000000}, {",5", 5000},
        {"-3,20", -32000}, {" 40,5 ", 405000},
    };
    for (const auto& c : amounts) EXPECT_EQ(core::readCurrency(c.text), Currency::fromRaw(c.raw)) << c.text;
}

TEST(AmountReaderTest, AZeroAmountIsWhatTheBoxesShowForNothing) {
    for (const char* text : {"0,00", "0", "0,0", " 0 ", "-0,00", "000"}) EXPECT_TRUE(core::showsZeroAmount(text)) << text;
    for (const char* text : {"", "0,01", "10,00", "O", "0..0", "abc"}) EXPECT_FALSE(core::showsZeroAmount(text)) << text;
}

}  // namespace
