#include "core/overtime_cost.h"

#include "core/incomplete_files.h"
#include "core/number_writers.h"
#include "core/numbered_file.h"
#include "core/part_record_fields.h"
#include "core/paths.h"
#include "core/record_file.h"
#include "core/records/overtime_control_record.h"
#include "core/records/statement_record.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <system_error>
#include <vector>

namespace core {
namespace {

using Employee = EmployeeOvertimeRecord;
using Statement = StatementRecord;
using Control = OvertimeControlRecord;

// The election's overtime, by line.
struct OvertimeLines {
    Currency total;   // every employee's gross pay and charges, plus INAIL
    Currency state;   // period 1 and the first INAIL share
    Currency region;  // period 2 and the second INAIL share
};

// The State's and the Region's parts are priced only where the election splits them.
std::optional<std::string> sumOvertime(const ElectionFolder& election, OvertimeSplit split, OvertimeLines& lines) {
    const bool shared = split == OvertimeSplit::StateAndRegion;
    RecordFile employees = RecordFile::open(election.path(), election.date() + ".tvd", Employee::kSize);
    if (!employees.isOpen()) return describeFailure(employees);
    // The sum is taken again over every record, not moved by the one record a save changed: the
    // lines may hold what the clerk typed in the statement, or what other saves left before, and
    // the statement follows the records as they are. The walk reads the file a block at a time.
    bool failed = false;
    Employee e;
    employees.forEachRecord(1, employees.recordCount(), [&](std::int64_t, ConstBytes record, ReadResult result) {
        if (result == ReadResult::Failed) {
            failed = true;
            return false;
        }
        std::copy(record.begin(), record.end(), e.bytes.begin());
        lines.total += e.get(Employee::CpStato) + e.get(Employee::Irap) + e.get(Employee::Dovuto);
        if (shared) {
            lines.state += periodCost(e, 1);
            lines.region += periodCost(e, 2);
        }
        return true;
    });
    if (failed) return describeFailure(employees);
    RecordFile controlFile = RecordFile::open(election.path(), "Meirin.tvd", Control::kSize);
    if (!controlFile.isOpen()) return describeFailure(controlFile);
    // A control record held only in part holds no INAIL amount: the file is told, and the lines go
    // without, as over a file holding none.
    Control control;
    const HeldRecord held = readHeldRecord(controlFile, control);
    if (held.state == HeldRecord::State::Failed) return held.failure;
    lines.total += control.get(Control::inail);
    lines.state += control.get(Control::InailPrimo);
    lines.region += control.get(Control::InailSecondo);
    return std::nullopt;
}

}  // namespace

Currency chargeAt(Currency base, Currency ratePercent) {
    return AmountFormat::round(base.times(ratePercent, Rounding::HalfToEven).dividedBy(100, Rounding::HalfToEven));
}

Currency periodCost(const EmployeeOvertimeRecord& employee, int period) {
    const PeriodFields& f = Employee::periods.at(static_cast<std::size_t>(period - 1));
    const Currency gross = AmountFormat::round(employee.get(Employee::CompDf) * employee.get(f.paidDay)) +
                           AmountFormat::round(employee.get(Employee::CompNof) * employee.get(f.paidFn)) +
                           AmountFormat::round(employee.get(Employee::CompNef) * employee.get(f.paidNf));
    return gross + (chargeAt(gross, employee.get(Employee::AliCpStato)) + chargeAt(gross, employee.get(Employee::AliIrap)));
}

std::optional<std::string> updateStatementOvertime(const ElectionFolder& election, OvertimeSplit split) {
    // Looking for the statement creates none.
    std::error_code error;
    const std::filesystem::path path = resolveName(election.path(), "Rendi.tvd");
    if (!std::filesystem::exists(path, error)) return std::nullopt;
    if (std::filesystem::is_regular_file(path, error) && std::filesystem::file_size(path, error) == 0)
        return std::nullopt;
    RecordFile file = RecordFile::open(election.path(), "Rendi.tvd", Statement::kSize);
    if (!file.isOpen()) return describeFailure(file);
    // A statement held only in part is none: nothing is written over it.
    Statement statement;
    std::string failure;
    switch (readFirstRecord(file, statement, failure)) {
    case FirstRecord::Read: break;
    case FirstRecord::Empty:
    case FirstRecord::Part: return std::nullopt;
    case FirstRecord::Failed: return failure;
    }

    OvertimeLines lines;
    if (auto unsummed = sumOvertime(election, split, lines)) return unsummed;

    // Each line as the statement shows it, to cents.
    std::array<std::pair<CurrencyField, Currency>, 3> wanted{{{Statement::straordinario, AmountFormat::round(lines.total)}}};
    std::size_t used = 1;
    if (split == OvertimeSplit::StateAndRegion) {
        const Currency state = AmountFormat::round(lines.state);
        const Currency region = AmountFormat::round(lines.region);
        wanted = {{{Statement::carico, state},
                   {Statement::TotComune, region},
                   {Statement::straordinario, AmountFormat::round(lines.total - state - region)}}};
        used = 3;
    }
    Currency change;
    bool differs = false;
    for (std::size_t i = 0; i < used; ++i) {
        const Currency stored = statement.get(wanted[i].first);
        differs = differs || stored != wanted[i].second;
        change += wanted[i].second - stored;
        statement.set(wanted[i].first, wanted[i].second);
    }
    if (!differs) return std::nullopt;
    statement.set(Statement::totale, statement.get(Statement::totale) + change);
    statement.set(Statement::differenza, statement.get(Statement::totale) - statement.get(Statement::acconti));
    if (!file.write(1, statement)) return describeFailure(file);
    return std::nullopt;
}

}  // namespace core
