#pragma once
// The rows the overtime printouts hand to their reports: one Tabella3 row per employee with the
// hours of periods 4 and 5 beside it, the election's control totals (Tabella4), the fixed period
// (Tabella6) and the contribution rates (Tabella10). Read from the election's files here, so the
// form only adds them and runs the report.
#include "core/election_folder.h"
#include "core/large_buffer.h"
#include "core/records/contribution_rates.h"
#include "core/records/employee_overtime_record.h"
#include "core/records/extra_period_record.h"
#include "core/records/overtime_control_record.h"
#include "printouts/printout_files.h"
#include "printouts/station_lists.h"

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace printouts {

// Which extra periods the election has (the search shows their option boxes).
struct ExtraPeriods {
    bool fourth = false;
    bool fifth = false;
};

// One employee with the records of periods 4 and 5 beside it; no record for a period the
// election does not have.
struct EmployeeOvertime {
    core::EmployeeOvertimeRecord employee;
    std::optional<core::ExtraPeriodRecord> fourth;
    std::optional<core::ExtraPeriodRecord> fifth;
};

// The employees of an election as the printouts hold them: some ten megabytes at twenty thousand,
// filled once from end to end, in large pages where the system offers them (large_buffer.h).
using ElectionEmployees = std::vector<EmployeeOvertime, core::LargeBufferAllocator<EmployeeOvertime>>;

// The employees of the election: records 1 to the `Dipendenti` of record 1, no further than the
// file's last whole record. A missing period-4 or period-5 record reads as zeros.
ElectionEmployees readEmployees(const core::ElectionFolder& election, ExtraPeriods periods);

// The control record as a printout may use it: the fields it holds whole.
using HeldControl = HeldFields<core::OvertimeControlRecord>;

// Record 1 of "Meirin.tvd"; zeros when the file holds none; of a part, the fields it holds whole.
HeldControl readControlTotals(const core::ElectionFolder& election);

// Record 1 of "Conprev.dat"; nothing when the rates were never entered. Throws PrintoutIncomplete
// when the file holds it only in part: every rate is printed.
std::optional<core::ContributionRates> readContributionRates();

// The 55 fields of the employee's record, under their own names.
ReportRow Database1(const core::EmployeeOvertimeRecord& employee);
// The employee's row with the 18 fields of periods 4 and 5: "00/00/00" and zero hours for a period
// the election does not have.
ReportRow employeeRow(const EmployeeOvertime& employee);

// The spending commitment's row: the authorised hours of every period at the employee's tariffs
// and rates, whatever was paid.
ReportRow commitmentRow(const EmployeeOvertime& employee);

// Tabella4: the control totals; the INAIL amount of period 1 or 2 only for a printout of that period.
// Throws PrintoutIncomplete when the control file's part lacks a field the row prints.
ReportRow controlTotalsRow(const HeldControl& control, bool inailFirst, bool inailSecond);
// Tabella6: the period the overtime printouts cover.
ReportRow fixedPeriodRow();
// Tabella10: the four rates.
ReportRow ratesRow(const core::ContributionRates& rates);

}  // namespace printouts
