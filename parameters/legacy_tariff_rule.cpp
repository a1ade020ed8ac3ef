#include "parameters/legacy_tariff_rule.h"

#include "core/blanks.h"

#include <algorithm>

namespace parameters {

std::optional<std::size_t> adjustmentTariffRow(const core::EmployeeTariffTable& grid, std::string_view categoria,
                                               core::Currency paidDay, AdjustmentFile file) {
    const std::string_view category = core::trimBlanks(categoria);
    for (const LegacyTariffTriple& triple : kLegacyTariffRule) {
        if (file == AdjustmentFile::PeriodOne && !triple.periodOneToo) continue;
        if (triple.categoria == category && std::ranges::find(triple.paid, paidDay) != triple.paid.end())
            return triple.row;
    }
    for (std::size_t row = 0; row < core::kTariffRows; ++row)
        if (core::trimBlanks(grid.get(core::EmployeeTariffTable::rows[row].caption)) == category) return row;
    return std::nullopt;
}

}  // namespace parameters
