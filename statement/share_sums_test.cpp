/*
 * Checks which lines are accepted as the sum of their shares, and the wording of the refusals.
 */
#include "statement/share_sums.h"

#include <gtest/gtest.h>

namespace statement {
namespace {

TEST(ShareSumsTest, ALineIsAcceptedOnlyAsTheSumOfItsSharesToTheCent) {
    struct Case {
        const char *line, *first, *second;
        bool accepted;
    };
    // 16,375 becomes 16,38 before the comparison, so that line is accepted, while 140,01 against
    // 100 + 40 is refused for one cent. An empty line counts 0: it matches shares of 0 and is
    // refused against 100.
    const Case cases[] = {
        {"140,00", "100,00", "40,00", true},  {"1.000,50", "1000", "0,5", true}, {"0,00", "", "", true},
        {"", "0", "", true},                  {"16,38", "16,375", "", true},     {"60,00", "100,00", "40,00", false},
        {"140,01", "100", "40", false},       {"", "100", "", false},            {"-40,00", "-100", "60", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(!lineApartFromShares("Spese postali", c.line, c.first, c.second), c.accepted)
            << c.line << " = " << c.first << " + " << c.second;
}

TEST(ShareSumsTest, TheRefusalNamesTheLineAndBothAmounts) {
    const auto refusal = lineApartFromShares(" Spese spedizione cartoline ", "60", "100", "40");
    ASSERT_TRUE(refusal);
    EXPECT_EQ(refusal->text, "\"Spese spedizione cartoline\": l'importo 60,00 non è la somma delle quote (140,00)");
    EXPECT_EQ(refusal->title, "Rendiconto");
    // A box that holds no amount is told as such, never compared as 0.
    const auto notAmount = lineApartFromShares("Spese postali", "60", "1OO", "40");
    // The share is typed with two letters O, so it cannot be read as a hundred.
    ASSERT_TRUE(notAmount);
    EXPECT_EQ(notAmount->text, "Importo non valido: Spese postali");
}

}  // namespace
}  // namespace statement
