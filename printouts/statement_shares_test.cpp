/*
 * Pins the rounding of the three share functions with tables of amounts and expected cents. Both
 * sides of a comparison are built by the same helper, so equality is exact to the four decimals of
 * Currency. Negative and sub-cent lines are included because they show where rounding happens.
 */
#include "printouts/statement_shares.h"

#include <gtest/gtest.h>

namespace printouts {
namespace {

using core::Currency;

// Keeps the sub-cents of a literal such as 3233.1099 instead of rounding it to cents.
Currency c(double amount) { return Currency::fromDouble(amount, core::Rounding::HalfToEven); }

TEST(LineShareSplitTest, StateShareRoundedToCentsAndTheRestToTheOther) {
    struct Case {
        double amount;
        int m, d;
        double state, other;
    } cases[] = {
        {100.01, 1, 2, 50.01, 50.00},     // half a cent goes to the State
        {100.00, 1, 2, 50.00, 50.00},
        {600.00, 5, 6, 500.00, 100.00},
        {100.00, 5, 6, 83.33, 16.67},
        {0.01, 1, 2, 0.01, 0.00},
        {-100.01, 1, 2, -50.01, -50.00},  // away from zero on both sides
        {0.00, 1, 2, 0.00, 0.00},
        // A line holding sub-cents: the quotient is kept as the double holds it, below or above
        // the half ten-thousandth, before the cents.
        {3233.1099, 1, 2, 1616.55, 1616.5599},
        {-3233.1099, 1, 2, -1616.55, -1616.5599},
        {4321.2099, 1, 2, 2160.60, 2160.6099},
        {100.0099, 1, 2, 50.01, 49.9999},
    };
    for (const Case& k : cases) {
        const LineShares shares = LineShareSplit(c(k.amount), k.m, k.d);
        EXPECT_EQ(shares.state, c(k.state)) << k.amount << " " << k.m << "/" << k.d;
        EXPECT_EQ(shares.other, c(k.other)) << k.amount << " " << k.m << "/" << k.d;
        // Guards the rule that no cent is lost: 83.33 and 16.67 must give back 100.
        EXPECT_EQ(shares.state + shares.other, c(k.amount));
    }
}

// The smallest amounts round in different directions: two thirds of 0.02 is 0.0133, so 0.01, while
// half of 0.03 is 0.015, so 0.02.
TEST(TypeShareTest, TwoThirdsForPoliticheComunaliHalfForTheOthers) {
    struct Case {
        const char* type;
        double amount;
        double state;
    } cases[] = {
        {"Politiche_Comunali", 100.00, 66.67},
        {"Politiche_Comunali", 0.02, 0.01},
        {"Provinciali_Comunali", 100.01, 50.01},
        {"Provinciali", 100.00, 50.00},
        {"Comunali", 1000.00, 500.00},
        {"Regionali", 0.03, 0.02},
        {"Provinciali", 3233.1099, 1616.55},
    };
    for (const Case& k : cases) EXPECT_EQ(typeShare(k.type, c(k.amount)), c(k.state)) << k.type << " " << k.amount;
}

// 0.01 doubles to 0.02, and a third of that, 0.0067, rounds up to the whole cent.
TEST(StateTwoThirdsTest, DoubledThenDividedByThree) {
    struct Case {
        double amount, state;
    } cases[] = {{100.00, 66.67}, {900.00, 600.00}, {0.01, 0.01}, {1.00, 0.67}, {-100.00, -66.67}, {0.00, 0.00}};
    for (const Case& k : cases) EXPECT_EQ(stateTwoThirds(c(k.amount)), c(k.state)) << k.amount;
}

}  // namespace
}  // namespace printouts
