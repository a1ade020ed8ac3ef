/*
 * Checks both captions on fixed texts, including dates that give none.
 */
#include "payments/election_captions.h"

#include <gtest/gtest.h>

namespace payments {
namespace {

TEST(ElectionCaptionsTest, TheTypeReadsEveryUnderscoreAsAnd) {
    // The blanks around the stored type go; those of " e " stay.
    EXPECT_EQ(electionTypeCaption(" Politiche_Comunali "), "Politiche e Comunali");
    EXPECT_EQ(electionTypeCaption("Europee"), "Europee");
}

TEST(ElectionCaptionsTest, TheDateIsWrittenInWordsForEveryMonthJanuaryIncluded) {
    // January and December are the two ends of the month range, 13 lies just past it, and the
    // empty text is too short to hold a month.
    const struct {
        const char* date;
        std::optional<std::string> caption;
    } cases[] = {
        {"05-06-24", "del 5 Giugno 2024"},
        {"01-01-24", "del 1 Gennaio 2024"},
        {"28-02-09", "del 28 Febbraio 2009"},
        {"15-12-18", "del 15 Dicembre 2018"},
        {"05-13-24", std::nullopt},
        {"05-ab-24", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(electionDateCaption(c.date), c.caption) << c.date;
}

}  // namespace
}  // namespace payments
