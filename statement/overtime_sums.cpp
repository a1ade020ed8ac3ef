/*
 * Overtime money is summed here record by record from the election's employee file. Both sums open
 * that file through the same helper; overtimeCost also opens the control file, takes the number of
 * declared employees from record 1 and goes no further than that, while periodHoursCost ignores
 * the declared number and walks the records the file has. Failures come back as messages inside
 * the result, so a caller must look at `failure` before using an amount.
 */
#include "statement/overtime_sums.h"

#include "core/declared_records.h"
#include "core/numbered_file.h"
#include "core/part_record_fields.h"
#include "core/overtime_cost.h"
#include "core/records/employee_overtime_record.h"
#include "forms_common/incomplete_record.h"
#include "overtime/authorisation_files.h"
#include "statement/statement_files.h"

#include <algorithm>
#include <string>
#include <system_error>
#include <vector>

namespace statement {
namespace {

using Employee = core::EmployeeOvertimeRecord;
using Control = core::OvertimeControlRecord;

constexpr int kEmployeeFileNumber = 3;
constexpr int kControlFileNumber = 4;

// Returns null and fills `failure` when the file cannot be opened; otherwise `failure` is left as
// it was.
core::RecordFile* openEmployees(core::FileNumbers& files, const core::ElectionFolder& election,
                                std::optional<core::Message>& failure) {
    std::string why;
    core::RecordFile* file = core::openUnderNumber(files, kEmployeeFileNumber, election.path(),
                                                   overtime::employeeFileName(election.date()), Employee::kSize, why);
    if (!file) failure = core::cannotOpenMessage(why, kStatementTitle);
    return file;
}

// A sum too large for Currency is told as a read failure of the employee file, with the standard
// out-of-range error as its reason.
core::Message outOfRange(const core::RecordFile& file) {
    return core::cannotReadMessage(
        core::describeFailure(file.path(), std::make_error_code(std::errc::result_out_of_range)), kStatementTitle);
}

}  // namespace

OvertimeCost overtimeCost(core::FileNumbers& files, const core::ElectionFolder& election) {
    OvertimeCost cost;
    core::RecordFile* employees = openEmployees(files, election, cost.failure);
    if (!employees) return cost;
    std::string why;
    core::RecordFile* control =
        core::openUnderNumber(files, kControlFileNumber, election.path(), "Meirin.tvd", Control::kSize, why);
    if (!control) {
        cost.failure = core::cannotOpenMessage(why, kStatementTitle);
        return cost;
    }
    Employee first;
    switch (core::readFirstRecord(*employees, first, why)) {
    case core::FirstRecord::Read:
    case core::FirstRecord::Empty:
    case core::FirstRecord::Part: break;   // a part is no record: none declared, the file told
    case core::FirstRecord::Failed: cost.failure = core::cannotReadMessage(why, kStatementTitle); return cost;
    }
    // A control record held only in part holds no amount (read as none, the file told).
    const core::HeldRecord held = core::readHeldRecord(*control, cost.control);
    if (held.state == core::HeldRecord::State::Failed) {
        cost.failure = core::cannotReadMessage(held.failure, kStatementTitle);
        return cost;
    }
    // A negative count counts as no employees, so that the comparison below never sees a number
    // under zero.
    const std::int64_t declared = std::max<std::int64_t>(0, first.get(Employee::Dipendenti));
    const std::int64_t last = core::declaredRecords(*employees, declared);
    // With 12 employees declared and 10 records held, `last` is 10: those ten are still summed,
    // and `incomplete` tells that the total lacks the rest.
    if (last < declared) cost.incomplete = forms_common::incompleteFileMessage(*employees, kStatementTitle);
    // The flag carries a failed read out of the callback, so that it can be told once the loop has
    // ended.
    bool readFailed = false;
    try {
        core::Currency sum;
        employees->forEachRecord(1, last, [&](std::int64_t, core::ConstBytes bytes, core::ReadResult result) {
            if (result == core::ReadResult::Failed) {
                readFailed = true;
                return false;
            }
            Employee e;
            std::copy(bytes.begin(), bytes.end(), e.span().begin());
            sum += e.get(Employee::Dovuto) + e.get(Employee::CpStato) + e.get(Employee::Irap);
            return true;
        });
        // INAIL is one amount for the whole election, so it is added once after the loop, and
        // inside the try because this addition can overflow too.
        cost.total = sum + cost.control.get(Control::inail);
    } catch (const core::CurrencyOverflow&) {
        cost.failure = outOfRange(*employees);
        return cost;
    }
    if (readFailed) cost.failure = core::cannotReadMessage(core::describeFailure(*employees), kStatementTitle);
    return cost;
}

// `period` goes to core::periodCost as given, with no check of its range here.
PeriodCost periodHoursCost(core::FileNumbers& files, const core::ElectionFolder& election, int period) {
    PeriodCost cost;
    core::RecordFile* employees = openEmployees(files, election, cost.failure);
    if (!employees) return cost;
    bool readFailed = false;
    try {
        employees->forEachRecord(1, employees->recordCount(),
                                 [&](std::int64_t, core::ConstBytes bytes, core::ReadResult result) {
                                     if (result == core::ReadResult::Failed) {
                                         readFailed = true;
                                         return false;
                                     }
                                     Employee e;
                                     std::copy(bytes.begin(), bytes.end(), e.span().begin());
                                     cost.amount += core::periodCost(e, period);
                                     // The cost is added before this test, so a record that is
                                     // neither Complete nor Failed still counts, and is the last
                                     // one to do so.
                                     return result == core::ReadResult::Complete;
                                 });
    } catch (const core::CurrencyOverflow&) {
        // The loop adds straight into cost.amount, which therefore keeps the sum reached before
        // the overflow; `failure` marks it as unusable.
        cost.failure = outOfRange(*employees);
        return cost;
    }
    if (readFailed) cost.failure = core::cannotReadMessage(core::describeFailure(*employees), kStatementTitle);
    return cost;
}

}  // namespace statement
