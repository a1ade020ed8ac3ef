/*
 * Checks the reading, writing and counting of dates and the "//" mark against fixed expected
 * values. Reading gives a Date or no value, in a lenient form for typed text and a strict one for
 * "dd-mm-yy"; the box rewrite is checked as the two directions joined. Date values are written
 * year, month, day, the reverse of the texts beside them.
 */
#include "core/date.h"

#include <gtest/gtest.h>

namespace {

using core::Date;

TEST(DateTest, ReadsItalianDayMonthYearTexts) {
    // Years of one or two digits fall between 1930 and 2029: 29 gives 2029, 30 gives 1930 and 9
    // gives 2009. Slash, dash and blank all separate, even mixed in one text.
    const struct { const char* text; Date date; } cases[] = {
        {"05-03-09", {2009, 3, 5}},   {"5/3/2009", {2009, 3, 5}},   {"05/03/09", {2009, 3, 5}},
        {"5-3-9", {2009, 3, 5}},      {"1 5 09", {2009, 5, 1}},     {"  12-06-13 ", {2013, 6, 12}},
        {"31-12-29", {2029, 12, 31}}, {"01-01-30", {1930, 1, 1}},   {"15-08-99", {1999, 8, 15}},
        {"01-01-00", {2000, 1, 1}},   {"29-02-12", {2012, 2, 29}},  {"29/02/2000", {2000, 2, 29}},
        {"12/05-09", {2009, 5, 12}},  {"7-11-1975", {1975, 11, 7}},
    };
    for (const auto& c : cases) {
        const auto date = core::readDate(c.text);
        ASSERT_TRUE(date.has_value()) << c.text;
        EXPECT_EQ(*date, c.date) << c.text;
    }
}

TEST(DateTest, TextsThatAreNotDatesHaveNoValue) {
    // A full stop is no separator, and "150309" has none at all. 1900 was no leap year, though
    // 2000 was, so "29/02/1900" is refused. A four-digit year is not enough either: "05-03-0009"
    // has no value.
    for (const char* text : {"", "  ", "//", "//      ", "--", "abcde", "1-5", "150309", "31-04-09",
                             "29-02-09", "29/02/1900", "00-03-09", "05-13-09", "05-00-09", "5.3.09",
                             "05-03-009", "05--03-09", "123-03-09", "05-03-09x", "05-03-0009"}) {
        EXPECT_FALSE(core::readDate(text).has_value()) << '"' << text << '"';
    }
}

TEST(DateTest, StrictFormAcceptsOnlyStoredDates) {
    EXPECT_EQ(core::readDdMmYy("12-06-13"), (Date{2013, 6, 12}));
    // "31-02-13" has the right shape but names no real day, and "..-..-.." has the right length
    // and dashes but no digits.
    for (const char* text : {"12/06/13", "12-6-13", "12-06-2013", " 12-06-13", "12-06-13 ", "31-02-13", "..-..-.."}) {
        EXPECT_FALSE(core::readDdMmYy(text).has_value()) << text;
    }
}

TEST(DateTest, WritesBothForms) {
    // The short form drops the century, so only years from 1930 to 2029 come back unchanged when
    // it is read again.
    EXPECT_EQ(core::toDdMmYy({2009, 3, 5}), "05-03-09");
    EXPECT_EQ(core::toDdMmYy({1999, 12, 31}), "31-12-99");
    EXPECT_EQ(core::toDdMmYyyy({2009, 3, 5}), "05/03/2009");
    EXPECT_EQ(core::toDdMmYyyy({1975, 11, 7}), "07/11/1975");
}

TEST(DateTest, LeavingABoxRewritesOnlyDates) {
    const struct { const char* typed; const char* left; } cases[] = {
        {"5/3/2009", "05-03-09"}, {"05/03/09", "05-03-09"}, {"5-3-9", "05-03-09"}, {"1-5-9", "01-05-09"},
        {"12/05/09", "12-05-09"}, {"//", "//"},             {"", ""},               {"abcde", "abcde"},
        {"1-5", "1-5"},           {"31-02-09", "31-02-09"},
    };
    for (const auto& c : cases) EXPECT_EQ(core::formatDateText(c.typed), c.left) << c.typed;
}

TEST(DateTest, CountsDaysAcrossMonthsYearsAndLeapDays) {
    // The first day is not counted: 1 to 31 March is 30. An end before the start gives a negative
    // count. From 31-12-1999 to 01-03-2000 it is 1 + 31 + 29 = 61.
    const struct { Date from, to; int days; } cases[] = {
        {{2014, 3, 1}, {2014, 3, 31}, 30},  {{2014, 2, 1}, {2014, 2, 28}, 27},
        {{2012, 2, 1}, {2012, 3, 1}, 29},   {{2013, 2, 1}, {2013, 3, 1}, 28},
        {{2009, 12, 31}, {2010, 1, 1}, 1},  {{2009, 4, 10}, {2009, 4, 8}, -2},
        {{1999, 12, 31}, {2000, 3, 1}, 61}, {{2000, 1, 1}, {2001, 1, 1}, 366},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(core::daysBetween(c.from, c.to), c.days) << core::toDdMmYyyy(c.from) << ".." << core::toDdMmYyyy(c.to);
    }
}

TEST(DateTest, ExcludedMarkInBothFormsButNotMixed) {
    // The mark is either the bare "//" or "//" filled with blanks to eight characters, the width
    // of "dd-mm-yy". A period is excluded only when both ends hold the same form.
    EXPECT_TRUE(core::isExcludedMark("//"));
    EXPECT_TRUE(core::isExcludedMark("//      "));
    EXPECT_FALSE(core::isExcludedMark(" //"));
    EXPECT_FALSE(core::isExcludedMark("// "));
    EXPECT_TRUE(core::isExcludedPeriod("//", "//"));
    EXPECT_TRUE(core::isExcludedPeriod("//      ", "//      "));
    EXPECT_FALSE(core::isExcludedPeriod("//", "//      "));
    EXPECT_FALSE(core::isExcludedPeriod("//", "31-03-09"));
    EXPECT_FALSE(core::isExcludedPeriod("", ""));
}

}  // namespace
