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
    core::OvertimeControlRecord control;  // record 1 of the control file, zeros when empty
    // The employee or the control file could not be opened or read; nothing else is given then.
    std::optional<core::Message> failure;
};

// The employee file is left open under number 3, the control file under number 4.
OvertimeCost overtimeCost(core::FileNumbers& files, const core::ElectionFolder& election);

// How a rate's amount is taken to the cent: the product of gross and rate is kept to four
// decimals and divided by 100; the entry rounds that quotient to the cent at once, the revision
// first keeps it to four decimals as money too.
enum class RateQuotient { RoundedAtOnce, KeptAsMoneyFirst };

// The cost of the paid hours of `period` (1 or 2) of every employee record, each kind of hour
// priced at its tariff and rounded to the cent, with the contribution and IRAP on the gross, each
// rounded to the cent. The employee file is left open under number 3.
struct PeriodCost {
    core::Currency amount;
    std::optional<core::Message> failure;
};
PeriodCost periodHoursCost(core::FileNumbers& files, const core::ElectionFolder& election, int period,
                           RateQuotient quotient = RateQuotient::RoundedAtOnce);

}  // namespace statement
