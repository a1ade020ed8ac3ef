#pragma once
// The four contribution rates on overtime pay, in percent: record 1 of "Conprev.dat".
#include "core/record_bytes.h"

namespace core {

struct ContributionRates : FixedRecord<32> {
    static constexpr CurrencyField ContrPrev{0};  // employer pension contribution
    static constexpr CurrencyField IrapEnte{8};   // IRAP charged to the institution
    static constexpr CurrencyField ContrDip{16};  // employee pension contribution
    static constexpr CurrencyField foncred{24};   // employee credit fund
};
static_assert(endOf(ContributionRates::foncred) == ContributionRates::kSize);

}  // namespace core
