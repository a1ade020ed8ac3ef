/*
 * Checks the grid table against the row specs: box names for sample rows and for all row and kind
 * pairs, then the shown order with its check box captions.
 */
#include "parameters/tariff_grid.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using parameters::HourKind;

TEST(TariffGridTest, BoxNamesFollowTheOldLayoutNotTheCategory) {
    EXPECT_EQ(parameters::tariffBoxName(0, HourKind::Day), "txtD5Day");   // B8
    EXPECT_EQ(parameters::tariffBoxName(2, HourKind::Nf), "txtD3aNf");    // D7
    EXPECT_EQ(parameters::tariffBoxName(22, HourKind::Fn), "txtD6aFn");   // A6
    EXPECT_EQ(parameters::tariffBoxName(31, HourKind::Day), "txtA5Day");  // A5

    // A set drops duplicates, so 32 rows times 3 kinds reach 96 names only when no two boxes share
    // one.
    std::set<std::string> names;
    for (std::size_t row = 0; row < core::kTariffRows; ++row)
        for (HourKind kind : parameters::kHourKinds) names.insert(parameters::tariffBoxName(row, kind));
    EXPECT_EQ(names.size(), 96u) << "two rows share a box";
}

TEST(TariffGridTest, PageShowsEachNonLegacyCategoryOnceFromD7ToA1) {
    std::string order;
    std::set<std::size_t> seen;
    // Check captions are cut to two characters below because C1's carries trailing blanks.
    for (std::size_t row : core::kShownTariffRowOrder) {
        EXPECT_FALSE(core::kTariffRowSpecs[row].legacy) << "row " << row + 1;
        seen.insert(row);
        order += std::string(core::kTariffRowSpecs[row].caption) + " ";
        // The check box beside a row carries the row's category.
        EXPECT_EQ(parameters::kTariffGridRows[row].checkCaption.substr(0, 2), core::kTariffRowSpecs[row].caption);
    }
    // A row listed twice would leave the set smaller than the count.
    EXPECT_EQ(seen.size(), core::kShownTariffRows);
    EXPECT_EQ(order, "D7 D6 D5 D4 D3 D2 D1 C6 C5 C4 C3 C2 C1 B8 B7 B6 B5 B4 B3 B2 B1 A6 A5 A4 A3 A2 A1 ");
}

}  // namespace
