#pragma once
// The tariff printout's run: the rows go into the report table "Tabella1", the report
// "tariffe.rpt" reads them, and the table is emptied again, also when the run fails, so that
// nothing of one printout is left for the next.
#include "parameters/tariff_print_rows.h"
#include "platform/db/record_set.h"
#include "platform/report/report_engine.h"

#include <string>
#include <vector>

namespace parameters {

inline constexpr const char* kTariffReportFile = "tariffe.rpt";

// Returns an empty text when the report ran, else what went wrong, for the person. Afterwards the
// table is empty, whatever the run returned, also of rows that were in it before.
std::string printTariffTable(db::RecordSet& tabella1, report::ReportEngine& engine,
                             const std::vector<TariffPrintRow>& rows);

}  // namespace parameters
