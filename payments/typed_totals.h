#pragma once
// The typed IRPEF, INAIL and INPS totals and the INAIL and INPS dates, in record 1 of the totals
// file of the mode (payment_files.h). Each write reads the record afresh and changes only its own
// fields, so what other forms keep in the same record survives.
#include "core/currency.h"
#include "core/record_file.h"
#include "payments/payment_files.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace payments {

// IRPEF, INAIL, INPS; zeros while the file holds no record. A record held only in part is none to a
// printout; the form that types the totals shows those the part holds whole (`toEdit`), and one it
// lacks is none: shown empty, never taken for 0.
using TypedTotals = std::array<std::optional<core::Currency>, 3>;
// Nothing when the file cannot be read.
std::optional<TypedTotals> readTypedTotals(core::RecordFile& file, PaymentMode mode, bool toEdit = false);

// A total as its box shows it ("##,##0.00"); empty for one the record lacks.
std::string shownTotal(const std::optional<core::Currency>& total);

// Stores the three totals. False, with nothing written, when record 1 cannot be read or written.
bool storeTypedTotals(core::RecordFile& file, PaymentMode mode, const std::array<core::Currency, 3>& totals);

enum class PaymentDate { InailDue, InpsF24 };

// The date as stored, its 8 characters; empty while it was never stored. Nothing when the record
// cannot be read.
std::optional<std::string> readPaymentDate(core::RecordFile& file, PaymentMode mode, PaymentDate which);

// Stores the date, blank-padded or cut to 8 characters. False when nothing could be written.
bool storePaymentDate(core::RecordFile& file, PaymentMode mode, PaymentDate which, std::string_view date);

}  // namespace payments
