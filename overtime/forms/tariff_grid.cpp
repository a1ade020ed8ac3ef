/*
 * Lays out the tariff table as a grid and copies a picked category into the form's boxes. Both
 * work from the stored table: the grid gives the caption, and takeTariffPick looks it up there
 * again, so shown amounts are not read back as text.
 */
#include "overtime/forms/tariff_grid.h"

#include "core/number_writers.h"
#include "overtime/tariff_pick.h"

namespace overtime {

void fillTariffGrid(ui::Grid& grid, const core::EmployeeTariffTable& table, std::size_t held) {
    // One heading row and 27 categories.
    grid.setRows(28);
    grid.setCols(4);
    grid.setFixedRows(1);
    grid.setFixedCols(0);
    grid.setColWidth(0, 1200);
    for (int col = 1; col <= 3; ++col) {
        grid.setColWidth(col, 900);
        grid.setColAlignment(col, ui::Grid::RightBottom);
    }
    const char* headings[] = {"Categorie", "Feriali", "Festive", "Fe/No"};
    for (int col = 0; col < 4; ++col) grid.setTextMatrix(0, col, headings[col]);
    for (std::size_t i = 0; i < core::kShownTariffRowOrder.size(); ++i) {
        // The shown order differs from the stored one: position i goes through the order list to
        // find its stored row.
        const core::TariffRow& row = core::EmployeeTariffTable::rows[core::kShownTariffRowOrder[i]];
        const int gridRow = static_cast<int>(i) + 1;
        // The end of nf stands for the whole row, which relies on the row's other fields ending no
        // later.
        const bool whole = core::endOf(row.nf) <= held;
        grid.setTextMatrix(gridRow, 0, whole ? table.get(row.caption) : "");
        grid.setTextMatrix(gridRow, 1, whole ? core::AmountFormat::show(table.get(row.day)) : "");
        grid.setTextMatrix(gridRow, 2, whole ? core::AmountFormat::show(table.get(row.fn)) : "");
        grid.setTextMatrix(gridRow, 3, whole ? core::AmountFormat::show(table.get(row.nf)) : "");
    }
    // The keyboard reaches the grid on the first category, the cell whose Enter picks it.
    grid.setRow(1);
    grid.setCol(0);
}

bool takeTariffPick(const core::EmployeeTariffTable& table, std::string_view caption, const TariffBoxes& boxes,
                    ui::Grid& grid, ui::Frame& frame) {
    const std::optional<TariffPick> pick = tariffPicked(table, caption);
    if (pick) {
        boxes.day.setText(pick->tariffs[0]);
        boxes.fn.setText(pick->tariffs[1]);
        boxes.nf.setText(pick->tariffs[2]);
        boxes.category.setCaption(pick->category);
        boxes.level.setCaption("-");
    }
    // The grid and frame are hidden even when the caption was not found.
    grid.setVisible(false);
    frame.setVisible(false);
    return pick.has_value();
}

}  // namespace overtime
