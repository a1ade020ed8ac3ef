#pragma once
// One payment document of an election ("Versum") or of its adjustment ("Versumc"); a document is
// known only by its record number.
#include "core/record_bytes.h"

namespace core {

struct VersumRecord : FixedRecord<95> {
    static constexpr TextField Mother{0, 10};      // payment kind code, e.g. "Coprdi"
    static constexpr TextField Son{10, 27};        // "Mandato di pagamento", "Mod. F24" or blank
    static constexpr TextField Percent{37, 6};     // the kind's rate as text, or blank
    static constexpr CurrencyField Importo{43};
    static constexpr Int32Field Numero{51};        // payment-order number, else 0
    static constexpr TextField Data{55, 8};        // "dd-mm-yy"
    static constexpr TextField Sonocosi{63, 32};   // copy clause, or blank
    static_assert(endOf(Sonocosi) == kSize);
};

}  // namespace core
