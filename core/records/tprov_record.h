#pragma once
// Record 1 of "Tprov": the amount wholly charged to the Province and the increase of the
// presidents' reimbursement, which stays outside the statement total.
#include "core/record_bytes.h"

#include <array>

namespace core {

struct TprovRecord : FixedRecord<16> {
    static constexpr CurrencyField TotProv{0};
    static constexpr CurrencyField MagMis{8};  // "Maggiorazione"
    static_assert(endOf(MagMis) == kSize);
    static constexpr std::array fieldNames{named("TotProv", TotProv), named("MagMis", MagMis)};
};

}  // namespace core
