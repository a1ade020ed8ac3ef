#pragma once
// The liquidation of an election's overtime for the expense statement: each employee's gross split
// between the two bodies that share the election, the employer charges on the pay of periods 1 and
// 2, the election's totals split the same way, and the report of the election's type and periods.
#include "printouts/overtime_rows.h"

#include <string_view>
#include <vector>

namespace printouts {

// The one election whose charges were shared one sixth to five sixths instead of halves.
bool sharedInSixths(std::string_view type, std::string_view date);

// One employee's row (Tabella3): the employee's own row with the gross split between the bodies and
// the employer charges on the pay of periods 1 and 2.
ReportRow liquidationRow(const EmployeeOvertime& employee, bool sixths);
// The election's totals (Tabella4), the charges summed over `employees` and split the same way.
ReportRow liquidationTotals(const ElectionEmployees& employees, const HeldControl& control,
                            bool sixths);

// The report of the liquidation by statement, by the election's type and its periods 4 and 5.
std::string_view statementLiquidationReport(std::string_view type, ExtraPeriods periods);

}  // namespace printouts
