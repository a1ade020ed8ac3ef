#include "payments/contribution_totals.h"

#include "core/number_writers.h"
#include "core/records/adjustment_record.h"
#include "core/records/employee_overtime_record.h"

#include <algorithm>

namespace payments {
namespace {

template <typename Record>
void addRecord(ContributionTotals& totals, const Record& record) {
    totals.sums[0] += record.get(Record::CpDip);
    totals.sums[1] += record.get(Record::FonCre);
    totals.sums[2] += record.get(Record::CpStato);
    totals.sums[3] += record.get(Record::Irap);
    totals.rates = std::array<core::Currency, 4>{record.get(Record::AliCpDip), record.get(Record::AliFonCre),
                                                 record.get(Record::AliCpStato), record.get(Record::AliIrap)};
}

}  // namespace

std::optional<ContributionTotals> sumEmployeeContributions(core::RecordFile& employees) try {
    using core::EmployeeOvertimeRecord;
    ContributionTotals totals;
    const std::int64_t stored = employees.recordCount();
    if (stored == 0) return totals;
    EmployeeOvertimeRecord record;
    if (employees.read(1, record) != core::ReadResult::Complete) return totals;
    const std::int64_t declared = record.get(EmployeeOvertimeRecord::Dipendenti);
    const std::int64_t last = std::min(declared, stored);
    for (std::int64_t k = 1; k <= last; ++k) {
        if (employees.read(k, record) != core::ReadResult::Complete) break;
        addRecord(totals, record);
    }
    return totals;
} catch (const core::CurrencyOverflow&) {
    return std::nullopt;
}

std::optional<ContributionTotals> sumAdjustmentContributions(core::RecordFile& adjustments) try {
    using core::AdjustmentRecord;
    ContributionTotals totals;
    totals.rates = std::array<core::Currency, 4>{};
    const std::int64_t stored = adjustments.recordCount();
    AdjustmentRecord record;
    for (std::int64_t k = 1; k <= stored; ++k) {
        if (adjustments.read(k, record) != core::ReadResult::Complete) break;
        addRecord(totals, record);
    }
    return totals;
} catch (const core::CurrencyOverflow&) {
    return std::nullopt;
}

std::string rateCaption(PaymentMode mode, core::Currency rate) {
    const std::string plain = core::formatPlainNumber(rate);
    return mode == PaymentMode::Adjustment ? plain : "%" + plain;
}

}  // namespace payments
