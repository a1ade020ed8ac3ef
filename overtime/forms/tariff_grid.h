#pragma once
// The tariff grid both overtime forms show: a heading row and the 27 categories people see, each
// with its caption at its stored width and its three tariffs; and the category picked in it taken
// into the form's tariff boxes.
#include "core/records/employee_tariff_table.h"
#include "platform/ui/ui.h"

#include <string_view>

namespace overtime {

// A table cut short (`held` bytes of its fields whole) offers only the categories it holds whole:
// the others are left empty, nothing to pick.
void fillTariffGrid(ui::Grid& grid, const core::EmployeeTariffTable& table,
                    std::size_t held = core::EmployeeTariffTable::kSize);

// The boxes a pick fills: the three tariffs (Day, Fn, Nf), the category and its level.
struct TariffBoxes {
    ui::TextBox& day;
    ui::TextBox& fn;
    ui::TextBox& nf;
    ui::Label& category;
    ui::Label& level;
};

// The category whose caption is `caption` taken from the stored table, not from the texts the grid
// shows, into `boxes`; the grid and its frame put away. False, the boxes untouched, when the table
// no longer has that caption.
bool takeTariffPick(const core::EmployeeTariffTable& table, std::string_view caption, const TariffBoxes& boxes,
                    ui::Grid& grid, ui::Frame& frame);

}  // namespace overtime
