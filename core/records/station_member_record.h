#pragma once
// One member of a polling station ("Seggi" for normal, "Speciale" for special stations).
#include "core/records/member_layout.h"

namespace core {

struct StationMemberRecord : MemberLayout<216, 28> {
    static constexpr Int16Field NumComponenti{26};  // members of this station
    static_assert(endOf(NumComponenti) == TipoTariffa.offset);
};

}  // namespace core
