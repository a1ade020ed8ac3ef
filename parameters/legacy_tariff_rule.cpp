/*
 * Chooses the table row whose tariffs price an employee's adjustment. The fixed rule is tried
 * first, by category and day tariff paid, and otherwise the first row captioned with that category
 * is taken.
 */
#include "parameters/legacy_tariff_rule.h"

#include "core/blanks.h"

#include <algorithm>

namespace parameters {

AdjustmentTariffRows::AdjustmentTariffRows(const core::EmployeeTariffTable& grid) {
    // emplace keeps an existing key, so when two rows share a caption the upper one stays.
    for (std::size_t row = 0; row < core::kTariffRows; ++row)
        firstRowOf_.emplace(core::trimBlanks(grid.get(core::EmployeeTariffTable::rows[row].caption)), row);
}

std::optional<std::size_t> AdjustmentTariffRows::find(std::string_view categoria, core::Currency paidDay,
                                                      AdjustmentFile file) const {
    const std::string_view category = core::trimBlanks(categoria);
    for (const LegacyTariffTriple& triple : kLegacyTariffRule) {
        // Triples not meant for period one are skipped there, leaving the category to the caption
        // lookup.
        if (file == AdjustmentFile::PeriodOne && !triple.periodOneToo) continue;
        if (triple.categoria == category && std::ranges::find(triple.paid, paidDay) != triple.paid.end())
            return triple.row;
    }
    const auto found = firstRowOf_.find(category);
    if (found == firstRowOf_.end()) return std::nullopt;
    return found->second;
}

// Indexes the whole table at every call; for many lookups keep one AdjustmentTariffRows.
std::optional<std::size_t> adjustmentTariffRow(const core::EmployeeTariffTable& grid, std::string_view categoria,
                                               core::Currency paidDay, AdjustmentFile file) {
    return AdjustmentTariffRows(grid).find(categoria, paidDay, file);
}

}  // namespace parameters
