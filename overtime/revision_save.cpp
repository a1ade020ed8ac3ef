#include "overtime/revision_save.h"

#include "core/blanks.h"
#include "core/number_readers.h"
#include "core/number_writers.h"
#include "core/numbered_file.h"
#include "core/records/employee_overtime_record.h"
#include "core/records/extra_period_record.h"
#include "core/records/overtime_control_record.h"
#include "core/record_file.h"
#include "core/rewrite_and_swap.h"
#include "overtime/authorisation_files.h"
#include "overtime/hour_box.h"
#include "overtime/period_files.h"
#include "overtime/revision_search.h"

#include <span>
#include <system_error>
#include <vector>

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

// The counter moved by `change` when it stays within 16 bits; whether it moved.
bool lowerHoursUsed(Employee& record, long change) {
    const long moved = long{record.get(Employee::MoUtil)} - change;
    if (moved < -32768 || moved > 32767) return false;
    record.set(Employee::MoUtil, static_cast<std::int16_t>(moved));
    return true;
}

template <class R>
R recordAt(const core::RewriteAndSwap& rewrite, std::size_t target, std::int64_t n) {
    return recordOf<R>(rewrite.record(target, static_cast<std::size_t>(n)));
}

// Record n back into the target's new content, records written in order. The part-record a file
// ends with keeps its length unless the save needs it whole (the record stored, or records written
// after it): a save adds no record the file did not count, and leaves its last bytes as they were.
void writeBack(core::RewriteAndSwap& rewrite, std::size_t target, std::int64_t n, std::span<const std::uint8_t> record,
               bool whole) {
    if (!whole && n == static_cast<std::int64_t>(rewrite.recordCount(target))) rewrite.writeTorn(target, record);
    else rewrite.write(target, record);
}

}  // namespace

Message employeeNotStored(std::int16_t employee, const std::string& what) {
    return {"Il dipendente n. " + std::to_string(employee) + " non \u00e8 stato memorizzato: " + what, "Errore"};
}

std::optional<Message> saveRevisedEmployee(core::FileNumbers& numbers, std::string_view type, std::string_view date,
                                           std::int16_t employee, const RevisedEmployee& revised) {
    const auto failed = [&](const std::string& what) { return employeeNotStored(employee, what); };
    numbers.closeRange(kEmployeeFileNumber, kPentiumFileNumber);
    const auto election = electionOf(type, date);
    if (!election || !election->exists())
        return failed("Elezioni/" + std::string(type) + "/" + std::string(date) +
                      " (" + std::make_error_code(std::errc::no_such_file_or_directory).message() + ")");

    std::vector<core::SwapTarget> targets{
        {election->path(), employeeFileName(date), "Reverse.tvd", Employee::kSize}};
    std::optional<std::size_t> quartum, pentium, control;
    if (revised.period4) {
        quartum = targets.size();
        targets.push_back({election->path(), kQuartumFile, "RQuartum.tvd", Extra::kSize});
        if (revised.period5) {
            pentium = targets.size();
            targets.push_back({election->path(), kPentiumFile, "RPentium.tvd", Extra::kSize});
        }
    }
    if (revised.electionAmounts) {
        control = targets.size();
        targets.push_back({election->path(), kControlFile, "RevMeirin.tvd", Control::kSize});
    }
    core::RewriteAndSwap rewrite(std::move(targets));
    const auto swapFailure = [&] { return failed(core::describeFailure(rewrite.failedFile(), rewrite.error())); };
    if (rewrite.error()) return swapFailure();

    // The employees are the rounded count; a shorter part-record after them is carried over as it is.
    const std::int64_t count = core::roundedRecordCount(rewrite.originalLength(0), Employee::kSize);
    const std::int64_t lastRecord = static_cast<std::int64_t>(rewrite.recordCount(0));
    if (employee < 1 || employee > count)
        return failed(core::describeFailure(election->path() / employeeFileName(date),
                                            std::make_error_code(std::errc::invalid_argument)));

    // The change of the paid hours moves this employee's counter and every later one.
    Employee record = recordAt<Employee>(rewrite, 0, employee);
    const std::int16_t storedPaid = record.get(Employee::TotEseg);
    setEmployeeFigures(record, revised);
    for (std::size_t p = 0; p < Employee::periods.size(); ++p) setPeriod(record, Employee::periods[p], revised.periods[p]);
    const long change = long{storedPaid} - record.get(Employee::TotEseg);
    const long applied = lowerHoursUsed(record, change) ? change : 0;
    for (std::int64_t k = 1; k <= lastRecord; ++k) {
        if (k == employee) {
            writeBack(rewrite, 0, k, record.span(), true);
            continue;
        }
        Employee other = recordAt<Employee>(rewrite, 0, k);
        if (k > employee && k <= count) lowerHoursUsed(other, applied);
        writeBack(rewrite, 0, k, other.span(), false);
    }

    for (const auto& [target, period] : {std::pair{quartum, 3}, std::pair{pentium, 4}}) {
        if (!target) continue;
        const std::int64_t held = std::max<std::int64_t>(static_cast<std::int64_t>(rewrite.recordCount(*target)), employee);
        for (std::int64_t k = 1; k <= held; ++k) {
            Extra extra = recordAt<Extra>(rewrite, *target, k);
            if (k == employee) {
                setEmployeeFigures(extra, revised);
                setPeriod(extra, Extra::period, revised.periods[static_cast<std::size_t>(period)]);
            }
            writeBack(rewrite, *target, k, extra.span(), k == employee || k < held);
        }
    }

    if (control) {
        // Read again now: other forms write the control record while this one is open.
        const std::int64_t held = std::max<std::int64_t>(static_cast<std::int64_t>(rewrite.recordCount(*control)), 1);
        Control amounts = recordAt<Control>(rewrite, *control, 1);
        const core::CurrencyField fields[4] = {Control::Irpef, Control::inail, Control::InailPrimo, Control::InailSecondo};
        for (std::size_t i = 0; i < 4; ++i)
            if (const auto amount = core::AmountFormat::readBack((*revised.electionAmounts)[i]))
                amounts.set(fields[i], *amount);
        rewrite.write(*control, amounts.span());
        for (std::int64_t k = 2; k <= held; ++k)
            writeBack(rewrite, *control, k, rewrite.record(*control, static_cast<std::size_t>(k)), false);
    }

    if (rewrite.swap()) return swapFailure();
    return std::nullopt;
}

}  // namespace overtime
