#include "parameters/legacy_tariff_rule.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using parameters::AdjustmentFile;

core::EmployeeTariffTable gridWithFixedCaptions() {
    core::EmployeeTariffTable grid;
    for (std::size_t i = 0; i < core::kTariffRows; ++i)
        grid.set(core::EmployeeTariffTable::rows[i].caption, core::kTariffRowSpecs[i].caption);
    return grid;
}

TEST(LegacyTariffRuleTest, PaidTariffOfAnOlderCategoryChoosesItsRow) {
    const struct {
        const char* categoria;
        std::int64_t paidDay;  // ten-thousandths
        AdjustmentFile file;
        std::optional<std::size_t> row;  // index into the grid's rows
    } cases[] = {
        {"D5", 163700, AdjustmentFile::AllPeriods, 0},    // B8
        {"D5", 163800, AdjustmentFile::AllPeriods, 24},   // its own row, D5
        {"D5", 172000, AdjustmentFile::PeriodOne, 0},     // B8 in the period-1 file too
        {"D3", 149200, AdjustmentFile::AllPeriods, 2},    // D7
        {"D3", 149200, AdjustmentFile::PeriodOne, 3},     // the period-1 file keeps D3
        {"D3", 157500, AdjustmentFile::PeriodOne, 3},
        {"D4", 164500, AdjustmentFile::AllPeriods, 1},    // C6
        {"B6", 116800, AdjustmentFile::AllPeriods, 10},   // "    G    B6"
        {"B4", 119000, AdjustmentFile::PeriodOne, 12},    // "    G    B4"
        {"D6", 183600, AdjustmentFile::AllPeriods, 22},   // A6
        {"B7", 127600, AdjustmentFile::AllPeriods, 27},   // "    G    B7"
        {"B7", 127600 + 1, AdjustmentFile::AllPeriods, 28},
        // Own category: captions and category compared without the blanks around them.
        {"G    B4", 0, AdjustmentFile::AllPeriods, 12},
        {"  C1   ", 120000, AdjustmentFile::AllPeriods, 9},
        {"A6", 163700, AdjustmentFile::AllPeriods, 22},
        // No row: the comparison is exact, case included.
        {"c1", 120000, AdjustmentFile::AllPeriods, std::nullopt},
        {"X9", 163700, AdjustmentFile::AllPeriods, std::nullopt},
        {"", 0, AdjustmentFile::AllPeriods, std::nullopt},
    };
    const core::EmployeeTariffTable grid = gridWithFixedCaptions();
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.categoria) + " at " + std::to_string(c.paidDay) +
                     (c.file == AdjustmentFile::PeriodOne ? " period 1" : ""));
        EXPECT_EQ(parameters::adjustmentTariffRow(grid, c.categoria, core::Currency::fromRaw(c.paidDay), c.file), c.row);
    }
}

// Captions the clerk changed: where two rows have the category, the first is the one; a row left
// without a caption is the row of an employee without a category.
TEST(LegacyTariffRuleTest, TheFirstRowWithTheCategoryIsTheOne) {
    core::EmployeeTariffTable grid = gridWithFixedCaptions();
    const auto caption = [&](std::size_t row, const char* text) { grid.set(core::EmployeeTariffTable::rows[row].caption, text); };
    caption(7, " Z9");
    caption(3, "Z9  ");
    caption(20, "");
    caption(5, "   ");
    const parameters::AdjustmentTariffRows rows(grid);
    EXPECT_EQ(rows.find("Z9", core::Currency{}, AdjustmentFile::AllPeriods), 3u);
    EXPECT_EQ(rows.find(" ", core::Currency{}, AdjustmentFile::PeriodOne), 5u);
    EXPECT_EQ(rows.find("z9", core::Currency{}, AdjustmentFile::AllPeriods), std::nullopt);
}

TEST(LegacyTariffRuleTest, EveryTripleNamesTheRowOfItsCaption) {
    const struct {
        const char* categoria;
        const char* caption;
    } expected[] = {{"D5", "B8"}, {"D4", "C6"}, {"D3", "D7"}, {"B6", "    G    B6"}, {"B5", "    G    B5"},
                    {"B4", "    G    B4"}, {"B3", "    G    B3"}, {"D6", "A6"}, {"B7", "    G    B7"}};
    ASSERT_EQ(std::size(expected), parameters::kLegacyTariffRule.size());
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        const parameters::LegacyTariffTriple& triple = parameters::kLegacyTariffRule[i];
        EXPECT_EQ(triple.categoria, expected[i].categoria);
        EXPECT_EQ(core::kTariffRowSpecs.at(triple.row).caption, expected[i].caption) << triple.categoria;
    }
}

}  // namespace
