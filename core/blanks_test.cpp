/*
 * Runs the three view-returning trims over one table, each row holding an input and its expected
 * results, including texts that are empty or all blanks.
 */
#include "core/blanks.h"

#include <gtest/gtest.h>

namespace {

TEST(BlanksTest, OnlyTheBlankIsTrimmed) {
    const struct { const char* in; const char* both; const char* leading; const char* trailing; } cases[] = {
        {"  ROSSI MARIO  ", "ROSSI MARIO", "ROSSI MARIO  ", "  ROSSI MARIO"},
        {"FORLÌ   ", "FORLÌ", "FORLÌ   ", "FORLÌ"},  // a fixed-width field's padding
        {"   ", "", "", ""},
        {"", "", "", ""},
        {"\tA\r ", "\tA\r", "\tA\r ", "\tA\r"},  // tabs and line ends are text
    };
    for (const auto& c : cases) {
        EXPECT_EQ(core::trimBlanks(c.in), c.both) << c.in;
        EXPECT_EQ(core::trimLeadingBlanks(c.in), c.leading) << c.in;
        EXPECT_EQ(core::trimTrailingBlanks(c.in), c.trailing) << c.in;
    }
}

}  // namespace
