/*
 * Checks the small rules behind the election search with tables of inputs and expected results.
 * The first test covers the captions made from type and date, the second the period boxes and the
 * adjusted statement's offer. No form or file is involved, and each failed check names its input.
 */
#include "printouts/header_texts.h"
#include "printouts/election_search.h"

#include <gtest/gtest.h>

namespace printouts {
namespace {

TEST(HeaderTexts, TheTypeReadsAsWordsAndTheDateInWordsWithJanuaryToo) {
    // Outer spaces are dropped and the underscore becomes " e ".
    EXPECT_EQ(electionCaption(" Europee_Comunali "), "Europee e Comunali");
    EXPECT_EQ(electionCaption("Politiche"), "Politiche");
    const struct {
        const char* date;
        // No value means the date has no caption, as with month 13 or 00. Two-digit years count
        // from 2000, so 99 gives 2099.
        std::optional<std::string> caption;
    } cases[] = {
        {"09-06-13", "del 9 Giugno 2013"},
        {"15-01-24", "del 15 Gennaio 2024"},
        {"26-05-19", "del 26 Maggio 2019"},
        {"31-12-99", "del 31 Dicembre 2099"},
        {"01-13-20", std::nullopt},
        {"01-00-20", std::nullopt},
        {"xx-yy-zz", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(dateCaption(c.date), c.caption) << c.date;
}

TEST(SearchRules, PeriodBoxesFollowTypeAndYearAndTheAdjustedStatementEveryYearButNine) {
    const struct {
        const char* type;
        int year;
        bool fourth, fifth;
    } periods[] = {
        {"Europee_Comunali", 13, true, true},  {"Politiche_Regionali", 9, true, true},
        {"Provinciali", 13, true, false},      {"Referendum_Comunali", 13, true, false},
        {"Comunali", 13, false, false},        {"Politiche", 0, false, false},
        {"Europee_Comunali", 14, false, false}, {" Europee", 13, false, false},
    };
    for (const auto& c : periods) {
        const PeriodBoxesShown shown = periodBoxesShown(c.type, c.year);
        EXPECT_EQ(shown.fourth, c.fourth) << c.type << " " << c.year;
        EXPECT_EQ(shown.fifth, c.fifth) << c.type << " " << c.year;
    }

    const struct {
        const char* date;
        int year;
        // Only the year's last digit matters: 19 and " 9" both withhold the statement. An
        // unreadable year counts as 0 and offers it.
        bool adjustedStatement;
    } dates[] = {
        {"09-06-13", 13, true}, {"26-05-19", 19, false}, {"09-06- 9", 9, false},
        {"", 0, true},          {"09-06-1x", 1, true},   {"09-06-x1", 0, true},
    };
    for (const auto& c : dates) {
        EXPECT_EQ(electionYear(c.date), c.year) << c.date;
        EXPECT_EQ(offersAdjustedStatement(c.date), c.adjustedStatement) << c.date;
    }
}

}  // namespace
}  // namespace printouts
