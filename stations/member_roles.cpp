/*
 * Picks the role by testing the number in order, so 1 and a normal station's 2 are settled before
 * Scrutatore.
 */
#include "stations/member_roles.h"

namespace stations {

std::optional<std::string_view> roleForMember(core::StationKind kind, double memberNumber) {
    if (memberNumber == 1) return kPresidente;
    if (kind == core::StationKind::Normal && memberNumber == 2) return kSegretario;
    if (memberNumber > (kind == core::StationKind::Normal ? 2 : 1)) return kScrutatore;
    return std::nullopt;
}

}  // namespace stations
