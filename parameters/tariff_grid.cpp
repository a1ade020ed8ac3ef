/*
 * Builds the name of a tariff box from its row's prefix and the hour kind's ending, and words the
 * kinds for messages.
 */
#include "parameters/tariff_grid.h"

namespace parameters {

std::string_view hourKindSuffix(HourKind kind) {
    switch (kind) {
        case HourKind::Day: return "Day";
        case HourKind::Fn: return "Fn";
        case HourKind::Nf: return "Nf";
    }
    return "";
}

std::string_view hourKindDescription(HourKind kind) {
    switch (kind) {
        case HourKind::Day: return "feriale diurno";
        case HourKind::Fn: return "notturno o festivo";
        case HourKind::Nf: return "notturno festivo";
    }
    return "";
}

// For row 2 and Nf, "txtD3a" and "Nf" give "txtD3aNf". A row past the table makes at() throw.
std::string tariffBoxName(std::size_t row, HourKind kind) {
    return std::string(kTariffGridRows.at(row).boxPrefix) + std::string(hourKindSuffix(kind));
}

}  // namespace parameters
