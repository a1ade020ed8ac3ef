/*
 * Checks the money computations on box texts written the Italian way, comparing results as shown
 * text, where "none" stands for a result that was not given.
 */
#include "statement/statement_total.h"

#include "core/number_writers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace statement {
namespace {

std::string shown(const std::optional<core::Currency>& amount) {
    return amount ? core::AmountFormat::show(*amount) : std::string("none");
}

TEST(StatementTotalTest, ItemsAreAddedEachRoundedToTheCentEmptyOnesAsZero) {
    // 1.000,00, 500 and 10,00 make 1.510,00; 0,004 rounds to nothing and 0,005 to one cent, which
    // gives 1.510,01.
    const std::vector<std::string_view> items = {"1.000,00", "500", "", "0", "10,00", "0,004", "0,005"};
    EXPECT_EQ(shown(statementTotal(items)), "1.510,01");
}

TEST(StatementTotalTest, TheFiveSixthsElectionIsOneTypeOfOnePickedDate) {
    EXPECT_TRUE(isFiveSixthsElection("Referendum_Comunali", "12-06-22"));
    EXPECT_FALSE(isFiveSixthsElection("Referendum_Comunali", "26-05-19"));
    EXPECT_FALSE(isFiveSixthsElection("Referendum", "12-06-22"));
    EXPECT_FALSE(isFiveSixthsElection(" Referendum_Comunali", "12-06-22"));
}

TEST(StatementTotalTest, FiveSixthsRoundEachItemAloneAndKeepPostageAndBoothsWhole) {
    const std::vector<std::string_view> hundreds(10, "100,00");
    EXPECT_EQ(shown(fiveSixthsAmount(hundreds, "", "")), "833,30");
    // Each 600,00 counts 500,00, so ten make 5.000,00; the 120,00 and 60,00 are added without the
    // reduction.
    const std::vector<std::string_view> sixHundreds(10, "600,00");
    EXPECT_EQ(shown(fiveSixthsAmount(sixHundreds, "120,00", "60,00")), "5.180,00");
}

TEST(StatementTotalTest, BalanceAndItsCaption) {
    struct Case {
        const char *base, *advances, *balance, *caption;
    };
    // The third case compares by value, since "1.500,00" and "1500" differ as texts. Equal
    // amounts, two empty boxes included, keep the caption passed in.
    const Case cases[] = {
        {"1.500,00", "2.000,00", "-500,00", "Differenza a debito"},
        {"1.500,00", "900", "600,00", "Differenza a credito"},
        {"1.500,00", "1500", "0,00", "as before"},
        {"1.510,00", "", "1.510,00", "Differenza a credito"},
        {"", "", "0,00", "as before"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(shown(statementBalance(c.base, c.advances)), c.balance) << c.base << " - " << c.advances;
        EXPECT_EQ(balanceCaption(c.base, c.advances, "as before"), c.caption) << c.base << " - " << c.advances;
    }
}

TEST(StatementTotalTest, AmountsBeyondWhatMoneyCanHoldGiveNoResult) {
    // Currency counts ten-thousandths in 64 bits, so it ends near 922.337.203.685.477: each item
    // fits alone and only their sum overflows.
    const std::vector<std::string_view> items = {"900.000.000.000.000", "900.000.000.000.000"};
    EXPECT_FALSE(statementTotal(items));
    // Here nothing is added: the difference is a valid double, and turning it into Currency is
    // what fails.
    EXPECT_FALSE(statementBalance("1E300", "0"));
}

}  // namespace
}  // namespace statement
