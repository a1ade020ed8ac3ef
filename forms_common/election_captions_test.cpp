/*
 * Compares the two caption functions with exact texts: types with and without blanks and "_", and
 * a table of dates, some of which must give nothing.
 */
#include "forms_common/election_captions.h"

#include <gtest/gtest.h>

namespace forms_common {
namespace {

TEST(ElectionCaptionsTest, TheTypeReadsAsWordsAndTheDateInWordsWithJanuaryToo) {
    EXPECT_EQ(electionCaption(" Europee_Comunali "), "Europee e Comunali");
    EXPECT_EQ(electionCaption("Politiche_Comunali"), "Politiche e Comunali");
    EXPECT_EQ(electionCaption("Politiche"), "Politiche");
    // Years come out as 2000 to 2099, so 99 gives 2099; months 00 and 13 sit just outside the
    // range.
    const struct {
        const char* date;
        std::optional<std::string> caption;
    } cases[] = {
        {"09-06-13", "del 9 Giugno 2013"},   {"15-01-24", "del 15 Gennaio 2024"},
        {"28-02-09", "del 28 Febbraio 2009"}, {"31-12-99", "del 31 Dicembre 2099"},
        {"01-13-20", std::nullopt},           {"01-00-20", std::nullopt},
        {"05-ab-24", std::nullopt},           {"xx-yy-zz", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(dateCaption(c.date), c.caption) << c.date;
}

}  // namespace
}  // namespace forms_common
