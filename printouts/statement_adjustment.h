#pragma once
// The overtime adjustment on the expense statement: the extra cost of paying the overtime at the
// new tariffs ("Congs.tvd"), and for the combined elections with the Comune the part computed on
// the paid hours of period 1 ("Congs1.tvd"), which the State bears alone.
#include "core/currency.h"
#include "core/election_folder.h"
#include "forms_common/printout_run.h"

#include <string>
#include <string_view>

namespace printouts {

struct AdjustmentSums {
    core::Currency all;           // every employee's difference, employer contribution and IRAP
    core::Currency firstPeriod;   // the same on period 1, for the employees of "Congs.tvd"
};

// One employee's extra cost: the difference with the employer contribution and IRAP on it.
core::Currency adjustmentCost(core::Currency diffDovuto, core::Currency cpStato, core::Currency irap);

// Sums "Congs.tvd" and, record by record beside it, "Congs1.tvd" (a record missing there counts 0).
// Missing files are empty. False, with `failure` set, when a file cannot be opened or read.
bool readAdjustmentSums(const core::ElectionFolder& election, AdjustmentSums& sums, std::string& failure);

// The adjustment fields of the statement row: for "Politiche_Comunali" and "Europee_Comunali" the
// adjustment less its period-1 part, divided two thirds / one third or in halves, and the period-1
// part; for every other type the whole adjustment alone.
printout::ReportRow Conguaglio(std::string_view type, const AdjustmentSums& sums);

// The row of the statement after adjustment: the fields of Conguaglio for "Politiche_Comunali";
// for the other types the overtime line alone, the adjustment with the INAIL on it.
printout::ReportRow adjustedStatementRow(std::string_view type, const AdjustmentSums& sums, core::Currency inail);
std::string_view adjustedStatementReport(std::string_view type);

}  // namespace printouts
