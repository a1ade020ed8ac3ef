#pragma once
// The overtime lines of an election's expense statement ("Rendi.tvd"), kept in step with the
// election's overtime records: the cost of the overtime with the institution's charges and INAIL,
// and for an election whose overtime the State and the Region share, each one's part.
#include "core/currency.h"
#include "core/election_folder.h"
#include "core/records/employee_overtime_record.h"

#include <optional>
#include <string>

namespace core {

// base × rate % to cents, halves away from zero (25,00 at 8,5 % is 2,13).
Currency chargeAt(Currency base, Currency ratePercent);

// What one employee's paid hours of period 1, 2 or 3 cost: each kind priced at the employee's
// tariff and rounded to cents, plus the employer contribution and IRAP at the employee's rates.
Currency periodCost(const EmployeeOvertimeRecord& employee, int period);

enum class OvertimeSplit {
    Whole,           // one line, `straordinario`
    StateAndRegion,  // `carico` the State's part (period 1), `TotComune` the Region's (period 2),
                     // `straordinario` the rest
};

// Sets the overtime lines to the election's overtime as its records hold it now, and moves
// `totale` by their change (`differenza` = `totale` - `acconti`). Writes nothing when the lines
// already agree, or when there is no statement (no "Rendi.tvd", or an empty one). Returns what
// failed when a file cannot be read or the statement cannot be written; the statement then stays
// as it was.
std::optional<std::string> updateStatementOvertime(const ElectionFolder& election, OvertimeSplit split);

}  // namespace core
