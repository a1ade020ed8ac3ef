#pragma once
// The tariff grid both overtime forms show: a heading row and the 27 categories people see, each
// with its caption at its stored width and its three tariffs.
#include "core/records/employee_tariff_table.h"
#include "platform/ui/grid.h"

namespace overtime {

void fillTariffGrid(ui::Grid& grid, const core::EmployeeTariffTable& table);

}  // namespace overtime
