/*
 * Pins down how an amount box treats typed text: what is accepted, how it is shown afterwards and
 * what it adds to a sum.
 */
#include "statement/amount_box.h"

#include <gtest/gtest.h>

namespace statement {
namespace {

TEST(AmountBoxTest, LeavingABoxShowsItsAmountAndRefusesOtherText) {
    struct Case {
        const char *typed, *left;
        bool accepted;
    };
    const Case cases[] = {
        {"", "0,00", true},         {"1234,5", "1.234,50", true}, {"1.234,50", "1.234,50", true},
        {"0,125", "0,13", true},    {"-3,2", "-3,20", true},      {"abc", "abc", false},
        {" ", " ", false},          {"12a", "12a", false},        {"1E300", "1E300", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(isAmountText(c.typed), c.accepted) << c.typed;
        if (c.accepted) {
            EXPECT_EQ(normalisedAmountText(c.typed), c.left) << c.typed;
        }
    }
}

TEST(AmountBoxTest, AnEmptyBoxIsWorthZeroAndTextIsWorthNothing) {
    EXPECT_EQ(boxAmount(""), core::Currency());
    // 16,375 is first rounded to the cent, 16,38, and the raw value counts ten-thousandths: 16,38
    // × 10000 = 163800, not 163750.
    EXPECT_EQ(boxAmount("16,375"), core::Currency::fromRaw(163800));
    EXPECT_FALSE(boxAmount("abc"));
}

}  // namespace
}  // namespace statement
