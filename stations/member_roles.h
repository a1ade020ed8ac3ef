#pragma once
// The role of a member from its number within the station: a normal station has a Presidente,
// a Segretario and Scrutatori, a special station a Presidente and Scrutatori.
#include "core/records/station_kind.h"

#include <optional>
#include <string_view>

namespace stations {

inline constexpr std::string_view kPresidente = "Presidente";
inline constexpr std::string_view kSegretario = "Segretario";
inline constexpr std::string_view kScrutatore = "Scrutatore";

// Nothing for a number below 1 (an emptied member number leaves the role as it was).
std::optional<std::string_view> roleForMember(core::StationKind kind, double memberNumber);

}  // namespace stations
