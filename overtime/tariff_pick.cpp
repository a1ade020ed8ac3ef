#include "overtime/tariff_pick.h"

#include "core/number_writers.h"

namespace overtime {

std::optional<TariffPick> tariffPicked(const core::EmployeeTariffTable& table, std::string_view caption) {
    // Stored order, legacy rows included: of two rows with one caption the earlier is taken.
    for (const core::TariffRow& row : core::EmployeeTariffTable::rows) {
        if (table.get(row.caption) != caption) continue;
        return TariffPick{std::string(caption),
                          {core::AmountFormat::show(table.get(row.day)), core::AmountFormat::show(table.get(row.fn)),
                           core::AmountFormat::show(table.get(row.nf))}};
    }
    return std::nullopt;
}

}  // namespace overtime
