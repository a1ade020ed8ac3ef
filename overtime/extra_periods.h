#pragma once
// Which of the extra periods 4 and 5 an election has, as the two pool maintenance forms decide it
// from the election type and the year of its date. The two forms differ: only the date change
// gives "Referendum" a period 4.
#include <array>
#include <string_view>

namespace overtime {

// The eleven election types in the order the deletion and date-change forms offer them.
inline constexpr std::array<std::string_view, 11> kPoolsMaintenanceTypes = {
    "Europee",   "Europee_Comunali",     "Provinciali",        "Comunali",            "Referendum",         "Politiche",
    "Regionali", "Provinciali_Comunali", "Politiche_Comunali", "Politiche_Regionali", "Referendum_Comunali",
};

struct ExtraPeriods {
    bool fourth = false;
    bool fifth = false;
    bool operator==(const ExtraPeriods&) const = default;
};

// Whether an election of that date can have periods 4 and 5 at all: none from 2014 on.
bool yearHasExtraPeriods(std::string_view date);

// The type as the combo box holds it (compared exactly), the date as the date box holds it.
ExtraPeriods deletionExtraPeriods(std::string_view type, std::string_view date);
ExtraPeriods dateChangeExtraPeriods(std::string_view type, std::string_view date);

}  // namespace overtime
