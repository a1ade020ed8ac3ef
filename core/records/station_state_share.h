#pragma once
// The State's share of each role's fee, one record per election type (the key). The normal file
// keeps a middle amount that no screen enters; writers carry it over as they find it.
#include "core/record_bytes.h"
#include "core/records/station_kind.h"

#include <string_view>

namespace core {

template <StationKind> struct StationStateShare;

template <>
struct StationStateShare<StationKind::Normal> : FixedRecord<44> {
    static constexpr std::string_view kFileName = "Tarmag.dat";
    static constexpr TextField tipo{0, 20};
    static constexpr CurrencyField presidenti{20};
    static constexpr CurrencyField unusedShare{28};
    static constexpr CurrencyField segretariScrutatori{36};  // the Segretario and each Scrutatore
    static_assert(endOf(segretariScrutatori) == kSize);
};

template <>
struct StationStateShare<StationKind::Special> : FixedRecord<36> {
    static constexpr std::string_view kFileName = "Tarmagsp.dat";
    static constexpr TextField tipo{0, 20};
    static constexpr CurrencyField presidenti{20};
    static constexpr CurrencyField segretariScrutatori{28};  // each Scrutatore
    static_assert(endOf(segretariScrutatori) == kSize);
};

}  // namespace core
