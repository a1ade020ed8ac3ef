#pragma once
// Between the contributions page and "Conprev.dat": the four rates shown as plain numbers and
// read back as typed, up to four decimals (they are percentages, not money, so no two-decimal
// pattern comes in between).
#include "core/records/contribution_rates.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace parameters {

struct RateBox {
    core::CurrencyField field;
    std::string_view box;      // the page's text box
    std::string_view caption;  // the caption beside it
};

// In stored order.
inline constexpr std::array<RateBox, 4> kRateBoxes{{
    {core::ContributionRates::ContrPrev, "txtContrPrev", "Contributo previdenziale a carico Ente"},
    {core::ContributionRates::IrapEnte, "txtIrapEnte", "IRAP a carico Ente"},
    {core::ContributionRates::ContrDip, "txtContrDip", "Contributo Previdenziale a carico Dipendenti"},
    {core::ContributionRates::foncred, "txtFonCre", "Contributo Fondo Credito a carico Dipendenti"},
}};

using RateTexts = std::array<std::string, kRateBoxes.size()>;

// A rate is a percentage: below 0 or above 100 it can only be a typing slip.
inline constexpr long long kHighestRate = 100;

struct RatesEntry {
    enum class Fault { NotANumber, AboveHundred, Negative };
    std::optional<core::ContributionRates> rates;  // complete, or nothing at all
    std::optional<std::size_t> bad;                // index of the first box that cannot be stored
    Fault fault = Fault::NotANumber;
};

RatesEntry ratesFromPage(const RateTexts& texts);
// "23,8", "9", "1,65": decimal comma, no grouping, no trailing zeros.
RateTexts pageFromRates(const core::ContributionRates& rates);

std::string badRateMessage(std::size_t bad, RatesEntry::Fault fault = RatesEntry::Fault::NotANumber);

}  // namespace parameters
