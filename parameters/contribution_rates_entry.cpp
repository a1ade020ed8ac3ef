/*
 * Turns the four texts of the contributions page into a rates record and back. Both directions
 * walk kRateBoxes, so one index means the same box in the texts, in RatesEntry::bad and in
 * badRateMessage. The first box that fails ends the reading, and the rates set before it are
 * dropped.
 */
#include "parameters/contribution_rates_entry.h"

#include "core/number_readers.h"
#include "core/number_writers.h"

namespace parameters {

RatesEntry ratesFromPage(const RateTexts& texts) {
    core::ContributionRates rates;
    for (std::size_t i = 0; i < kRateBoxes.size(); ++i) {
        const std::optional<core::Currency> rate = core::readCurrency(texts[i]);
        if (!rate) return {std::nullopt, i, RatesEntry::Fault::NotANumber};
        // Raw values are compared: 100 is 1000000 and passes, while "100,0001" is 1000001 and does
        // not.
        if (*rate > core::Currency::fromRaw(kHighestRate * core::Currency::kScale))
            return {std::nullopt, i, RatesEntry::Fault::AboveHundred};
        // Zero is allowed, and so is "-0".
        if (*rate < core::Currency{}) return {std::nullopt, i, RatesEntry::Fault::Negative};
        rates.set(kRateBoxes[i].field, *rate);
    }
    return {rates, std::nullopt};
}

RateTexts pageFromRates(const core::ContributionRates& rates) {
    RateTexts texts;
    for (std::size_t i = 0; i < kRateBoxes.size(); ++i) texts[i] = core::formatPlainNumber(rates.get(kRateBoxes[i].field));
    return texts;
}

std::string badRateMessage(std::size_t bad, RatesEntry::Fault fault) {
    // at() throws std::out_of_range for an index beyond the boxes.
    const std::string rate = "L'aliquota \"" + std::string(kRateBoxes.at(bad).caption) + "\"";
    if (fault == RatesEntry::Fault::AboveHundred) return rate + " supera il 100%. Correggerla prima di salvare.";
    if (fault == RatesEntry::Fault::Negative) return rate + " è negativa. Correggerla prima di salvare.";
    return rate + " non è un numero valido. Correggerla prima di salvare.";
}

}  // namespace parameters
