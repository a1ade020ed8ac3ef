#pragma once
// Record 1 of "DivSt": the State's and the other share of the printed matter, as typed when the
// automatic split is not used.
#include "core/record_bytes.h"

#include <array>

namespace core {

struct DivStRecord : FixedRecord<16> {
    static constexpr CurrencyField TotStato{0};
    static constexpr CurrencyField TotComune{8};  // the Commune's share, the Region's for "Politiche_Regionali"
    static_assert(endOf(TotComune) == kSize);
    static constexpr std::array fieldNames{named("TotStato", TotStato), named("TotComune", TotComune)};
};

}  // namespace core
