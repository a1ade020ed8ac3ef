#pragma once
// The category picked in a tariff grid: the first row of the stored table whose caption, at its
// stored width, is the picked cell's text. Both overtime forms take their tariffs this way.
#include "core/records/employee_tariff_table.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace overtime {

struct TariffPick {
    std::string category;               // the caption as picked, trailing blanks included
    std::array<std::string, 3> tariffs;  // Day, Fn, Nf shown "##,##0.00"
};

// Nothing when no row has that caption (the table changed after the grid was filled).
std::optional<TariffPick> tariffPicked(const core::EmployeeTariffTable& table, std::string_view caption);

}  // namespace overtime
