#pragma once
// The fee of each role of a polling station, one record per tariff type (an election type name,
// the key). Special stations have no Segretario, so their file has one amount less.
#include "core/record_bytes.h"
#include "core/records/station_kind.h"

#include <string_view>

namespace core {

template <StationKind> struct StationFeeTariff;

template <>
struct StationFeeTariff<StationKind::Normal> : FixedRecord<44> {
    static constexpr std::string_view kFileName = "Tarseg.dat";
    static constexpr TextField tipo{0, 20};
    static constexpr CurrencyField presidente{20};
    static constexpr CurrencyField segretario{28};
    static constexpr CurrencyField scrutatore{36};  // each Scrutatore
    static_assert(endOf(scrutatore) == kSize);
};

template <>
struct StationFeeTariff<StationKind::Special> : FixedRecord<36> {
    static constexpr std::string_view kFileName = "TarSpec.dat";
    static constexpr TextField tipo{0, 20};
    static constexpr CurrencyField presidente{20};
    static constexpr CurrencyField scrutatore{28};
    static_assert(endOf(scrutatore) == kSize);
};

}  // namespace core
