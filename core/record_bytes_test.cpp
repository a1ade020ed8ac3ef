/*
 * Checks the exact bytes that the field setters leave in a record, then the code page conversion
 * by itself. A 16-byte layout with one field of each kind serves the record tests.
 */
#include "core/record_bytes.h"

#include "core/cp1252.h"

#include <gtest/gtest.h>

namespace {

struct Sample : core::FixedRecord<16> {
    static constexpr core::Int16Field kCount{0};
    static constexpr core::Int32Field kTotal{2};
    static constexpr core::CurrencyField kAmount{6};
    static constexpr core::TextField kCode{14, 2};
};
static_assert(core::endOf(Sample::kCode) == Sample::kSize);

TEST(RecordBytesTest, FieldsAreLittleEndianAndPatchOnlyTheirBytes) {
    Sample s;
    // A filler that is not zero shows any byte a setter touches outside its field.
    s.bytes.fill(0xEE);
    s.set(Sample::kCount, -2);
    s.set(Sample::kAmount, core::Currency::fromRaw(12345000));  // 1234,5
    // -2 is FE FF; 12345000 is 0xBC5EA8, stored lowest byte first and filled with zeros to eight
    // bytes. The four bytes of kTotal and the two of kCode keep the filler.
    const std::array<std::uint8_t, 16> expected = {
        0xFE, 0xFF, 0xEE, 0xEE, 0xEE, 0xEE, 0xA8, 0x5E, 0xBC, 0x00, 0x00, 0x00, 0x00, 0x00, 0xEE, 0xEE};
    EXPECT_EQ(s.bytes, expected);
    EXPECT_EQ(s.get(Sample::kCount), -2);
    EXPECT_EQ(s.get(Sample::kAmount).raw(), 12345000);
    // 70000 does not fit in 16 bits, so a field read or written too narrow would fail here.
    s.set(Sample::kTotal, 70000);
    EXPECT_EQ(s.get(Sample::kTotal), 70000);
    EXPECT_EQ(s.bytes[14], 0xEE);
}

TEST(RecordBytesTest, TextIsPaddedCutAndStoredInTheCodePage) {
    const struct { const char* in; std::string stored; const char* back; } cases[] = {
        {"A", "A ", "A "},
        {"ABC", "AB", "AB"},
        {"RÒ", "R\xD2", "RÒ"},
        {"€", "\x80 ", "€ "},
        {"", "  ", "  "},
        {"a\xC3", "a?", "a?"},   // a cut sequence is no plain ASCII
    };
    for (const auto& c : cases) {
        Sample s;
        s.set(Sample::kCode, c.in);
        // Compares the raw bytes of kCode, the last two of the record, before the getter converts
        // them back.
        EXPECT_EQ(std::string(s.bytes.begin() + 14, s.bytes.end()), c.stored) << c.in;
        EXPECT_EQ(s.get(Sample::kCode), c.back) << c.in;
    }
}

TEST(Cp1252Test, AccentedNamesRoundTripAndStrangersBecomeQuestionMarks) {
    // Œ, „, “ and ™ sit between 0x80 and 0x9F, where Windows-1252 differs from Latin-1.
    for (const char* name : {"FORLÌ", "RÒ", "D'ANGELO", "CANTÙ", "SANT'AGATA È", "Œuvre „x“ ™"})
        EXPECT_EQ(core::fromCp1252(core::toCp1252(name)), name) << name;
    EXPECT_EQ(core::toCp1252("FORLÌ"), "FORL\xCC");
    // One question mark for each character, not for each of its three UTF-8 bytes.
    EXPECT_EQ(core::toCp1252("日本"), "??");
    EXPECT_EQ(core::toCp1252("a\xC3"), "a?");        // cut sequence
    EXPECT_EQ(core::toCp1252("\x80z"), "?z");        // stray continuation byte
    EXPECT_EQ(core::fromCp1252("\x81\x8D"), "??");   // undefined in the code page
}

}  // namespace
