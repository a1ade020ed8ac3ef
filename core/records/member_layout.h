#pragma once
// What every record of a polling-station member or substitute has in common: a head with the
// election and the station, the kind's own numbers (and, in the ballot round, the ballot date),
// then the same tail of person and fee starting at TailAt.
#include "core/record_bytes.h"

#include <cstddef>

namespace core {

template <std::size_t N, std::size_t TailAt>
struct MemberLayout : FixedRecord<N> {
    static constexpr TextField Elezione{0, 14};     // election type, cut to 14 characters
    static constexpr TextField Data{14, 8};         // election date "dd-mm-yy"
    static constexpr Int16Field Seggio{22};         // number of stations of the election
    static constexpr Int16Field SonoSeggio{24};     // station number

    static constexpr TextField TipoTariffa{TailAt, 30};  // key of the station fee tariff
    static constexpr Int16Field CompoNum{TailAt + 30};   // number within the station
    static constexpr TextField Cognome{TailAt + 32, 30};
    static constexpr TextField Nome{TailAt + 62, 30};
    static constexpr TextField Indirizzo{TailAt + 92, 60};
    static constexpr TextField Qualifica{TailAt + 152, 10};     // "Presidente", "Segretario", "Scrutatore"
    static constexpr TextField Partecipazione{TailAt + 162, 2};  // "SI" or "NO"
    static constexpr TextField CodiceFiscale{TailAt + 164, 16};
    static constexpr CurrencyField onorario{TailAt + 180};       // fee
    static_assert(endOf(onorario) == N);
};

}  // namespace core
