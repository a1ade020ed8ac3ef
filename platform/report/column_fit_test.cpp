#include "platform/report/column_fit.h"

#include <gtest/gtest.h>

#include <numeric>

namespace report {
namespace {

double total(const std::vector<double>& widths) { return std::accumulate(widths.begin(), widths.end(), 0.0); }

TEST(ColumnFit, ColumnsThatHoldTheirValuesKeepTheirWidths) {
    const std::vector<double> widths{20, 30, 50};
    EXPECT_EQ(fitColumnWidths(widths, {10, 30, 5}, 100), widths);
}

TEST(ColumnFit, AColumnTooNarrowTakesItsRoomFromColumnsWithRoomOver) {
    // The code needs 8 more; the name column has 20 over, the amount none: the name gives it all.
    const std::vector<double> fitted = fitColumnWidths({40, 20, 40}, {20, 28, 40}, 100);
    EXPECT_DOUBLE_EQ(fitted[1], 28);
    EXPECT_DOUBLE_EQ(fitted[0], 32);
    EXPECT_DOUBLE_EQ(fitted[2], 40);
    EXPECT_DOUBLE_EQ(total(fitted), 100);
}

TEST(ColumnFit, SpareRoomIsTakenInProportionToWhatEachColumnHasOver) {
    const std::vector<double> fitted = fitColumnWidths({30, 30, 40}, {10, 20, 46}, 100);
    EXPECT_DOUBLE_EQ(fitted[2], 46);
    EXPECT_DOUBLE_EQ(fitted[0], 30 - 4);   // 20 of the 30 over
    EXPECT_DOUBLE_EQ(fitted[1], 30 - 2);   // 10 of the 30 over
}

TEST(ColumnFit, ANarrowTableGrowsIntoThePageWhenItsColumnsHaveNoRoomOver) {
    const std::vector<double> fitted = fitColumnWidths({30, 30}, {30, 45}, 100);
    EXPECT_DOUBLE_EQ(fitted[0], 30);
    EXPECT_DOUBLE_EQ(fitted[1], 45);
}

TEST(ColumnFit, WhatThePageCannotHoldIsSharedByTheColumnsThatNeedMore) {
    // 40 lacking, 10 spare in the page: each column short of room gets a quarter of what it lacks.
    const std::vector<double> fitted = fitColumnWidths({30, 30, 30}, {30, 50, 50}, 100);
    EXPECT_DOUBLE_EQ(fitted[0], 30);
    EXPECT_DOUBLE_EQ(fitted[1], 35);
    EXPECT_DOUBLE_EQ(fitted[2], 35);
    EXPECT_DOUBLE_EQ(total(fitted), 100);
}

TEST(ColumnFit, ColumnsWithoutAMeasureKeepTheirWidths) {
    const std::vector<double> fitted = fitColumnWidths({50, 30, 20}, {10, 40}, 100);
    EXPECT_DOUBLE_EQ(fitted[1], 40);
    EXPECT_DOUBLE_EQ(fitted[0], 40);
    EXPECT_DOUBLE_EQ(fitted[2], 20);
}

}  // namespace
}  // namespace report
