/*
 * Converts the tariff set marker between its enum and its stored text, ignoring the blanks that
 * pad the field when reading.
 */
#include "core/records/employee_tariff_table.h"

#include "core/blanks.h"

namespace core {

std::string_view tariffSetMarkerText(TariffSetMarker marker) {
    switch (marker) {
        case TariffSetMarker::New: return "/";
        case TariffSetMarker::Old: return "\\";
        case TariffSetMarker::None: break;
    }
    return "";
}

TariffSetMarker tariffSetMarkerFrom(std::string_view stored) {
    stored = trimBlanks(stored);
    if (stored == "/") return TariffSetMarker::New;
    if (stored == "\\") return TariffSetMarker::Old;
    return TariffSetMarker::None;
}

void EmployeeTariffTable::setMarker(std::string_view text) {
    // Marker widths differ by row, so the text is written through each row's own field.
    for (const auto& row : rows) set(row.marker, text);
}

}  // namespace core
