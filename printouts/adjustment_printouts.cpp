/*
 * Builds report rows by starting from the rows of the ordinary overtime liquidation and putting
 * the adjustment's values in place of chosen ones. The liquidation walks three files in step by
 * record number; the totals lay one record of the adjustment file over the election's control
 * totals. The files are opened before the first row is built, so one that cannot be opened leaves
 * no partial list.
 */
#include "printouts/adjustment_printouts.h"

#include "core/numbered_file.h"
#include "core/record_file.h"
#include "core/records/adjustment_record.h"
#include "core/records/meirinc_record.h"

namespace printouts {
namespace {

using Employee = core::EmployeeOvertimeRecord;
using Adjustment = core::AdjustmentRecord;
using Extra = core::ExtraPeriodRecord;

// An empty text and one made only of zero bytes both give "00/00/00"; a text of blanks is returned
// as it is.
std::string periodDate(const Extra& record, core::TextField field) {
    const std::string text = record.get(field);
    return text.find_first_not_of('\0') == std::string::npos ? std::string("00/00/00") : text;
}

}  // namespace

std::vector<ReportRow> adjustmentLiquidationRows(const core::ElectionFolder& election) {
    core::RecordFile employees = openOrFail(election.path(), election.date() + ".tvd", Employee::kSize);
    core::RecordFile adjustments = openOrFail(election.path(), "Congs.tvd", Adjustment::kSize);
    core::RecordFile fourth = openOrFail(election.path(), "Quartum.tvd", Extra::kSize);
    // The amounts at the adjustment's tariffs take the place of those liquidated, under the same names.
    const std::pair<const char*, core::CurrencyField> amounts[] = {
        {"CompDf", Adjustment::CompDf},       {"CompNof", Adjustment::CompNof},   {"CompNef", Adjustment::CompNef},
        {"Dovuto", Adjustment::Dovuto},       {"AliCpStato", Adjustment::AliCpStato}, {"CpStato", Adjustment::CpStato},
        {"AliIrap", Adjustment::AliIrap},     {"Irap", Adjustment::Irap},         {"TotaleSpesa", Adjustment::TotaleSpesa},
        {"AliCpDip", Adjustment::AliCpDip},   {"CpDip", Adjustment::CpDip},       {"AliFonCre", Adjustment::AliFonCre},
        {"FonCre", Adjustment::FonCre},       {"TotaleContr", Adjustment::TotaleContr}};
    std::vector<ReportRow> rows;
    // Record numbers start at 1, and the employee file alone sets how many rows there are.
    for (std::int64_t i = 1; i <= employees.recordCount(); ++i) {
        const Employee employee = readOrFail<Employee>(employees, i);
        const Adjustment adjustment = readOrFail<Adjustment>(adjustments, i);
        const Extra period4 = readOrFail<Extra>(fourth, i);
        ReportRow row = Database1(employee);
        // Values are replaced in place, so the row keeps its columns and their order; a column not
        // named in amounts keeps the employee's value.
        for (auto& [name, value] : row)
            for (const auto& [amountName, field] : amounts)
                if (name == amountName) value = adjustment.get(field);
        // Read from the employee record, because the row's own "Dovuto" now holds the adjustment's
        // amount.
        row.push_back({"Pagato", employee.get(Employee::Dovuto)});
        row.push_back({"CpStatoPrimo", adjustment.get(Adjustment::DiffDovuto)});
        row.push_back({"QuartusDal", periodDate(period4, Extra::QuartusDal)});
        row.push_back({"QuartusAl", periodDate(period4, Extra::QuartusAl)});
        rows.push_back(std::move(row));
    }
    return rows;
}

ReportRow adjustmentTotalsRow(const core::ElectionFolder& election) {
    using M = core::MeirincRecord;
    core::RecordFile adjustmentFile = openOrFail(election.path(), "Meirinc.tvd", M::kSize);
    const HeldFields<M> adjustment = readHeldOrFail<M>(adjustmentFile);
    const HeldControl control = readControlTotals(election);
    std::string datainail = adjustment.get(M::datainail);
    // A field of nothing but zero bytes becomes an empty text here, not the "00/00/00" of
    // periodDate.
    if (datainail.find_first_not_of('\0') == std::string::npos) datainail.clear();
    ReportRow row = controlTotalsRow(control, true, false);
    for (auto& [name, value] : row) {
        if (name == "Irpef") value = adjustment.get(M::Irpef);
        else if (name == "datainail") value = datainail;
        else if (name == "inail") value = adjustment.get(M::inail);
    }
    return row;
}

}  // namespace printouts
