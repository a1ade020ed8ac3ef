#pragma once
// The election types of the station forms' type lists, in the order these forms offer them.
#include <array>
#include <string_view>

namespace stations {

inline constexpr std::array<std::string_view, 11> kStationElectionTypes = {
    "Europee",   "Europee_Comunali",     "Provinciali",        "Comunali",            "Referendum",          "Politiche",
    "Regionali", "Provinciali_Comunali", "Politiche_Comunali", "Politiche_Regionali", "Referendum_Comunali",
};

// The one type that has no State share.
inline constexpr std::string_view kReferendum = "Referendum";

}  // namespace stations
