#pragma once
// A substitute is paid out of the fee of the member he replaces: the member's fee before the
// substitute (the base) is split between the two, so that both fees add up to it again.
#include "core/currency.h"
#include "core/message.h"

#include <optional>
#include <string>
#include <string_view>

namespace stations {

struct FeeSplit {
    core::Currency substitute;
    core::Currency member;
};

// The substitute paid `substitute`, the member the rest; nothing when the substitute would get
// more than the base, or less than nothing.
std::optional<FeeSplit> splitByAmount(core::Currency base, core::Currency substitute);
// The substitute paid `percent` of the base, to the cent.
std::optional<FeeSplit> splitByPercent(core::Currency base, double percent);

// The percentage of the base a substitute's fee stands at, written as the percentage box reads it
// (a point before at most four decimals), so that leaving the box again gives the same split;
// empty when the base is zero.
std::string percentShown(core::Currency base, core::Currency substitute);

// The base of a member whose fee and substitute's fee are as given; nothing beyond the range of
// amounts.
std::optional<core::Currency> baseOf(core::Currency member, core::Currency substitute);

// Why a split was refused: the substitute above the base, or below zero.
core::Message substituteAboveBaseMessage();
core::Message negativeSubstituteMessage();

}  // namespace stations
