/*
 * Writes the revised boxes of one employee back to the election's files as a single save. The
 * setters turn box texts into record fields, and the two storeRevisedFigures overloads apply them
 * to an employee record or to a record of period 4 or 5. saveRevisedEmployee reads the stored
 * record first, lays the boxes over it, carries the change in paid hours through the later
 * employees' counters, and goes on to the period files and the election's amounts. Any step that
 * fails returns a message before the commit is reached.
 */
#include "overtime/revision_save.h"

#include "core/blanks.h"
#include "core/number_readers.h"
#include "core/number_writers.h"
#include "core/numbered_file.h"
#include "core/records/employee_overtime_record.h"
#include "core/records/extra_period_record.h"
#include "core/records/overtime_control_record.h"
#include "core/record_file.h"
#include "core/save_journal.h"
#include "overtime/authorisation_files.h"
#include "overtime/hour_box.h"
#include "overtime/period_files.h"
#include "overtime/revision_search.h"

#include <algorithm>
#include <array>
#include <optional>
#include <system_error>
#include <tuple>

namespace overtime {
namespace {

using Employee = core::EmployeeOvertimeRecord;
using Extra = core::ExtraPeriodRecord;
using Control = core::OvertimeControlRecord;

// A box that does not hold whole hours leaves its field as stored.
template <class R>
void setHours(R& record, core::Int16Field field, const std::string& text) {
    if (const auto hours = readHourBox(text)) record.set(field, *hours);
}

// A figure box: its leading number, rounded; one beyond 16 bits leaves the field as stored.
template <class R>
void setFigure(R& record, core::Int16Field field, const std::string& text) {
    if (const auto value = core::toWholeNumber16(core::leadingNumber(text))) record.set(field, *value);
}

// An amount that does not read leaves its field as stored, as with the hours.
template <class R>
void setMoney(R& record, core::CurrencyField field, const std::string& text) {
    if (const auto amount = core::readCurrency(text)) record.set(field, *amount);
}

template <class R>
void setPeriod(R& record, const core::PeriodFields& f, const RevisedPeriod& p) {
    setHours(record, f.authorisedDay, p.authorised[0]);
    setHours(record, f.authorisedFn, p.authorised[1]);
    setHours(record, f.authorisedNf, p.authorised[2]);
    setHours(record, f.paidDay, p.paid[0]);
    setHours(record, f.paidFn, p.paid[1]);
    setHours(record, f.paidNf, p.paid[2]);
    setHours(record, f.paidTotal, p.paidTotal);
}

// What the employee record and the period records carry alike: the name, the totals over all
// periods, the category, the tariffs, the rates and the amounts.
template <class R>
void setEmployeeFigures(R& record, const RevisedEmployee& e) {
    // Name, category and level are set without a check, so an empty box overwrites the stored
    // text, unlike the figures and amounts.
    record.set(R::Nome, e.name);
    setFigure(record, R::TotAut, e.totAut);
    setFigure(record, R::EsegDf, e.esegDf);
    setFigure(record, R::EsegNof, e.esegNof);
    setFigure(record, R::EsegNef, e.esegNef);
    setFigure(record, R::TotEseg, e.totEseg);
    record.set(R::Categoria, core::trimLeadingBlanks(e.category));
    record.set(R::Livello, e.level);
    setMoney(record, R::CompDf, e.tariffs[0]);
    setMoney(record, R::CompNof, e.tariffs[1]);
    setMoney(record, R::CompNef, e.tariffs[2]);
    setMoney(record, R::Dovuto, e.dovuto);
    // The two arrays do not run in step: charges[2] and charges[5] are totals without a rate, so
    // charges[3] goes with rates[2] and charges[4] with rates[3].
    setMoney(record, R::CpStato, e.charges[0]);
    setMoney(record, R::AliCpStato, e.rates[0]);
    setMoney(record, R::Irap, e.charges[1]);
    setMoney(record, R::AliIrap, e.rates[1]);
    setMoney(record, R::TotaleSpesa, e.charges[2]);
    setMoney(record, R::CpDip, e.charges[3]);
    setMoney(record, R::AliCpDip, e.rates[2]);
    setMoney(record, R::FonCre, e.charges[4]);
    setMoney(record, R::AliFonCre, e.rates[3]);
    setMoney(record, R::TotaleContr, e.charges[5]);
}

// The hours-used counter lowered by `change`, when that stays within 16 bits.
std::optional<std::int16_t> lowered(std::int16_t hoursUsed, long change) {
    // The difference is taken as a long so that it cannot wrap before the range check: 32760
    // lowered by -10 is 32770 and is refused.
    const long moved = long{hoursUsed} - change;
    if (moved < -32768 || moved > 32767) return std::nullopt;
    return static_cast<std::int16_t>(moved);
}

}  // namespace

void storeRevisedFigures(Employee& record, const RevisedEmployee& revised) {
    setEmployeeFigures(record, revised);
    for (std::size_t p = 0; p < Employee::periods.size(); ++p) setPeriod(record, Employee::periods[p], revised.periods[p]);
}

// Periods count from 1 and the boxes from 0, so period 4 takes periods[3]. An index outside the
// boxes makes at() throw.
void storeRevisedFigures(Extra& record, const RevisedEmployee& revised, int period) {
    setEmployeeFigures(record, revised);
    setPeriod(record, Extra::period, revised.periods.at(static_cast<std::size_t>(period - 1)));
}

Message employeeNotStored(std::int16_t employee, const std::string& what) {
    return {core::notDoneBecause("Il dipendente n. " + std::to_string(employee) + " non \u00e8 stato memorizzato", what), "Errore"};
}

std::optional<Message> saveRevisedEmployee(core::FileNumbers& numbers, std::string_view type, std::string_view date,
                                           std::int16_t employee, const RevisedEmployee& revised) {
    const auto failed = [&](const std::string& what) { return employeeNotStored(employee, what); };
    // The files are opened by path below, so the numbers they may be open under are released
    // first.
    numbers.closeRange(kEmployeeFileNumber, kPentiumFileNumber);
    const auto election = electionOf(type, date);
    if (!election || !election->exists())
        return failed("Elezioni/" + std::string(type) + "/" + std::string(date) +
                      " (" + std::make_error_code(std::errc::no_such_file_or_directory).message() + ")");

    // Records are written in place, as one save: the employee, the counters after him, his
    // records of periods 4 and 5 and the election's amounts, stored together or not at all.
    core::SaveTransaction save;
    const auto cannotStore = [&](const core::RecordFile& file) { return failed(core::describeFailure(file)); };
    core::RecordFile employees = core::RecordFile::open(election->path(), employeeFileName(date), Employee::kSize);
    if (!employees.isOpen()) return cannotStore(employees);
    const std::int64_t count = employees.recordCount();
    // The number must name an existing record; this save never adds an employee.
    if (employee < 1 || employee > count)
        return failed(core::describeFailure(employees.path(), std::make_error_code(std::errc::invalid_argument)));

    Employee record;
    if (employees.read(employee, record) == core::ReadResult::Failed) return cannotStore(employees);
    // Has to be read before the boxes are laid over the record, because storeRevisedFigures
    // overwrites TotEseg.
    const std::int16_t storedPaid = record.get(Employee::TotEseg);
    storeRevisedFigures(record, revised);
    // The change of the paid hours moves this employee's counter and every later one.
    const long change = long{storedPaid} - record.get(Employee::TotEseg);
    // With 20 paid hours stored and 26 in the box, the change is -6, and lowering a counter of 50
    // by -6 raises it to 56.
    const auto hoursUsed = lowered(record.get(Employee::MoUtil), change);
    // When this employee's own counter would leave the 16-bit range, the change is dropped for the
    // later employees as well, and all the counters stay as they were.
    const long applied = hoursUsed ? change : 0;
    if (hoursUsed) record.set(Employee::MoUtil, *hoursUsed);
    if (!employees.write(employee, record)) return cannotStore(employees);
    // Only the counters are written, where they are.
    if (applied != 0 && !employees.editRecords(employee + 1, count, [&](std::int64_t, core::StagedSave::RecordEdit& other) {
            // Each later counter is checked by itself: one that would overflow keeps its value
            // while the others still move. Only the counter's own bytes are put back, so the rest
            // of those records is not touched.
            if (const auto moved = lowered(core::getInt16(other.bytes(), Employee::MoUtil.offset), applied)) {
                std::array<std::uint8_t, Employee::MoUtil.width> counter;
                core::putInt16(counter, 0, *moved);
                other.put(Employee::MoUtil.offset, counter);
            }
            return true;
        }))
        return cannotStore(employees);

    // Period 5 is stored only when period 4 is shown too; its flag alone is not enough.
    for (const auto& [shown, name, period] : {std::tuple{revised.period4, kQuartumFile, 4},
                                              std::tuple{revised.period4 && revised.period5, kPentiumFile, 5}}) {
        if (!shown) continue;
        core::RecordFile extras = core::RecordFile::open(election->path(), name, Extra::kSize);
        Extra extra;
        // Only ReadResult::Failed stops the save here. Any other result goes on to lay the boxes
        // over the record and write it under the employee's number.
        if (!extras.isOpen() || extras.read(employee, extra) == core::ReadResult::Failed) return cannotStore(extras);
        storeRevisedFigures(extra, revised, period);
        if (!extras.write(employee, extra)) return cannotStore(extras);
    }

    if (revised.electionAmounts) {
        core::RecordFile control = core::RecordFile::open(election->path(), kControlFile, Control::kSize);
        // The order must match that of electionAmounts, since the two are paired by index.
        const core::CurrencyField fields[4] = {Control::Irpef, Control::inail, Control::InailPrimo, Control::InailSecondo};
        // The amounts belong to the election, not to the employee, and are kept in record 1 of the
        // control file. A text that does not read back leaves its amount as stored.
        const bool written = control.isOpen() && core::patchRecord<Control>(control, 1, [&](Control& amounts) {
            for (std::size_t i = 0; i < 4; ++i)
                if (const auto amount = core::AmountFormat::readBack((*revised.electionAmounts)[i]))
                    amounts.set(fields[i], *amount);
        });
        if (!written) return cannotStore(control);
    }

    // Success is reported only after the commit. A failure at this point can concern any of the
    // files written above, so the transaction is asked which one it was.
    if (const std::error_code error = save.commit()) return failed(core::describeFailure(save.failedFile(), error));
    return std::nullopt;
}

}  // namespace overtime
