#pragma once
// The four contribution totals a search shows: sums over the employees' overtime records, or, in
// the adjustment mode, over the adjustment records, with the rates of the last record read.
#include "core/currency.h"
#include "core/record_file.h"
#include "payments/payment_files.h"

#include <array>
#include <optional>
#include <string>

namespace payments {

// In the order of the kinds: employee pension contribution (CpDip), employee credit fund (FonCre),
// employer pension contribution (CpStato), IRAP (Irap).
struct ContributionTotals {
    std::array<core::Currency, 4> sums{};
    // The rates AliCpDip, AliFonCre, AliCpStato, AliIrap of the last record read; nothing when no
    // record was read.
    std::optional<std::array<core::Currency, 4>> rates;
};

// Records 1 to `Dipendenti` of record 1, no further than the last whole record of the file.
// Nothing, with `failure` naming the file and why (core::describeFailure), when the file cannot be
// opened or read, or its amounts run beyond what an amount can hold (a damaged file).
std::optional<ContributionTotals> sumEmployeeContributions(core::RecordFile& employees, std::string& failure);
// Every whole record of "Congs.tvd"; the rates are 0 when the file holds none. Nothing, with
// `failure` set, as above.
std::optional<ContributionTotals> sumAdjustmentContributions(core::RecordFile& adjustments, std::string& failure);

// The rate as its label shows it: "%8,85" for the election, the bare "8,85" for the adjustment.
std::string rateCaption(PaymentMode mode, core::Currency rate);

}  // namespace payments
