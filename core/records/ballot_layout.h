#pragma once
// The ballot-round member files hold the first-round records with one text field inserted right
// after the numbers: the ballot date, 30 characters for normal stations and 8 for special ones.
// Every later field keeps its meaning and moves by the width of the date.
#include "core/records/station_member_record.h"
#include "core/records/substitute_record.h"

#include <cstddef>

namespace core {

template <std::size_t DateWidth>
struct BallotMemberLayout
    : MemberLayout<StationMemberRecord::kSize + DateWidth, StationMemberRecord::TipoTariffa.offset + DateWidth> {
    static constexpr Int16Field NumComponenti = StationMemberRecord::NumComponenti;
    static constexpr TextField dataBallottaggio{endOf(NumComponenti), DateWidth};
    static_assert(endOf(dataBallottaggio) == BallotMemberLayout::TipoTariffa.offset);
};

template <std::size_t DateWidth>
struct BallotSubstituteLayout
    : MemberLayout<SubstituteRecord::kSize + DateWidth, SubstituteRecord::TipoTariffa.offset + DateWidth> {
    static constexpr Int16Field RecCompo = SubstituteRecord::RecCompo;  // record number in the ballot member file
    static constexpr Int16Field Composto = SubstituteRecord::Composto;
    static constexpr TextField dataBallottaggio{endOf(Composto), DateWidth};
    static_assert(endOf(dataBallottaggio) == BallotSubstituteLayout::TipoTariffa.offset);
};

}  // namespace core
