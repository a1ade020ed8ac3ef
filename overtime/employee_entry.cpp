/*
 * Turns the texts of one employee's form into the record to be stored. checkEmployeeEntry comes
 * first and gives the first refusal, if there is one; buildEmployeeRecord then reads the same
 * texts again with the same readers and refuses nothing itself. It therefore relies on the check,
 * because a box that does not read becomes a default value there. No state is kept between calls.
 */
#include "overtime/employee_entry.h"

#include "core/blanks.h"
#include "core/date.h"
#include "core/number_readers.h"
#include "core/number_writers.h"
#include "overtime/decree_dates.h"
#include "overtime/hour_box.h"

namespace overtime {
namespace {

using Record = core::EmployeeOvertimeRecord;

}  // namespace

std::string tariffShown(std::string_view text) { return core::AmountFormat::showText(text); }

std::string rateShown(std::string_view caption) {
    return core::formatNumberText(caption, core::NumberPattern::TwoDecimals);
}

std::string creditFundRateShown(std::string_view caption) {
    return core::formatNumberText(caption, core::NumberPattern::TwoDecimalsWithZero);
}

// Each caption is formatted as shown and the number is read back from that text, so what is stored
// is what the form displays. One caption that does not read discards all four rates.
std::optional<std::array<core::Currency, 4>> ratesStored(const std::array<std::string, 4>& captions) {
    std::array<core::Currency, 4> rates;
    for (std::size_t i = 0; i < rates.size(); ++i) {
        // The credit fund is shown with its own pattern, then rounded once more like the others.
        const std::string shown = i == 3 ? rateShown(creditFundRateShown(captions[i])) : rateShown(captions[i]);
        const auto rate = core::readCurrency(shown);
        if (!rate) return std::nullopt;
        rates[i] = *rate;
    }
    return rates;
}

bool namesNoOne(const EmployeeEntry& entry) { return core::trimBlanks(entry.name).empty(); }

std::optional<Message> checkEmployeeEntry(const EmployeeEntry& entry) {
    if (namesNoOne(entry)) return Message{"Inserire il nominativo", "Errore"};
    // A revision of the dates or a change of the number of employees empties the end boxes until
    // it is confirmed: a record saved meanwhile would keep no end dates.
    std::array<std::string, 6> dates;
    // Period p fills places 2p and 2p + 1: the second period (p = 1) goes to 2 and 3.
    // checkCalendar receives the dates in this order.
    for (std::size_t p = 0; p < entry.periods.size(); ++p) {
        dates[2 * p] = entry.periods[p].start;
        dates[2 * p + 1] = entry.periods[p].end;
    }
    if (const auto incomplete = checkCalendar(dates)) return incomplete->message;
    // Boxes are checked period by period, and the refusal is made from the text of the first one
    // that does not read.
    for (const PeriodEntry& period : entry.periods)
        for (const std::string* box : {&period.day, &period.fn, &period.nf})
            if (!readHourBox(*box)) return hourBoxRefusal(*box);
    // All three tariffs must read. A missing category and an unread tariff share one message,
    // since the same button supplies both.
    const bool tariffsRead = core::AmountFormat::readBack(entry.tariffs[0]) &&
                             core::AmountFormat::readBack(entry.tariffs[1]) &&
                             core::AmountFormat::readBack(entry.tariffs[2]);
    if (core::trimBlanks(entry.category).empty() || !tariffsRead)
        return Message{"Scegliere la categoria del dipendente con il pulsante Tariffe.", "Errore"};
    // Only whether the rates convert matters here; buildEmployeeRecord works them out again.
    if (!ratesStored(entry.rates))
        return Message{"Mancano i parametri per le ritenute previdenziali ed assistenziali per il calcolo",
                       "Attenzione!"};
    return std::nullopt;
}

// Expects an entry that passed checkEmployeeEntry. The starting record is fresh, so a field that
// is skipped below keeps its initial value.
core::EmployeeOvertimeRecord buildEmployeeRecord(const EmployeeEntry& entry, std::int16_t hoursUsed) {
    Record record;
    core::setWholeNumber16(record, Record::NDip, entry.employeeNumber);
    core::setWholeNumber16(record, Record::Dipendenti, entry.declaredCount);
    record.set(Record::Nome, entry.name);
    core::setWholeNumber16(record, Record::MonteOre, entry.monteOre);
    core::setWholeNumber16(record, Record::MoGlob, entry.moGlob);
    core::setWholeNumber16(record, Record::globo, entry.globo);
    record.set(Record::MoUtil, hoursUsed);
    for (std::size_t i = 0; i < entry.periods.size(); ++i) {
        const PeriodEntry& period = entry.periods[i];
        const core::PeriodFields& fields = Record::periods[i];
        record.set(fields.start, core::formatDateText(period.start));
        record.set(fields.end, core::formatDateText(period.end));
        // After the check these boxes are known to read, so 0 is stored only for an entry that was
        // not checked.
        record.set(fields.authorisedDay, readHourBox(period.day).value_or(0));
        record.set(fields.authorisedFn, readHourBox(period.fn).value_or(0));
        record.set(fields.authorisedNf, readHourBox(period.nf).value_or(0));
    }
    // The total is not among the checks. If its text gives no 16-bit whole number, the field is
    // left alone and the save goes on.
    if (const auto total = core::toWholeNumber16(core::leadingNumber(entry.totalAuthorised)))
        record.set(Record::TotAut, *total);
    record.set(Record::Categoria, core::trimLeadingBlanks(entry.category));
    record.set(Record::Livello, entry.level);
    // The order must match entry.tariffs, because the loop pairs the two by index.
    const core::CurrencyField tariffFields[] = {Record::CompDf, Record::CompNof, Record::CompNef};
    for (std::size_t i = 0; i < 3; ++i)
        record.set(tariffFields[i], core::AmountFormat::readBack(entry.tariffs[i]).value_or(core::Currency{}));
    // The four rates are stored together or not at all. Index 3 is the credit fund, as in
    // ratesStored.
    if (const auto rates = ratesStored(entry.rates)) {
        record.set(Record::AliCpStato, (*rates)[0]);
        record.set(Record::AliIrap, (*rates)[1]);
        record.set(Record::AliCpDip, (*rates)[2]);
        record.set(Record::AliFonCre, (*rates)[3]);
    }
    return record;
}

// A null pointer means there is no earlier record. Otherwise the figure is carried forward: a last
// record with 12 gives 12, one with -3 gives 0.
std::int16_t hoursUsedForNewRecord(const core::EmployeeOvertimeRecord* last) {
    if (!last) return 0;
    const std::int16_t used = last->get(Record::MoUtil);
    return used > 0 ? used : 0;
}

}  // namespace overtime
