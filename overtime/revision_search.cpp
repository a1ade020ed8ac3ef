/*
 * Turns an election's type and date into its folder, opens the record files there under fixed file
 * numbers and copies out records, counts or hours; nothing here writes a record. The small queries
 * use the employee file's number for one file and close it after their read. loadEmployee holds
 * several files open together, reads the control record before judging the employee number, and
 * closes the whole range of numbers on each way out. framesFor and employeeNumber touch no file:
 * they settle which periods a load should cover and which record it may read.
 */
#include "overtime/revision_search.h"

#include "core/part_record_fields.h"
#include "core/hour_pool_rules.h"
#include "core/number_readers.h"
#include "core/numbered_file.h"
#include "overtime/authorisation_files.h"

#include <cmath>

namespace overtime {
namespace {

using Outcome = EmployeeLoad::Outcome;

// A text field never written holds zeros: it shows as nothing.
std::string shownText(const core::ExtraPeriodRecord& record, core::TextField field, bool stored) {
    return stored ? record.get(field) : std::string();
}

// Nothing is returned only for a file that cannot be opened or read, with `failure` filled. A
// record that is absent or cut short is a valid answer with `stored` false: employee 7 in a file
// of 5 records does not stop the load.
std::optional<ExtraPeriodShown> readExtraPeriod(core::FileNumbers& numbers, int fileNumber,
                                                const core::ElectionFolder& election, std::string_view name,
                                                std::int16_t employee, std::string& failure) {
    core::RecordFile* file = core::openUnderNumber(numbers, fileNumber, election.path(), name,
                                                   core::ExtraPeriodRecord::kSize, failure);
    if (!file) return std::nullopt;
    ExtraPeriodShown shown;
    const core::ReadResult read = file->read(employee, shown.record);
    if (read == core::ReadResult::Failed) {
        failure = core::describeFailure(*file);
        return std::nullopt;
    }
    shown.stored = read == core::ReadResult::Complete;
    // A partial read may have filled some fields, so the record is reset whole; hours are shown
    // from a complete record or as zeros.
    if (!shown.stored) shown.record = {};
    return shown;
}

// Null covers both a missing election and a file that would not open, so callers cannot tell the
// two apart. The file stays open under its number, and each caller closes it after its last use of
// the pointer.
core::RecordFile* openEmployees(core::FileNumbers& numbers, std::string_view type, std::string_view date) {
    const auto election = electionOf(type, date);
    if (!election || !election->exists()) return nullptr;
    std::string failure;
    return core::openUnderNumber(numbers, kEmployeeFileNumber, election->path(), employeeFileName(date),
                                 core::EmployeeOvertimeRecord::kSize, failure);
}

}  // namespace

std::int64_t employeeRecordCount(core::FileNumbers& numbers, std::string_view type, std::string_view date) {
    core::RecordFile* file = openEmployees(numbers, type, date);
    const std::int64_t count = file ? file->recordCount() : 0;
    numbers.close(kEmployeeFileNumber);
    return count;
}

std::optional<std::int16_t> lastEmployeeNumber(core::FileNumbers& numbers, std::string_view type,
                                               std::string_view date) {
    std::optional<std::int16_t> number;
    if (core::RecordFile* file = openEmployees(numbers, type, date)) {
        core::EmployeeOvertimeRecord last;
        const std::int64_t count = file->recordCount();
        // Records are numbered from 1, so the count is also the last record's number, and 0 leaves
        // nothing to read. The result is the `NDip` stored in that record, which need not equal
        // the count.
        if (count > 0 && file->read(count, last) != core::ReadResult::Failed)
            number = last.get(core::EmployeeOvertimeRecord::NDip);
    }
    numbers.close(kEmployeeFileNumber);
    return number;
}

std::optional<StoredPeriodHours> storedPeriodHours(core::FileNumbers& numbers, std::string_view type,
                                                   std::string_view date, int period, std::int16_t employee) {
    const auto election = electionOf(type, date);
    if (!election || !election->exists()) return std::nullopt;
    // Periods 1 to 3 share the employee record, while 4 and 5 each have a file of their own.
    // `period` must be 1 to 5: a 0 would index before the first period below, and anything above 4
    // opens the period-5 file.
    const bool extra = period > core::EmployeeOvertimeRecord::kPeriods;
    std::string failure;
    core::RecordFile* file = core::openUnderNumber(
        numbers, kEmployeeFileNumber, election->path(),
        extra ? (period == 4 ? "Quartum.tvd" : "Pentium.tvd") : employeeFileName(date),
        extra ? core::ExtraPeriodRecord::kSize : core::EmployeeOvertimeRecord::kSize, failure);
    std::optional<StoredPeriodHours> hours;
    // Generic because the two record types differ but describe a period with the same
    // PeriodFields. `hours` stays empty unless this runs, which is how a failed read becomes
    // nothing.
    const auto take = [&](const auto& record, const core::PeriodFields& f) {
        hours = StoredPeriodHours{{record.get(f.authorisedDay), record.get(f.authorisedFn), record.get(f.authorisedNf)},
                                  {record.get(f.paidDay), record.get(f.paidFn), record.get(f.paidNf)}};
    };
    if (file && extra) {
        core::ExtraPeriodRecord record;
        if (file->read(employee, record) != core::ReadResult::Failed) take(record, core::ExtraPeriodRecord::period);
    } else if (file) {
        core::EmployeeOvertimeRecord record;
        if (file->read(employee, record) != core::ReadResult::Failed)
            take(record, core::EmployeeOvertimeRecord::periods[static_cast<std::size_t>(period - 1)]);
    }
    numbers.close(kEmployeeFileNumber);
    return hours;
}

std::string ExtraPeriodShown::start() const { return shownText(record, core::ExtraPeriodRecord::period.start, stored); }
std::string ExtraPeriodShown::end() const { return shownText(record, core::ExtraPeriodRecord::period.end, stored); }

// The two pairs named in full are tested before the underscore rule, which they would also match
// and which gives period 4 alone. In year 13 "Europee_Comunali" shows periods 4 and 5,
// "Politiche_Regionali" all four frames and "Comunali" none; in year 14 all three show none.
ExtraFrames framesFor(std::string_view type, std::string_view date) {
    if (core::HourPoolRules::electionYear(date) >= 14) return {};
    if (type == "Europee_Comunali") return {true, true, false, false};
    if (type == "Politiche_Regionali") return {true, true, true, true};
    const bool withPeriod4 = type == "Referendum" || type == "Europee" || type == "Regionali" ||
                             type == "Provinciali" || type.find('_') != std::string_view::npos;
    return {withPeriod4, false, false, false};
}

std::optional<std::int16_t> employeeNumber(std::string_view text, std::int64_t recordCount) {
    const double value = core::leadingNumber(text);
    const std::optional<std::int16_t> number = core::toWholeNumber16(value);
    // With 40 records, 40 is accepted while 0 and 41 are not. An empty file refuses every number,
    // since 1 is already past its count.
    if (!number || *number < 1 || *number > recordCount) return std::nullopt;
    return number;
}

EmployeeLoad loadEmployee(core::FileNumbers& numbers, std::string_view type, std::string_view date,
                          std::string_view numberText, bool withPeriod4, bool withPeriod5) {
    EmployeeLoad load;
    const auto election = electionOf(type, date);
    const auto closeAll = [&] { numbers.closeRange(kEmployeeFileNumber, kPentiumFileNumber); };
    // `load` starts out as ElectionMissing, so this return needs no outcome of its own.
    if (!election || !election->exists()) {
        closeAll();
        return load;
    }
    // From here a file that cannot be opened or read is told by its name, never as a missing election.
    const auto unreadable = [&](std::string failure) {
        // The failure text is built by the caller while the file is still open, and only then are
        // the numbers closed.
        load.outcome = Outcome::Unreadable;
        load.failure = std::move(failure);
        closeAll();
        return load;
    };
    std::string failure;
    core::RecordFile* employees = core::openUnderNumber(numbers, kEmployeeFileNumber, election->path(),
                                                        employeeFileName(date), core::EmployeeOvertimeRecord::kSize,
                                                        failure);
    if (!employees) return unreadable(failure);
    core::RecordFile* control = core::openUnderNumber(numbers, kControlFileNumber, election->path(), "Meirin.tvd",
                                                      core::OvertimeControlRecord::kSize, failure);
    if (!control) return unreadable(failure);
    // Read before the number is checked, so a load that ends in NoSuchEmployee still carries the
    // control record.
    load.controlHeld = core::readHeldRecordToEdit(*control, load.control);
    if (load.controlHeld.state == core::HeldRecord::State::Failed) return unreadable(load.controlHeld.failure);

    const std::int64_t count = employees->recordCount();
    const auto number = employeeNumber(numberText, count);
    if (!number) {
        load.outcome = Outcome::NoSuchEmployee;
    } else {
        load.number = *number;
        core::EmployeeOvertimeRecord last;
        // An accepted number lies between 1 and `count`, so `count` is at least 1 here and names a
        // real record.
        if (employees->read(*number, load.employee) == core::ReadResult::Failed ||
            employees->read(count, last) == core::ReadResult::Failed)
            return unreadable(core::describeFailure(*employees));
        load.last = last;
        if (withPeriod4) {
            load.period4 = readExtraPeriod(numbers, kQuartumFileNumber, *election, "Quartum.tvd", *number, failure);
            if (!load.period4) return unreadable(failure);
            // Nested on purpose of the result: asking for period 5 without period 4 loads neither.
            if (withPeriod5) {
                load.period5 = readExtraPeriod(numbers, kPentiumFileNumber, *election, "Pentium.tvd", *number, failure);
                if (!load.period5) return unreadable(failure);
            }
        }
        load.outcome = Outcome::Loaded;
    }
    if (load.outcome == Outcome::NoSuchEmployee && count > 0) {
        // The pool boxes are the election's, whatever the employee.
        core::EmployeeOvertimeRecord last;
        // A failed read leaves `last` empty and the outcome at NoSuchEmployee.
        if (employees->read(count, last) != core::ReadResult::Failed) load.last = last;
    }
    closeAll();
    return load;
}

}  // namespace overtime
