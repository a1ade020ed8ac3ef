#pragma once
// The overtime cost of an election for its statement: every declared employee's gross pay with
// the employer's pension contribution and IRAP, plus the election's INAIL amount; and, for the
// combined election of State and Region, the cost of the paid hours of the first period (the
// State's share) and of the second (the Region's).
#include "core/currency.h"
#include "core/election_folder.h"
#include "core/file_numbers.h"
#include "core/message.h"
#include "core/records/overtime_control_record.h"

#include <optional>

namespace statement {

struct OvertimeCost {
    // Gross pay, contribution and IRAP of employees 1 to the smaller of the declared employees and
    // the employee records, plus INAIL.
    core::Currency total;
    // Record 1 of the control file: zeros when it holds none, or holds it only in part.
    core::OvertimeControlRecord control;
    // The employee or the control file could not be opened or read; nothing else is given then.
    std::optional<core::Message> failure;
    // The employee file ends before the employees it declares: the total misses something, and
    // is no total.
    std::optional<core::Message> incomplete;
};

// The employee file is left open under number 3, the control file under number 4.
OvertimeCost overtimeCost(core::FileNumbers& files, const core::ElectionFolder& election);

// The cost of the paid hours of `period` (1 or 2) of every employee record, as the overtime's own
// statement lines price them (core::periodCost). The employee file is left open under number 3.
struct PeriodCost {
    core::Currency amount;
    std::optional<core::Message> failure;
};
PeriodCost periodHoursCost(core::FileNumbers& files, const core::ElectionFolder& election, int period);

}  // namespace statement
