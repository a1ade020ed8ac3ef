#include "core/utf8.h"

#include "core/cp1252.h"

#include <gtest/gtest.h>

namespace {

TEST(Utf8Test, CountsAndCutsCharactersNotBytes) {
    EXPECT_EQ(core::utf8::length("FORLÌ"), 5u);
    EXPECT_EQ(core::utf8::firstCharacters("FORLÌ 12", 5), "FORLÌ");
    EXPECT_EQ(core::utf8::firstCharacters("CANTÙ", 4), "CANT");
    EXPECT_EQ(core::utf8::firstCharacters("RÒ", 9), "RÒ");
    EXPECT_EQ(core::utf8::firstCharacters("RÒ", 0), "");
    EXPECT_EQ(core::utf8::length("ROSSI MARIO"), 11u);
    EXPECT_EQ(core::utf8::firstCharacters("ROSSI MARIO", 5), "ROSSI");
    EXPECT_EQ(core::utf8::firstCharacters("ROSSI", 9), "ROSSI");
    // A malformed byte is one character, as it decodes.
    EXPECT_EQ(core::utf8::length("A\x80" "B"), 3u);
    EXPECT_EQ(core::utf8::firstCharacters("A\x80" "B", 2), "A\xEF\xBF\xBD");
}

// Malformed text never reaches a record as anything but '?': not a stray byte, not the character
// an overlong form stands for ("\xC0\xAF" is an overlong '/').
TEST(Utf8Test, MalformedTextIsStoredAsQuestionMarks) {
    const struct { const char* in; const char* stored; } cases[] = {
        {"A\xC0\xAF" "B", "A?B"},
        {"A\xC0\x80" "B", "A?B"},
        {"\xE0\x80\x80", "?"},
        {"caf\xC3", "caf?"},
        {"\x80x", "?x"},
        {"\xED\xA0\x80", "?"},  // a surrogate
    };
    for (const auto& c : cases) EXPECT_EQ(core::toCp1252(c.in), c.stored) << c.in;
}

}  // namespace
