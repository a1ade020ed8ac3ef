/*
 * Adds up four contributions over the records of an employee file or an adjustment file and keeps
 * the rates that go with them. Both sums share one block reader and differ in how they find the
 * last record and in the rates they start from. A file that is not open, a failed read or an
 * overflowing sum gives no totals and a text in `failure`.
 */
#include "payments/contribution_totals.h"

#include "core/number_writers.h"
#include "core/numbered_file.h"
#include "core/records/adjustment_record.h"
#include "core/records/employee_overtime_record.h"

#include <algorithm>

namespace payments {
namespace {

// Works for any record type with these eight fields. Sums and rates use the same order, so index 3
// is Irap in both. Rates are replaced, not added: those of the last record read stand.
template <typename Record>
void addRecord(ContributionTotals& totals, const Record& record) {
    totals.sums[0] += record.get(Record::CpDip);
    totals.sums[1] += record.get(Record::FonCre);
    totals.sums[2] += record.get(Record::CpStato);
    totals.sums[3] += record.get(Record::Irap);
    totals.rates = std::array<core::Currency, 4>{record.get(Record::AliCpDip), record.get(Record::AliFonCre),
                                                 record.get(Record::AliCpStato), record.get(Record::AliIrap)};
}

// Records 1 to `last` into the totals, read in blocks, up to the first that is not whole; false when
// one could not be read, which `failure` then names.
template <typename Record>
bool addRecords(ContributionTotals& totals, core::RecordFile& file, std::int64_t last, std::string& failure) {
    bool read = true;
    file.forEachRecord(1, last, [&](std::int64_t, core::ConstBytes bytes, core::ReadResult result) {
        // Returning false ends the walk; the assignment also marks it as a failure, which the next
        // line does not, so totals up to an incomplete record still count.
        if (result == core::ReadResult::Failed) return read = false;
        if (result != core::ReadResult::Complete) return false;
        Record record;
        std::copy(bytes.begin(), bytes.end(), record.bytes.begin());
        addRecord(totals, record);
        return true;
    });
    if (!read) failure = core::describeFailure(file);
    return read;
}

// Amounts no sum can hold are no figures of an election: the file is damaged.
std::string tooLarge(const core::RecordFile& file) {
    return core::describeFailure(file.path(), std::make_error_code(std::errc::value_too_large));
}

}  // namespace

// An empty file, or one whose first record is incomplete, gives totals with nothing added, not a
// failure. The try spans the whole body, so an overflow in any addition ends in the handler below.
std::optional<ContributionTotals> sumEmployeeContributions(core::RecordFile& employees, std::string& failure) try {
    using core::EmployeeOvertimeRecord;
    if (!employees.isOpen()) {
        failure = core::describeFailure(employees);
        return std::nullopt;
    }
    ContributionTotals totals;
    const std::int64_t stored = employees.recordCount();
    if (stored == 0) return totals;
    // Record 1 is read on its own for the declared number of employees, then again with the others
    // for its amounts.
    EmployeeOvertimeRecord record;
    const core::ReadResult first = employees.read(1, record);
    if (first == core::ReadResult::Failed) {
        failure = core::describeFailure(employees);
        return std::nullopt;
    }
    if (first != core::ReadResult::Complete) return totals;
    const std::int64_t declared = record.get(EmployeeOvertimeRecord::Dipendenti);
    // The smaller count wins: 50 declared with 40 stored reads 40, and 40 declared with 50 stored
    // leaves the last 10 out.
    if (!addRecords<EmployeeOvertimeRecord>(totals, employees, std::min(declared, stored), failure)) return std::nullopt;
    return totals;
} catch (const core::CurrencyOverflow&) {
    failure = tooLarge(employees);
    return std::nullopt;
}

std::optional<ContributionTotals> sumAdjustmentContributions(core::RecordFile& adjustments, std::string& failure) try {
    using core::AdjustmentRecord;
    if (!adjustments.isOpen()) {
        failure = core::describeFailure(adjustments);
        return std::nullopt;
    }
    ContributionTotals totals;
    // Set before reading, so a file without records still has four zero rates; the first record
    // added replaces them.
    totals.rates = std::array<core::Currency, 4>{};
    if (!addRecords<AdjustmentRecord>(totals, adjustments, adjustments.recordCount(), failure)) return std::nullopt;
    return totals;
} catch (const core::CurrencyOverflow&) {
    failure = tooLarge(adjustments);
    return std::nullopt;
}

// The percent sign stands before the number, and the adjustment mode goes without it.
std::string rateCaption(PaymentMode mode, core::Currency rate) {
    const std::string plain = core::formatPlainNumber(rate);
    return mode == PaymentMode::Adjustment ? plain : "%" + plain;
}

}  // namespace payments
