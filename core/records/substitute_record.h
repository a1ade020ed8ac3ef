#pragma once
// The substitute of one member ("SosSeggi" for normal, "SosSpec" for special stations), linked to
// the member by station and by the member's record number in the member file of the same kind.
#include "core/records/member_layout.h"

namespace core {

struct SubstituteRecord : MemberLayout<218, 30> {
    static constexpr Int16Field RecCompo{26};  // record number of the member replaced
    static constexpr Int16Field Composto{28};  // members of the station
    static_assert(endOf(Composto) == TipoTariffa.offset);
};

}  // namespace core
