/*
 * Divides a member's fee between him and his substitute, and turns a split back into a percentage.
 * The percentage route ends in splitByAmount, so both routes share one range check, and the member
 * gets what is left rather than a rounded share of his own. Amounts out of range come back as
 * nothing instead of an exception.
 */
#include "stations/substitute_fee_split.h"

#include "core/number_writers.h"

namespace stations {

std::optional<FeeSplit> splitByAmount(core::Currency base, core::Currency substitute) {
    // Zero and the whole base are both allowed; a negative base refuses every amount.
    if (substitute > base || substitute < core::Currency{}) return std::nullopt;
    try {
        return FeeSplit{substitute, base - substitute};
    } catch (const core::CurrencyOverflow&) {
        return std::nullopt;
    }
}

std::optional<core::Currency> baseOf(core::Currency member, core::Currency substitute) {
    try {
        return member + substitute;
    } catch (const core::CurrencyOverflow&) {
        return std::nullopt;
    }
}

std::optional<FeeSplit> splitByPercent(core::Currency base, double percent) {
    try {
        // Rounding comes before the subtraction: 26.6667 percent of 150,00 is 40.00005, so 40,00
        // and 110,00.
        return splitByAmount(base, core::AmountFormat::round(base.toDouble() * percent / 100.0));
    } catch (const core::CurrencyOverflow&) {
        return std::nullopt;
    }
}

std::string percentShown(core::Currency base, core::Currency substitute) {
    if (base == core::Currency{}) return {};
    const auto percent = core::DecimalDigits::fromDouble(substitute.toDouble() * 100.0 / base.toDouble());
    if (!percent) return {};
    return percent->roundedTo(4, core::Rounding::HalfAwayFromZero).toString();
}

core::Message substituteAboveBaseMessage() {
    return {"L'importo del sostituto supera il compenso del componente", "Sostituto"};
}

core::Message negativeSubstituteMessage() { return {"L'importo del sostituto non pu\u00f2 essere negativo", "Sostituto"}; }

}  // namespace stations
