/*
 * Prices every employee record of an election for each requested file and replaces those files in
 * one step at the end. AdjustmentRun::write first loads the employees into memory, then finds a
 * tariff row and computes a record for each employee and file, handing it to a RewriteAndSwap. The
 * stored files change only in the final swap, so any return before it leaves them alone. Employees
 * without a row are gathered along the way for unpricedEmployeesMessage.
 */
#include "parameters/adjustment_run.h"

#include "core/currency.h"
#include "core/large_buffer.h"
#include "core/numbered_file.h"
#include "core/record_file.h"
#include "core/records/adjustment_record.h"
#include "core/records/employee_overtime_record.h"
#include "core/rewrite_and_swap.h"
#include "parameters/adjustment_computation.h"

#include <algorithm>
#include <filesystem>

namespace parameters {

namespace {

constexpr const char* kTitle = "Conguaglio";

using Employee = core::EmployeeOvertimeRecord;

// The employee file is named after the election date. A missing one means no employee yet: it
// is not made here, where nothing is entered. Only whole records are employees: the walk ends at
// one held only in part (the read notes the file as incomplete).
// Megabytes for an election of thousands, filled at once (see large_buffer.h).
using Employees = std::vector<Employee, core::LargeBufferAllocator<Employee>>;

// No message means either that the records were read or that there is no file; in the second case
// the list stays empty. After a failure the list may hold the records read so far, so the caller
// must not use it.
std::optional<core::Message> readEmployees(const core::ElectionFolder& election, Employees& employees) {
    const std::filesystem::path path = election.file(election.date() + ".tvd");
    std::error_code error;
    if (!std::filesystem::exists(path, error)) return std::nullopt;
    core::RecordFile file = core::RecordFile::open(path.parent_path(), path.filename(), Employee::kSize);
    if (!file.isOpen()) return core::cannotReadMessage(core::describeFailure(file), kTitle);
    bool failed = false;
    // A negative count would turn into a huge size_t, so it is raised to 0 first.
    employees.reserve(static_cast<std::size_t>(std::max<std::int64_t>(file.recordCount(), 0)));
    file.forEachRecord(1, file.recordCount(), [&](std::int64_t, core::ConstBytes bytes, core::ReadResult result) {
        // The callback returns true to go on and false to stop. This expression notes the failure
        // and yields false at once; a record held in part stops the walk without setting the flag.
        if (result == core::ReadResult::Failed) return !(failed = true);
        if (result != core::ReadResult::Complete) return false;
        Employee& employee = employees.emplace_back();
        std::copy(bytes.begin(), bytes.end(), employee.bytes.begin());
        return true;
    });
    if (failed) return core::cannotReadMessage(core::describeFailure(file), kTitle);
    return std::nullopt;
}

// A stored text for a message: without the blanks or zero bytes that pad it.
std::string shown(const std::string& stored) {
    // The length 2 is needed: without it the set of characters would end at the zero byte and hold
    // the blank alone. Only the end is cut, so "ROSSI MARIO" keeps its inner blank.
    const std::size_t end = stored.find_last_not_of(std::string_view(" \0", 2));
    return end == std::string::npos ? std::string() : stored.substr(0, end + 1);
}

// One name per file, because a run may rewrite both in the same folder.
std::string_view temporaryName(AdjustmentFile file) {
    return file == AdjustmentFile::AllPeriods ? "RevCongs.tvd" : "RevCongs1.tvd";
}

}  // namespace

std::string_view adjustmentFileName(AdjustmentFile file) {
    return file == AdjustmentFile::AllPeriods ? "Congs.tvd" : "Congs1.tvd";
}

AdjustmentRun::AdjustmentRun(core::ElectionFolder election, core::EmployeeTariffTable grid)
    : election_(std::move(election)), grid_(grid) {}

std::optional<core::Message> AdjustmentRun::write() {
    // A second call starts a new list instead of adding to the old one.
    unpriced_.clear();
    Employees employees;
    if (auto failure = readEmployees(election_, employees)) return failure;

    // Built in the order of files_, so one index serves for both the target and its AdjustmentFile
    // below.
    std::vector<core::SwapTarget> targets;
    for (AdjustmentFile file : files_)
        targets.push_back({election_.path(), std::string(adjustmentFileName(file)), std::string(temporaryName(file)),
                           core::AdjustmentRecord::kSize});
    core::RewriteAndSwap rewrite(std::move(targets));
    // Reads the state of rewrite when it is called, so it serves both the check after construction
    // and the swap.
    const auto cannotSave = [&] {
        return core::cannotSaveMessage(core::describeFailure(rewrite.failedFile(), rewrite.error()), kTitle);
    };
    if (rewrite.error()) return cannotSave();
    for (std::size_t target = 0; target < files_.size(); ++target) rewrite.expectRecords(target, employees.size());

    const AdjustmentTariffRows tariffRows(grid_);
    for (std::size_t i = 0; i < employees.size(); ++i) {
        const Employee& employee = employees[i];
        const std::string categoria = employee.get(Employee::Categoria);
        // The lookup takes the day tariff paid and the file as well as the category, so the row is
        // sought again for every file.
        const core::Currency paidDay = employee.get(Employee::CompDf);
        // Kept outside the loop over the files, so an employee without a row in both is listed
        // once.
        bool unpriced = false;
        for (std::size_t target = 0; target < files_.size(); ++target) {
            const std::optional<std::size_t> row = tariffRows.find(categoria, paidDay, files_[target]);
            // Stays all zeros when no row is found and is still written: record n of each file
            // must belong to employee n.
            core::AdjustmentRecord record;
            if (row) {
                try {
                    record = adjustEmployee(employee, grid_, *row, files_[target]);
                } catch (const core::CurrencyOverflow&) {
                    // Records are numbered from 1, the index from 0.
                    return core::Message{"Gli importi del dipendente n. " + std::to_string(i + 1) +
                                             " sono fuori misura: il conguaglio non \u00e8 stato salvato.",
                                         kTitle, core::Message::Buttons::Ok, core::Message::Icon::Critical};
                }
            } else {
                unpriced = true;
            }
            rewrite.write(target, record.span());
        }
        if (unpriced)
            unpriced_.push_back({static_cast<std::int64_t>(i + 1),
                                 shown(employee.get(Employee::Nome)),
                                 shown(categoria)});
    }
    // A true result is an error: the files were not replaced, so the list of employees left at
    // zero no longer describes anything stored.
    if (rewrite.swap()) {
        unpriced_.clear();
        return cannotSave();
    }
    return std::nullopt;
}

// Each employee takes a line of its own after a carriage return, such as "n. 2 BIANCHI ANNA
// (categoria Z9)". An empty list would give the heading alone.
core::Message unpricedEmployeesMessage(const std::vector<UnpricedEmployee>& employees) {
    std::string text = "Nessuna tariffa per la categoria di questi dipendenti; il loro conguaglio \u00e8 a zero:";
    for (const UnpricedEmployee& e : employees)
        text += "\rn. " + std::to_string(e.number) + " " + e.name + " (categoria " + e.categoria + ")";
    return {text, kTitle, core::Message::Buttons::Ok, core::Message::Icon::Exclamation};
}

}  // namespace parameters
