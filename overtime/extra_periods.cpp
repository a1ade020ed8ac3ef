/*
 * Decides from an election's type and year whether it has periods 4 and 5. Both decisions ask
 * yearHasExtraPeriods first, so from the limit year on the type no longer matters.
 */
#include "overtime/extra_periods.h"

#include "core/hour_pool_rules.h"

namespace overtime {
namespace {

// From this election year no election has periods 4 and 5.
constexpr int kYearWithoutExtraPeriods = 14;

bool isOneOf(std::string_view type, std::initializer_list<std::string_view> types) {
    for (std::string_view t : types)
        if (type == t) return true;
    return false;
}

}  // namespace

bool yearHasExtraPeriods(std::string_view date) {
    // The year is compared in two digits: 13 still allows the extra periods, 14 does not.
    return core::HourPoolRules::electionYear(date) < kYearWithoutExtraPeriods;
}

ExtraPeriods deletionExtraPeriods(std::string_view type, std::string_view date) {
    if (!yearHasExtraPeriods(date)) return {};
    // The underscore stands for every joined type, so "Referendum_Comunali" has a period 4 here
    // although "Referendum" alone has none.
    return {isOneOf(type, {"Europee", "Comunali", "Regionali", "Provinciali"}) || type.find('_') != type.npos,
            isOneOf(type, {"Politiche_Regionali", "Europee_Comunali"})};
}

ExtraPeriods dateChangeExtraPeriods(std::string_view type, std::string_view date) {
    if (!yearHasExtraPeriods(date)) return {};
    return {isOneOf(type, {"Referendum", "Europee", "Comunali", "Regionali", "Provinciali"}) ||
                type.find('_') != type.npos,
            type.find("Politiche_Regionali") != type.npos || type.find("Europee_Comunali") != type.npos};
}

}  // namespace overtime
