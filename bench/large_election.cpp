/*
 * Writes a complete election to disk, and builds the same kind of paid employees in memory for the
 * printouts. The hours, names and categories are worked out from the employee number, which is
 * also the record number in the files. entryOf turns them into form text, enteredEmployee into a
 * record, and revisionOf prices that record's paid hours with the tariffs and rates it holds.
 * writeLargeElection runs the steps in a fixed order, because the later ones read records that the
 * earlier ones have written. A step that cannot be stored throws and ends the build.
 */
#include "bench/large_election.h"

#include "bench/election_people.h"
#include "bench/election_side_files.h"

#include "core/election_folder.h"
#include "core/hour_pool_rules.h"
#include "core/number_writers.h"
#include "core/record_file.h"
#include "core/save_journal.h"
#include "core/records/contribution_rates.h"
#include "core/records/employee_overtime_record.h"
#include "core/records/employee_tariff_table.h"
#include "core/records/extra_period_record.h"
#include "core/records/name_record.h"
#include "core/records/overtime_control_record.h"
#include "overtime/authorisation_files.h"
#include "overtime/compensation.h"
#include "overtime/date_change.h"
#include "overtime/election_records.h"
#include "overtime/employee_entry.h"
#include "overtime/period_files.h"
#include "overtime/revision_save.h"
#include "parameters/adjustment_run.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>

namespace bench {
namespace {

namespace fs = std::filesystem;
using Employee = core::EmployeeOvertimeRecord;
using Extra = core::ExtraPeriodRecord;

// The five periods' dates: the month before the vote, the days around it, the count, the ballot.
constexpr std::array<std::array<const char*, 2>, 5> kPeriodDates{{{"01-05-09", "30-05-09"},
                                                                  {"31-05-09", "05-06-09"},
                                                                  {"06-06-09", "08-06-09"},
                                                                  {"09-06-09", "12-06-09"},
                                                                  {"20-06-09", "23-06-09"}}};
// Hours per declared employee: entryOf multiplies it by the declared count for the global figure,
// so 5010 declared give 200400.
constexpr int kMonteOre = 40;

// Takes true for success. The commits, the date change and the adjustment return something that is
// true on failure, so their callers negate it, while record reads and writes are passed as they
// are.
void stored(bool done, const char* what) {
    if (!done) throw std::runtime_error(std::string("the bench's election: ") + what + " could not be written");
}

// Takes hundredths and scales them by 100 to Currency's raw units: cents(2380) is raw 238000, that
// is 23.80. It serves both money and percentages.
core::Currency cents(long value) { return core::Currency::fromRaw(value * 100); }

// The contribution rates in force, in percent.
core::ContributionRates ratesInForce() {
    // tariffTable and this one are the only sources of prices here: the parameter files and the
    // entered employees both take their figures from them, so a change here reaches both alike.
    core::ContributionRates rates;
    rates.set(core::ContributionRates::ContrPrev, cents(2380));
    rates.set(core::ContributionRates::IrapEnte, cents(850));
    rates.set(core::ContributionRates::ContrDip, cents(880));
    rates.set(core::ContributionRates::foncred, cents(35));
    return rates;
}

// The hourly tariffs of each category, the adjustment's new ones a few percent higher.
core::EmployeeTariffTable tariffTable(bool newTariffs) {
    core::EmployeeTariffTable table;
    for (std::size_t i = 0; i < core::kTariffRows; ++i) {
        const core::TariffRow& row = core::EmployeeTariffTable::rows[i];
        table.set(row.caption, core::kTariffRowSpecs[i].caption);
        // Worked in whole hundredths, multiplying before dividing so that only the last fraction
        // is cut. Row 0 gives 1450 (14.50) in the old table and 1450 * 1035 / 1000 = 1500 in the
        // new one; each further row starts 37 higher.
        const long day = (1450 + 37 * static_cast<long>(i)) * (newTariffs ? 1035 : 1000) / 1000;
        table.set(row.day, cents(day));
        // Both of these follow from the day tariff already cut to whole hundredths: from 1450 they
        // are 1638 and 1885, from the new 1500 they are 1695 and 1950.
        table.set(row.fn, cents(day * 113 / 100));
        table.set(row.nf, cents(day * 130 / 100));
    }
    return table;
}

// Looks the category up by its caption in the old tariffs and returns them in the order day, fn,
// nf, the order of the three kinds of hours throughout this code.
std::array<core::Currency, 3> tariffsOf(const std::string& category) {
    // Built at the first call and kept, since this runs once for every employee entered.
    static const core::EmployeeTariffTable table = tariffTable(false);
    for (std::size_t i = 0; i < core::kTariffRows; ++i)
        if (core::kTariffRowSpecs[i].caption == category) {
            const core::TariffRow& row = core::EmployeeTariffTable::rows[i];
            return {table.get(row.day), table.get(row.fn), table.get(row.nf)};
        }
    // A category without a tariff row is a mistake in the bench's own data, so it stops the build
    // instead of pricing the employee at nothing.
    throw std::logic_error("no tariff row " + category);
}

std::string plain(double value) { return core::formatPlainNumber(value); }

// What the clerk types into the authorisation form for employee `n`.
overtime::EmployeeEntry entryOf(std::int64_t n, std::int64_t declared) {
    const EmployeeHours hours = hoursOf(n);
    overtime::EmployeeEntry entry;
    entry.declaredCount = std::to_string(declared);
    entry.employeeNumber = std::to_string(n);
    entry.name = employeeName(n);
    entry.monteOre = std::to_string(kMonteOre);
    // The global figure follows the declared count, not the number of employees held, so names
    // still to be entered are already counted in it.
    entry.moGlob = std::to_string(kMonteOre * declared);
    int total = 0;
    // Only periods 1 to 3 are entered here; the hours of 4 and 5 come in with revisionOf.
    for (std::size_t p = 0; p < 3; ++p) {
        overtime::PeriodEntry& period = entry.periods[p];
        period.start = kPeriodDates[p][0];
        period.end = kPeriodDates[p][1];
        period.day = std::to_string(hours.authorised[p][0]);
        period.fn = std::to_string(hours.authorised[p][1]);
        period.nf = std::to_string(hours.authorised[p][2]);
        total += hours.authorised[p][0] + hours.authorised[p][1] + hours.authorised[p][2];
    }
    // The sum of the nine authorised figures above, kept as a number until here so that the total
    // agrees with its boxes.
    entry.totalAuthorised = std::to_string(total);
    entry.category = categoryOf(n);
    entry.level = '-';
    const auto tariffs = tariffsOf(entry.category);
    for (std::size_t k = 0; k < 3; ++k) entry.tariffs[k] = core::AmountFormat::show(tariffs[k]);
    const core::ContributionRates rates = ratesInForce();
    entry.rates = {plain(rates.get(core::ContributionRates::ContrPrev).toDouble()),
                   plain(rates.get(core::ContributionRates::IrapEnte).toDouble()),
                   plain(rates.get(core::ContributionRates::ContrDip).toDouble()),
                   plain(rates.get(core::ContributionRates::foncred).toDouble())};
    return entry;
}

// The revision form's boxes for employee `n`, priced as its "Conferma" prices them.
overtime::RevisedEmployee revisionOf(std::int64_t n, const Employee& entered) {
    const EmployeeHours people = hoursOf(n);
    // The same hours go two ways: as numbers into this struct for priceHours, and as text into the
    // boxes of `revised`. Both must be filled from the same figures, or the stored amounts would
    // not match the stored hours.
    overtime::EmployeeHours hours;
    overtime::RevisedEmployee revised;
    revised.name = entered.get(Employee::Nome);
    for (std::size_t p = 0; p < 5; ++p) {
        // Starts again for each period: the box holds the paid hours of one period over its three
        // kinds, while the total over all periods comes from priceHours.
        int paidTotal = 0;
        for (std::size_t k = 0; k < 3; ++k) {
            hours.authorised[p][k] = people.authorised[p][k];
            hours.paid[p][k] = people.paid[p][k];
            revised.periods[p].authorised[k] = std::to_string(people.authorised[p][k]);
            revised.periods[p].paid[k] = std::to_string(people.paid[p][k]);
            paidTotal += people.paid[p][k];
        }
        revised.periods[p].paidTotal = std::to_string(paidTotal);
    }
    // Tariffs and rates are read back from the entered record, not from the tables above, so the
    // pricing follows whatever that record holds.
    const std::array<core::Currency, 3> tariffs{entered.get(Employee::CompDf), entered.get(Employee::CompNof),
                                                entered.get(Employee::CompNef)};
    const overtime::EmployeeRates rates{entered.get(Employee::AliCpStato), entered.get(Employee::AliIrap),
                                        entered.get(Employee::AliCpDip), entered.get(Employee::AliFonCre)};
    const overtime::Compensation priced = overtime::priceHours(hours, tariffs, rates);
    // The employee's own deductions are worked out from the amount due to him, so they need the
    // pricing done first.
    const overtime::Deductions deductions = overtime::deductionsOf(priced.dovuto, rates.cpDip, rates.fonCre);
    const auto amount = [](core::Currency value) { return core::AmountFormat::show(value); };
    revised.totAut = plain(static_cast<double>(priced.totAut));
    revised.esegDf = plain(static_cast<double>(priced.eseg[0]));
    revised.esegNof = plain(static_cast<double>(priced.eseg[1]));
    revised.esegNef = plain(static_cast<double>(priced.eseg[2]));
    revised.totEseg = plain(static_cast<double>(priced.totEseg));
    revised.category = entered.get(Employee::Categoria);
    revised.level = entered.get(Employee::Livello);
    for (std::size_t k = 0; k < 3; ++k) revised.tariffs[k] = amount(tariffs[k]);
    // With no hours paid, the amount due and the six charges are a bare "0" and not a formatted
    // amount.
    if (priced.nothingPaid()) {
        revised.dovuto = '0';
        revised.charges = {"0", "0", "0", "0", "0", "0"};
    } else {
        revised.dovuto = amount(priced.dovuto);
        revised.charges = {amount(priced.cpStato), amount(priced.irap),        amount(priced.totaleSpesa),
                           amount(deductions.cpDip), amount(deductions.fonCre), amount(deductions.totaleContr)};
    }
    revised.rates = {plain(rates.cpStato.toDouble()), plain(rates.irap.toDouble()), plain(rates.cpDip.toDouble()),
                     plain(rates.fonCre.toDouble())};
    revised.period4 = revised.period5 = true;
    return revised;
}

// The parameters the forms read: the rates, the tariffs old and new, and the names to pick from.
void writeParameters(const fs::path& root, std::int64_t names) {
    core::SaveTransaction save;
    core::RecordFile::open(root, "Params/Conprev.dat", core::ContributionRates::kSize).write(1, ratesInForce());
    core::RecordFile::open(root, "Params/PmDip.dat", core::EmployeeTariffTable::kSize).write(1, tariffTable(false));
    core::RecordFile::open(root, "Params/NewPmDip.dat", core::EmployeeTariffTable::kSize).write(1, tariffTable(true));
    core::RecordFile::open(root, "Params/OldPmDip.dat", core::EmployeeTariffTable::kSize).write(1, tariffTable(false));
    core::RecordFile file = core::RecordFile::open(root, "Params/Dipend.dat", core::NameRecord::kSize);
    // Record n holds the name of employee n. The caller passes the declared count, so the names
    // past the last employee held are those still to be entered.
    for (std::int64_t n = 1; n <= names; ++n) {
        core::NameRecord name;
        name.set(core::NameRecord::name, employeeName(n));
        file.write(n, name);
    }
    stored(!save.commit(), "the parameters");
}

// The authorisation form's saves: every employee, the control record, the dates of the decree.
void authorise(const core::ElectionFolder& election, std::int64_t employees, std::int64_t declared) {
    core::SaveTransaction save;
    core::RecordFile file = core::RecordFile::open(election.path(), overtime::employeeFileName(election.date()), Employee::kSize);
    // The record's position is the employee number; revise() later reads the same positions 1 to
    // `employees` and finds each one complete.
    for (std::int64_t n = 1; n <= employees; ++n) file.write(n, enteredEmployee(n, declared));
    core::RecordFile control = core::RecordFile::open(election.path(), overtime::kControlFile, core::OvertimeControlRecord::kSize);
    overtime::ControlFigures figures;
    figures.averageLimits.fill("1");
    figures.pools.fill("32000");
    stored(overtime::SalvaMeirin(control, figures), "Meirin.tvd");
    core::RecordFile dates = core::RecordFile::open(election.path(), overtime::kDatesFile, 16);
    stored(overtime::writeAuthorisationDates(dates, "01-04-09", "08-04-09"), "Duedate.tvd");
    stored(!save.commit(), "the employees");
}

// The date change of a five-period election: its periods 4 and 5 made, one record an employee.
void addExtraPeriods(const core::ElectionFolder& election, std::int64_t declared) {
    overtime::NewDatesSave change;
    const std::string count = std::to_string(declared);
    change.countAfter = count;
    // Lays the first three periods out as six dates, start and end in turn: d = 3 takes row 1,
    // column 1, the end of period 2, "05-06-09". Periods 4 and 5 have fields of their own below.
    for (std::size_t d = 0; d < 6; ++d) change.dates[d] = kPeriodDates[d / 2][d % 2];
    change.shown = {true, true};
    change.fourthDates = {kPeriodDates[3][0], kPeriodDates[3][1]};
    change.fifthDates = {kPeriodDates[4][0], kPeriodDates[4][1]};
    change.fifthIsNew = true;
    const int year = core::HourPoolRules::electionYear(election.date());
    for (int period = 1; period <= 5; ++period) {
        // Periods are numbered from 1 and the arrays from 0, so period 5 uses index 4.
        const auto k = static_cast<std::size_t>(period - 1);
        const overtime::PeriodStaffing staffing = overtime::periodStaffing(election, period, count, count, true);
        const overtime::NewPeriodFigures figures =
            overtime::newPeriodFigures(period, kPeriodDates[k][0], kPeriodDates[k][1], year, staffing);
        change.averageAfter[k] = figures.individual;
        change.poolAfter[k] = figures.pool;
    }
    stored(!overtime::saveNewPeriodDates(election, change), "the periods 4 and 5");
}

// The revision form's "Salva " of every employee in turn: his hours paid and priced in all five
// periods, and the hours-used counter of his record and of every later one raised by his paid
// hours where it stays inside 16 bits (worked out here in one pass).
void revise(const core::ElectionFolder& election, std::int64_t employees) {
    core::SaveTransaction save;
    core::RecordFile file = core::RecordFile::open(election.path(), overtime::employeeFileName(election.date()), Employee::kSize);
    core::RecordFile fourth = core::RecordFile::open(election.path(), overtime::kQuartumFile, Extra::kSize);
    core::RecordFile fifth = core::RecordFile::open(election.path(), overtime::kPentiumFile, Extra::kSize);
    // A running sum is enough: raising every later record at each save leaves record n with the
    // hours of employees 1 to n.
    long hoursUsed = 0;
    for (std::int64_t n = 1; n <= employees; ++n) {
        Employee employee;
        stored(file.read(n, employee) == core::ReadResult::Complete, "an employee");
        const overtime::RevisedEmployee revised = revisionOf(n, employee);
        // Must come before TotEseg is read below, since the counter needs the paid total of the
        // revision and not that of the entry.
        overtime::storeRevisedFigures(employee, revised);
        const long raised = hoursUsed + employee.get(Employee::TotEseg);
        // An employee whose hours would pass 32767 adds nothing, and the count goes on from the
        // old value: at 32760, ten more hours are left out, but five for the next employee give
        // 32765. The cast below therefore never cuts the value.
        if (raised <= 32767) hoursUsed = raised;
        employee.set(Employee::MoUtil, static_cast<std::int16_t>(hoursUsed));
        stored(file.write(n, employee), "an employee");
        // Pairs of pointers, so that the loop works on the two open files themselves.
        for (auto [extras, period] : {std::pair{&fourth, 4}, std::pair{&fifth, 5}}) {
            // The record made by the date change is read first and only its revised figures are
            // replaced. A missing or short record stops the build, so addExtraPeriods has to run
            // before this.
            Extra extra;
            stored(extras->read(n, extra) == core::ReadResult::Complete, "a record of period 4 or 5");
            overtime::storeRevisedFigures(extra, revised, period);
            stored(extras->write(n, extra), "a record of period 4 or 5");
        }
    }
    stored(!save.commit(), "the revised employees");
}

// "Elabora conguaglio" of a combined election: both adjustment files at the new tariffs.
void adjust(const core::ElectionFolder& election) {
    parameters::AdjustmentRun run(election, tariffTable(true));
    // Both files are added to one run and stored by the single write below.
    run.add(parameters::AdjustmentFile::PeriodOne);
    run.add(parameters::AdjustmentFile::AllPeriods);
    stored(!run.write(), "the adjustment");
}

}  // namespace

std::string employeeName(std::int64_t n) { return personName(n); }

core::EmployeeOvertimeRecord enteredEmployee(std::int64_t n, std::int64_t declared) {
    return overtime::buildEmployeeRecord(entryOf(n, declared), 0);
}

// `root` must already be the program's data root: the election folder is looked up by type and
// date alone, while the parameters are written under `root` directly.
LargeElectionFiles writeLargeElection(const fs::path& root, std::int64_t employees, const LargeElectionShape& shape) {
    // With 5000 employees and 10 names to enter, 5010 are declared and named but only 5000 have
    // records.
    const std::int64_t declared = employees + shape.namesToEnter;
    fs::create_directories(root / "Params");
    fs::create_directories(root / "Elezioni" / kElectionType / kElectionDate);
    const auto election = core::ElectionFolder::from(kElectionType, kElectionDate);
    if (!election) throw std::logic_error("the bench's election is no election");
    // The order matters: revise() reads both the employees stored by authorise() and the records
    // of periods 4 and 5 made by addExtraPeriods(), and the adjustment then runs on the revised
    // election.
    writeParameters(root, declared);
    authorise(*election, employees, declared);
    addExtraPeriods(*election, declared);
    revise(*election, employees);
    adjust(*election);
    writeSideFiles(root, *election, shape.stations, shape.statement);
    return {election->file(overtime::employeeFileName(kElectionDate)), root / "Params/Dipend.dat"};
}

// Works in memory only, with no file read or written. The declared count equals `count` here, and
// the running hours-used counter of revise() is not worked out. Zero gives an empty list.
std::vector<printouts::EmployeeOvertime> paidEmployees(std::int64_t count) {
    std::vector<printouts::EmployeeOvertime> all;
    all.reserve(static_cast<std::size_t>(count));
    for (std::int64_t n = 1; n <= count; ++n) {
        Employee employee = enteredEmployee(n, count);
        const overtime::RevisedEmployee revised = revisionOf(n, employee);
        overtime::storeRevisedFigures(employee, revised);
        // Both extra records are given a value here, so that the pointers taken in the loop below
        // have something to point at.
        printouts::EmployeeOvertime paid{employee, Extra{}, Extra{}};
        for (auto [extra, period] : {std::pair{&*paid.fourth, 4}, std::pair{&*paid.fifth, 5}}) {
            // No date change has made these records, so their number and dates are set by hand;
            // period 4 takes row 3 of the dates. The number is held in 16 bits, so `count` must
            // not pass 32767.
            extra->set(Extra::NDip, static_cast<std::int16_t>(n));
            extra->set(Extra::period.start, kPeriodDates[static_cast<std::size_t>(period - 1)][0]);
            extra->set(Extra::period.end, kPeriodDates[static_cast<std::size_t>(period - 1)][1]);
            overtime::storeRevisedFigures(*extra, revised, period);
        }
        all.push_back(std::move(paid));
    }
    return all;
}

}  // namespace bench
