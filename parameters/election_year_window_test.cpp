/*
 * Runs a table of folder names through keptInYearWindow with the current year fixed at "09", so
 * the results do not depend on the clock.
 */
#include "parameters/election_year_window.h"

#include <gtest/gtest.h>

namespace {

// "13-06-04" and "15-05-90" are the ends of the window, both kept. "27-03-94" is refused before
// the current-year test is reached.
TEST(ElectionYearWindowTest, KeepsTheYearsFrom04To90ComparedAsText) {
    const struct {
        const char* folder;
        bool currentYearOnly;
        bool kept;
    } cases[] = {
        {"05-06-09", false, true},  {"13-06-04", false, true},  {"15-05-90", false, true},
        {"10-10-03", false, false}, {"15-05-91", false, false}, {"27-03-94", false, false},
        {"01-01-00", false, false}, {" 05-06-09 ", false, true},
        {"5-6-9", false, false},  // "-9" lies below "04" as text
        {"", false, false},
        // With the re-rating panel open only this year's folders stay.
        {"05-06-09", true, true},   {"13-06-04", true, false},  {"27-03-94", true, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(parameters::keptInYearWindow(c.folder, c.currentYearOnly, "09"), c.kept)
            << '"' << c.folder << '"' << (c.currentYearOnly ? " this year only" : "");
}

}  // namespace
