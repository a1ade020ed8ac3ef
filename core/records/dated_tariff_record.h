#pragma once
// One row of a tariff set with the date it applies from ("PmDipc.dat", 32 records per date).
#include "core/record_bytes.h"

namespace core {

struct DatedTariffRecord : FixedRecord<49> {
    static constexpr TextField Categoria{0, 15};   // the row's caption, leading blanks kept
    static constexpr TextField Decorrenza{15, 10};  // effective date
    static constexpr CurrencyField Day{25};         // hourly tariffs by kind of hour
    static constexpr CurrencyField Fn{33};
    static constexpr CurrencyField Nf{41};
    static_assert(endOf(Nf) == kSize);
};

}  // namespace core
