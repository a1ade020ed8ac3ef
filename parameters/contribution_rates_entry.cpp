#include "parameters/contribution_rates_entry.h"

#include "core/number_readers.h"
#include "core/number_writers.h"

namespace parameters {

RatesEntry ratesFromPage(const RateTexts& texts) {
    core::ContributionRates rates;
    for (std::size_t i = 0; i < kRateBoxes.size(); ++i) {
        const std::optional<core::Currency> rate = core::readCurrency(texts[i]);
        if (!rate) return {std::nullopt, i};
        rates.set(kRateBoxes[i].field, *rate);
    }
    return {rates, std::nullopt};
}

RateTexts pageFromRates(const core::ContributionRates& rates) {
    RateTexts texts;
    for (std::size_t i = 0; i < kRateBoxes.size(); ++i) texts[i] = core::formatPlainNumber(rates.get(kRateBoxes[i].field));
    return texts;
}

std::string badRateMessage(std::size_t bad) {
    return "L'aliquota \"" + std::string(kRateBoxes.at(bad).caption) +
           "\" non è un numero valido. Correggerla prima di salvare.";
}

}  // namespace parameters
