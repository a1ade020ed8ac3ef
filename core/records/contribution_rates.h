#pragma once
// The four contribution rates on overtime pay, in percent: record 1 of "Conprev.dat".
#include "core/record_bytes.h"

#include <array>

namespace core {

struct ContributionRates : FixedRecord<32> {
    static constexpr CurrencyField ContrPrev{0};  // employer pension contribution
    static constexpr CurrencyField IrapEnte{8};   // IRAP charged to the institution
    static constexpr CurrencyField ContrDip{16};  // employee pension contribution
    static constexpr CurrencyField foncred{24};   // employee credit fund

    static constexpr std::array fieldNames{named("ContrPrev", ContrPrev), named("IrapEnte", IrapEnte),
                                           named("ContrDip", ContrDip), named("foncred", foncred)};
};
static_assert(endOf(ContributionRates::foncred) == ContributionRates::kSize);
static_assert(fieldsCoverRecord(ContributionRates::fieldNames, ContributionRates::kSize));

}  // namespace core
