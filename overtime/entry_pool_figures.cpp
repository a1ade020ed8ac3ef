/*
 * Works out the form's hour figures from text to text: box contents are read with leadingNumber,
 * put through HourPoolRules or simple sums, and formatted for display. Nothing is kept between
 * calls, so the caller passes in the current texts and shows the result. The results feed one
 * another: the count gives the monthly hours, these give the period pools, the pools add up to the
 * global pool, and the hours used are set against it.
 */
#include "overtime/entry_pool_figures.h"

#include "core/hour_pool_rules.h"
#include "core/number_readers.h"
#include "core/number_writers.h"

namespace overtime {
namespace {

using core::formatNumber;
using core::formatPlainNumber;
using core::leadingNumber;
using core::NumberPattern;

}  // namespace

std::string monteOreText(std::string_view declaredCount) {
    return std::to_string(core::HourPoolRules::monteOre(leadingNumber(declaredCount)));
}

std::string moGlobText(std::string_view declaredCount, std::string_view monteOre) {
    return formatPlainNumber(core::HourPoolRules::monthlyPool(leadingNumber(declaredCount), leadingNumber(monteOre)));
}

PeriodPoolTexts entryPeriodTexts(std::string_view start, std::string_view end, std::string_view monteOre,
                                 std::string_view declaredCount) {
    // The entry form uses two hours a day for its periods whatever the election year.
    const core::PoolOptions options = core::HourPoolRules::options(core::PoolForm::Entry, 1, 0);
    const core::PeriodFigures figures = core::HourPoolRules::periodFigures(
        start, end, leadingNumber(monteOre), leadingNumber(declaredCount), options);
    // An excluded period returns fixed texts without passing through the number pattern, and its
    // empty maximum is no figure to show.
    if (figures.excluded) return {true, "", "0", "0"};
    return {false, formatNumber(figures.individualMaximum, NumberPattern::WholeOrBlank),
            formatNumber(figures.pool, NumberPattern::WholeOrBlank),
            formatNumber(static_cast<double>(figures.averageLimit), NumberPattern::WholeOrBlank)};
}

std::string globoAfterPeriod(int period, std::string_view globo, std::string_view poolLabel) {
    // Period 1 starts the sum afresh, so a recomputation has to run in the order 1, 2, 3. Pools of
    // 240 and 40 give 240 and then 280; running period 2 once more by itself would add its 40
    // again.
    const double sum = period == 1 ? leadingNumber(poolLabel) : leadingNumber(globo) + leadingNumber(poolLabel);
    return formatNumber(sum, NumberPattern::WholeOrBlank);
}

std::string hoursUsedText(std::optional<long> storedHours) {
    // A stored zero is still a figure and is formatted; only the absence of stored hours gives an
    // empty text.
    return storedHours ? formatPlainNumber(static_cast<double>(*storedHours)) : std::string();
}

std::string residueText(int period, std::string_view poolLabel, std::string_view usedLabel) {
    const double residue = core::HourPoolRules::residue(leadingNumber(poolLabel), leadingNumber(usedLabel));
    return period == 1 ? formatNumber(residue, NumberPattern::WholeOrBlank) : formatPlainNumber(residue);
}

std::string remainingText(std::string_view globo, std::string_view hoursUsed) {
    // Not held at zero: 300 hours used of 280 leave -20.
    return formatPlainNumber(leadingNumber(globo) - leadingNumber(hoursUsed));
}

std::optional<Message> hoursUsedWarning(std::string_view globo, std::string_view hoursUsed) {
    // Using the pool up exactly brings no warning: 280 of 280 passes, 281 does not. The message is
    // a notice, and its own text says the data are stored all the same.
    if (leadingNumber(hoursUsed) <= leadingNumber(globo)) return std::nullopt;
    return Message{"E' Stato superato il monte ore! I dati verranno comunque inseriti e memorizzati. Dopo aver Finito "
                   "di inserire i dati lanciare una stampa dal menu principale 'File'>'Stampa'>Compenso "
                   "straordinario. Aprite poi la finestra dal menu principale 'Straordinario' > 'Modifica' per le "
                   "rettifiche.",
                   "Attenzione!"};
}

}  // namespace overtime
