#pragma once
// The printouts of an overtime adjustment: the liquidation at the adjustment's tariffs beside what
// was paid, and the rows of the adjustment's payment documents.
#include "core/election_folder.h"
#include "printouts/overtime_rows.h"

#include <vector>

namespace printouts {

// One row per whole record of the employee file, paired by record number with the adjustment
// ("Congs.tvd") and with the period-4 dates ("Quartum.tvd"); a record missing in either reads as
// zeros and "00/00/00". Throws PrintoutFailure naming a file that cannot be opened or read.
std::vector<ReportRow> adjustmentLiquidationRows(const core::ElectionFolder& election);

// Tabella4 of the adjustment liquidation: IRPEF and INAIL of the adjustment ("Meirinc.tvd"), the
// pools, averages and first-period INAIL of the election ("Meirin.tvd").
ReportRow adjustmentTotalsRow(const core::ElectionFolder& election);

}  // namespace printouts
