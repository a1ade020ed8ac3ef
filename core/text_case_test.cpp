#include "core/text_case.h"

#include <gtest/gtest.h>

namespace {

TEST(TextCaseTest, UpperCaseCoversTheCodePageLetters) {
    const struct { const char* in; const char* out; } cases[] = {
        {"rossi mario", "ROSSI MARIO"},
        {"forlì", "FORLÌ"},
        {"d'angelo è già qui", "D'ANGELO È GIÀ QUI"},
        {"àçñøþ", "ÀÇÑØÞ"},
        {"÷ß", "÷ß"},            // no capital in the code page
        {"œšžÿ", "ŒŠŽŸ"},
        {"ÀÈ 12,5 €", "ÀÈ 12,5 €"},
        {"日本 ok", "日本 OK"},  // outside the code page: untouched
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(core::upperCase(c.in), c.out) << c.in;
}

TEST(TextCaseTest, NamesCompareWithOnlyAsciiLettersFolded) {
    EXPECT_TRUE(core::equalIgnoringCase("Tabella1", "TABELLA1"));
    EXPECT_FALSE(core::equalIgnoringCase("forlì", "FORLÌ"));  // accented letters stay as they are
    EXPECT_FALSE(core::equalIgnoringCase("ROMA", "ROMA "));
    EXPECT_EQ(core::lowerAscii("Dipend.DAT È"), "dipend.dat È");

    EXPECT_TRUE(core::lessIgnoringCase("abano", "ROMA"));
    EXPECT_TRUE(core::lessIgnoringCase("ROMA", "roma nord"));
    EXPECT_FALSE(core::lessIgnoringCase("Roma", "ROMA"));  // equal but for case: neither is first
    EXPECT_FALSE(core::lessIgnoringCase("ROMA", "Roma"));
    EXPECT_TRUE(core::lessIgnoringCase("ZURIGO", "ÀSTI"));  // bytes past ASCII sort after letters
}

}  // namespace
