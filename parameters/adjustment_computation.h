#pragma once
// One employee's adjustment: the paid hours repriced at the tariffs of a grid row, the
// difference from what was paid, and the contributions and IRAP on that difference.
#include "core/records/adjustment_record.h"
#include "core/records/employee_overtime_record.h"
#include "core/records/employee_tariff_table.h"
#include "parameters/legacy_tariff_rule.h"

#include <cstddef>

namespace parameters {

// The record of `employee` for `file`, repriced with row `row` of `grid`. All periods take the
// paid hours of every period against the gross paid; period 1 takes its own hours against their
// gross at the tariffs the employee was paid. Throws core::CurrencyOverflow when an amount leaves
// the range of the currency.
core::AdjustmentRecord adjustEmployee(const core::EmployeeOvertimeRecord& employee, const core::EmployeeTariffTable& grid,
                                      std::size_t row, AdjustmentFile file);

}  // namespace parameters
