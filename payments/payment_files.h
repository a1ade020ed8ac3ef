#pragma once
// Which files of an election the payments form works on. The election's own payments and the
// payments of its overtime adjustment keep the same kinds of records in parallel files; every
// operation of the form asks here, with the mode it runs in, and nowhere else.
#include "core/record_bytes.h"

#include <cstddef>
#include <span>
#include <string_view>

namespace payments {

enum class PaymentMode {
    Normal,      // the election's documents and typed totals
    Adjustment,  // the documents and typed totals of the overtime adjustment
};

// The payment documents: "Versum.tvd" or "Versumc.tvd".
std::string_view documentsFile(PaymentMode mode);

// The copy a deletion writes before it takes the place of the documents file.
inline constexpr std::string_view kDeletionCopyFile = "Reversum.tvd";

// The overtime adjustment per employee; the adjustment mode sums it.
inline constexpr std::string_view kAdjustmentFile = "Congs.tvd";

// Where the typed IRPEF, INAIL and INPS totals and the INAIL and INPS dates are kept: record 1 of
// "Meirin.tvd" (the election's control record) or of "Meirinc.tvd" (the adjustment's totals).
// IRPEF, the INAIL date and INAIL stand at the same places in both; INPS and its date do not.
struct TotalsRecordLayout {
    std::string_view file;
    std::size_t recordLength;
    core::CurrencyField irpef;
    core::TextField inailDate;
    core::CurrencyField inail;
    core::CurrencyField inps;
    core::TextField inpsDate;
    std::span<const core::FieldName> fields;  // every field, for a record cut short
};
const TotalsRecordLayout& totalsRecord(PaymentMode mode);

}  // namespace payments
