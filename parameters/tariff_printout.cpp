#include "parameters/tariff_printout.h"

#include "forms_common/printout_run.h"

namespace parameters {

std::string printTariffTable(db::RecordSet& tabella1, report::ReportEngine& engine,
                             const std::vector<TariffPrintRow>& rows) {
    std::vector<printout::ReportRow> tableRows;
    tableRows.reserve(rows.size());
    for (const TariffPrintRow& row : rows) {
        tableRows.push_back({{"Categoria", row.Categoria},
                             {"Exqualifica", row.Exqualifica},
                             {"Diurno", row.Diurno},
                             {"FestNo", row.FestNo},
                             {"NottFe", row.NottFe}});
    }
    // The report file is the form's own; no window title of its own, shown in a window. Only this
    // printout fills Tabella1, so it leaves it empty: a row an interrupted run left goes too.
    return printout::runPrintout(engine, tabella1, tableRows,
                                 {.reportFile = kTariffReportFile,
                                  .destination = report::Destination::Window,
                                  .afterRun = printout::AfterRun::EmptyTables});
}

}  // namespace parameters
