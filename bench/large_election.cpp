#include "bench/large_election.h"

#include "core/record_file.h"
#include "core/save_journal.h"
#include "core/records/contribution_rates.h"
#include "core/records/employee_overtime_record.h"
#include "core/records/employee_tariff_table.h"
#include "core/records/name_record.h"
#include "overtime/election_records.h"

#include <algorithm>
#include <stdexcept>

namespace bench {

std::string employeeName(std::int64_t n) { return "DIPENDENTE " + std::to_string(n); }

core::EmployeeOvertimeRecord enteredEmployee(std::int64_t n, std::int64_t declared) {
    using Record = core::EmployeeOvertimeRecord;
    Record record;
    record.set(Record::MonteOre, 40);
    record.set(Record::NDip, static_cast<std::int16_t>(n));
    record.set(Record::Dipendenti, static_cast<std::int16_t>(std::min<std::int64_t>(declared, 32767)));
    record.set(Record::Nome, employeeName(n));
    record.set(Record::PrimoDal, "01-05-24");
    record.set(Record::PrimoAl, "30-05-24");
    for (int p = 1; p < 3; ++p) {
        record.set(Record::periods[p].start, "//");
        record.set(Record::periods[p].end, "//");
    }
    record.set(Record::A1fer, 1);
    record.set(Record::Categoria, "D7");
    // The rates in force (writeLargeElection's "Conprev.dat"), as the authorisation stored them.
    record.set(Record::AliCpStato, core::Currency::fromRaw(238000));
    record.set(Record::AliIrap, core::Currency::fromRaw(85000));
    record.set(Record::AliCpDip, core::Currency::fromRaw(88000));
    record.set(Record::AliFonCre, core::Currency::fromRaw(3500));
    return record;
}

LargeElectionFiles writeLargeElection(const std::filesystem::path& root, std::int64_t employees,
                                      std::int64_t namesToEnter) {
    const std::filesystem::path election = std::filesystem::path("Elezioni") / kElectionType / kElectionDate;
    std::filesystem::create_directories(root / "Params");
    std::filesystem::create_directories(root / election);
    // One save for all of it: a durable save of each record would take minutes.
    core::SaveTransaction save;

    core::ContributionRates rates;
    rates.set(core::ContributionRates::ContrPrev, core::Currency::fromRaw(238000));
    rates.set(core::ContributionRates::IrapEnte, core::Currency::fromRaw(85000));
    rates.set(core::ContributionRates::ContrDip, core::Currency::fromRaw(88000));
    rates.set(core::ContributionRates::foncred, core::Currency::fromRaw(3500));
    core::RecordFile::open(root, "Params/Conprev.dat", rates.kSize).write(1, rates);

    core::EmployeeTariffTable tariffs;
    for (std::size_t i = 0; i < core::kTariffRows; ++i) {
        const core::TariffRow& row = core::EmployeeTariffTable::rows[i];
        tariffs.set(row.caption, core::kTariffRowSpecs[i].caption);
        tariffs.set(row.day, core::Currency::fromRaw(205000));
        tariffs.set(row.fn, core::Currency::fromRaw(231000));
        tariffs.set(row.nf, core::Currency::fromRaw(266000));
    }
    core::RecordFile::open(root, "Params/PmDip.dat", tariffs.kSize).write(1, tariffs);

    core::RecordFile names = core::RecordFile::open(root, "Params/Dipend.dat", core::NameRecord::kSize);
    for (std::int64_t n = 1; n <= employees + namesToEnter; ++n) {
        core::NameRecord name;
        name.set(core::NameRecord::name, employeeName(n));
        names.write(n, name);
    }

    const std::int64_t declared = employees + namesToEnter;
    const std::filesystem::path employeeFile = election / (std::string(kElectionDate) + ".tvd");
    core::RecordFile file = core::RecordFile::open(root, employeeFile, core::EmployeeOvertimeRecord::kSize);
    for (std::int64_t n = 1; n <= employees; ++n) file.write(n, enteredEmployee(n, declared));
    core::RecordFile dates = core::RecordFile::open(root, election / "Duedate.tvd", 16);
    overtime::writeAuthorisationDates(dates, "01-04-24", "11-04-24");
    if (save.commit()) throw std::runtime_error("the election's files could not be written");
    return {root / employeeFile, root / "Params/Dipend.dat"};
}

std::vector<printouts::EmployeeOvertime> paidEmployees(std::int64_t count) {
    using Employee = core::EmployeeOvertimeRecord;
    using Extra = core::ExtraPeriodRecord;
    std::vector<printouts::EmployeeOvertime> all;
    all.reserve(static_cast<std::size_t>(count));
    for (std::int64_t n = 1; n <= count; ++n) {
        Employee r = enteredEmployee((n - 1) % 30000 + 1, count);
        r.set(Employee::Nome, employeeName(n));
        r.set(Employee::Categoria, "C");
        r.set(Employee::Livello, "3");
        for (const core::PeriodFields& p : Employee::periods) {
            r.set(p.start, "01-06-24");
            r.set(p.end, "10-06-24");
            r.set(p.authorisedDay, static_cast<std::int16_t>(10));
            r.set(p.authorisedFn, static_cast<std::int16_t>(4));
            r.set(p.authorisedNf, static_cast<std::int16_t>(2));
            r.set(p.paidDay, static_cast<std::int16_t>(8));
            r.set(p.paidFn, static_cast<std::int16_t>(3));
            r.set(p.paidNf, static_cast<std::int16_t>(1));
            r.set(p.paidTotal, static_cast<std::int16_t>(12));
        }
        r.set(Employee::CompDf, core::Currency::fromRaw(145000));
        r.set(Employee::CompNof, core::Currency::fromRaw(164000));
        r.set(Employee::CompNef, core::Currency::fromRaw(189000));
        r.set(Employee::Dovuto, core::Currency::fromRaw(1234500));
        r.set(Employee::AliCpStato, core::Currency::fromRaw(238000));
        r.set(Employee::AliIrap, core::Currency::fromRaw(85000));
        r.set(Employee::AliCpDip, core::Currency::fromRaw(88000));
        r.set(Employee::AliFonCre, core::Currency::fromRaw(3500));
        Extra extra;
        extra.set(Extra::period.start, "11-06-24");
        extra.set(Extra::period.end, "12-06-24");
        extra.set(Extra::period.authorisedDay, static_cast<std::int16_t>(5));
        all.push_back({r, extra, extra});
    }
    return all;
}

}  // namespace bench
