/*
 * Checks the report by line index, so a line added to or removed from the fixed block of
 * resumeLines breaks these expectations even when the wording is right. One test fills the lists,
 * the other leaves them almost empty.
 */
#include "overtime/date_change_resume.h"

#include <gtest/gtest.h>

namespace overtime {
namespace {

TEST(DateChangeResumeTest, FiguresListsAndEndings) {
    ResumeContent content;
    // The trailing blank is carried into the heading, which therefore shows two blanks before
    // "del".
    content.type = "Comunali ";
    content.date = "31-05-15";
    content.limit = {"12", "", "-3", "0", "7,5"};
    content.considerations = {"a", "b", "c", "d", "e"};
    content.overLimit = {"Hanno superato il limite massimo:", "- - - - - - - - - -", "1\u00b0 Periodo", "ROSSI  2"};
    const std::vector<std::string> lines = resumeLines(content);
    // 29 fixed lines, size + 1 from the loop and 6 closing lines: 40 here.
    ASSERT_EQ(lines.size(), 36u + content.overLimit.size());
    EXPECT_EQ(lines[3], "RESOCONTO DELL'ELEZIONE: Comunali  del 31-05-15");
    EXPECT_EQ(lines[10], "Limite             12      0      -3      0      7");
    EXPECT_EQ(lines[23], "a b c");
    EXPECT_EQ(lines[24], "d e");
    // The heading entry is not printed; the list ends with two lines of blanks.
    EXPECT_EQ(lines[29], "          - - - - - - - - - -");
    EXPECT_EQ(lines[31], "          ROSSI  2");
    EXPECT_EQ(lines[32], "          ");
    EXPECT_EQ(lines[33], "          ");
    EXPECT_EQ(lines.back(), "FINE RESOCONTO");
}

TEST(DateChangeResumeTest, EmptyListsPrintEmptyEntries) {
    ResumeContent content;
    content.overLimit = {"Hanno superato il limite massimo:"};
    const std::vector<std::string> lines = resumeLines(content);
    ASSERT_EQ(lines.size(), 37u);
    EXPECT_EQ(lines[23], "  ");
    // With only the heading in the list, the loop asks for indexes 1 and 2, both past the end, and
    // so adds two blank lines.
    EXPECT_EQ(lines[29], "          ");
    EXPECT_EQ(lines[30], "          ");
    EXPECT_EQ(lines[31], "");
}

}  // namespace
}  // namespace overtime
