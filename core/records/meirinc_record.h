#pragma once
// Record 1 of "Meirinc": the totals typed for an election's adjustment. The first three fields
// sit where the election's control record keeps its own IRPEF, INAIL date and INAIL.
#include "core/record_bytes.h"

#include <array>

namespace core {

struct MeirincRecord : FixedRecord<40> {
    static constexpr CurrencyField Irpef{0};
    static constexpr TextField datainail{8, 8};
    static constexpr CurrencyField inail{16};
    static constexpr CurrencyField inps{24};
    static constexpr TextField datainps{32, 8};
    static_assert(endOf(datainps) == kSize);
    static constexpr std::array fieldNames{named("Irpef", Irpef), named("datainail", datainail), named("inail", inail),
                                           named("inps", inps), named("datainps", datainps)};
};

}  // namespace core
