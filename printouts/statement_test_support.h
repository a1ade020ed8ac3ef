#pragma once
// For the statement tests: what a field of a statement row stores, read as the report table takes
// it (a formatted text becomes its amount).
#include "forms_common/printout_run.h"
#include "platform/db/value.h"

#include <optional>
#include <string>

namespace printouts::testing {

inline bool hasField(const printout::ReportRow& row, const std::string& field) {
    for (const auto& entry : row)
        if (entry.first == field) return true;
    return false;
}

// The amount the field stores; nothing when the row does not set it.
inline std::optional<core::Currency> storedAmount(const printout::ReportRow& row, const std::string& field) {
    std::optional<core::Currency> found;
    for (const auto& [name, value] : row)
        if (name == field) found = std::get<core::Currency>(db::convertForColumn(db::ColumnType::Currency, value, name));
    return found;
}

inline core::Currency amount(double value) { return core::Currency::fromDouble(value, core::Rounding::HalfToEven); }

}  // namespace printouts::testing
