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

}  // namespace
