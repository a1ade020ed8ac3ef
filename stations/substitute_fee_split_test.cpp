/*
 * Checks the split of a fee by amount and by percentage, and the way back from a split to the
 * percentage shown. Amounts are written as text and read through AmountFormat, so the cases look
 * like what the form displays. The percentages pass through leadingNumber before they reach
 * splitByPercent.
 */
#include "stations/substitute_fee_split.h"

#include "core/number_readers.h"
#include "core/number_writers.h"

#include <gtest/gtest.h>

namespace stations {
namespace {

// The result is dereferenced without a check, so `text` must be an amount that readBack accepts.
core::Currency amount(const char* text) { return *core::AmountFormat::readBack(text); }
std::string shown(core::Currency value) { return core::AmountFormat::show(value); }

TEST(SubstituteFeeSplitTest, ThePercentageIsTakenOfTheBaseToTheCent) {
    struct Case {
        const char* base;
        const char* percent;
        const char* substitute;
        const char* member;
    };
    // "12.5" and "12,5" differ on purpose: leadingNumber takes a point as the decimal mark but
    // stops at a comma, so the second counts as 12 percent and gives 18,00 instead of 18,75.
    for (const Case& c : {Case{"150,00", "50", "75,00", "75,00"}, Case{"150,00", "33", "49,50", "100,50"},
                          Case{"120,00", "33", "39,60", "80,40"}, Case{"150,00", "12.5", "18,75", "131,25"},
                          Case{"150,00", "12,5", "18,00", "132,00"}, Case{"1.200,00", "10", "120,00", "1.080,00"},
                          Case{"150,00", "100", "150,00", "0,00"}}) {
        const auto split = splitByPercent(amount(c.base), core::leadingNumber(c.percent));
        ASSERT_TRUE(split) << c.percent;
        EXPECT_EQ(shown(split->substitute), c.substitute) << c.base << " at " << c.percent;
        EXPECT_EQ(shown(split->member), c.member) << c.base << " at " << c.percent;
    }
}

TEST(SubstituteFeeSplitTest, ATypedFeeComesOutOfTheBaseNeverAboveItNorBelowZero) {
    const auto split = splitByAmount(amount("150,00"), amount("40"));
    ASSERT_TRUE(split);
    EXPECT_EQ(shown(split->member), "110,00");
    // One cent above the base is already refused.
    EXPECT_FALSE(splitByAmount(amount("150,00"), amount("150,01")));
    // 101 percent of 150,00 is 151,50, so the percentage route meets the same upper limit; -10
    // percent below meets the lower one.
    EXPECT_FALSE(splitByPercent(amount("150,00"), 101));
    EXPECT_FALSE(splitByAmount(amount("100,00"), amount("-10")));
    EXPECT_FALSE(splitByPercent(amount("100,00"), -10));
    EXPECT_EQ(substituteAboveBaseMessage().title, "Sostituto");
}

TEST(SubstituteFeeSplitTest, APercentageShownForATypedFeeGivesTheSameSplitWhenReadBack) {
    const struct { const char* base; const char* substitute; const char* percent; } cases[] = {
        {"100,00", "30,00", "30"},
        {"150,00", "40,00", "26.6667"},
        {"150,00", "18,75", "12.5"},
        {"1.200,00", "0,01", "0.0008"},
        {"150,00", "0,00", "0"},
        {"150,00", "150,00", "100"},
    };
    // Each case goes round once: 40,00 of 150,00 shows as 26.6667, which gives 40.00005 and rounds
    // to 40,00 again. For 0,01 of 1.200,00 the text is 0.0008, which gives 0.0096 and rounds back
    // to one cent.
    for (const auto& c : cases) {
        const std::string percent = percentShown(amount(c.base), amount(c.substitute));
        EXPECT_EQ(percent, c.percent) << c.base << " / " << c.substitute;
        const auto split = splitByPercent(amount(c.base), core::leadingNumber(percent));
        ASSERT_TRUE(split) << percent;
        EXPECT_EQ(shown(split->substitute), shown(amount(c.substitute))) << c.base << " at " << percent;
    }
    EXPECT_EQ(percentShown(core::Currency{}, core::Currency{}), "");
}

}  // namespace
}  // namespace stations
