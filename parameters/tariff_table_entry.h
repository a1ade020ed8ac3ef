#pragma once
// Between the employees' tariff page and the tariff table: the 96 boxes shown from a stored table,
// and a table built from what the boxes hold, for the set in use and the new and old sets alike.
#include "core/records/employee_tariff_table.h"
#include "parameters/tariff_grid.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace parameters {

// The captions of the 32 row labels, in table order.
using TariffCaptions = std::array<std::string, core::kTariffRows>;

// A box whose text is not an amount.
struct BadTariffBox {
    std::size_t row;  // index into the table's rows
    HourKind kind;
};

struct TariffTableEntry {
    std::optional<core::EmployeeTariffTable> table;  // complete, or nothing at all
    std::optional<BadTariffBox> bad;                 // the first box, as the page lays them out, that stopped it
};

// Every row gets its label's caption as it stands, the same marker (blanks around it dropped)
// and its three boxes read back to two decimals. A hidden legacy row's empty box counts as 0:
// the person cannot reach those boxes, and a page loaded from an empty file leaves them empty.
TariffTableEntry tableFromPage(const TariffCaptions& captions, const TariffBoxTexts& boxes, std::string_view marker);

// The 96 tariffs as the page shows them, two decimals with Italian separators.
TariffBoxTexts pageFromTable(const core::EmployeeTariffTable& table);

// What the person is told about a box that stops the save.
std::string badTariffMessage(const BadTariffBox& bad, std::string_view caption);

}  // namespace parameters
