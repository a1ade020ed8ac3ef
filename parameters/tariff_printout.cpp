#include "parameters/tariff_printout.h"

#include "core/paths.h"
#include "platform/db/db_error.h"

#include <cstdint>

namespace parameters {

namespace {

// Rows are visited in the order they were added, so the printout's own rows are the `added`
// ones that follow the `before` rows that were there already.
void removeAddedRows(db::RecordSet& table, std::int64_t before, std::int64_t added) {
    if (added == 0) return;
    table.moveFirst();
    for (std::int64_t i = 0; i < before; ++i) table.moveNext();
    for (std::int64_t i = 0; i < added; ++i) {
        table.deleteCurrent();
        table.moveNext();
    }
}

}  // namespace

std::string printTariffTable(db::RecordSet& tabella1, report::ReportEngine& engine,
                             const std::vector<TariffPrintRow>& rows) {
    std::string failure;
    std::int64_t before = 0;
    std::int64_t added = 0;
    try {
        before = tabella1.rowCount();
        {
            db::WriteBatch batch(tabella1.database());
            for (const TariffPrintRow& row : rows) {
                tabella1.addNew();
                tabella1.setField("Categoria", row.Categoria);
                tabella1.setField("Exqualifica", row.Exqualifica);
                tabella1.setField("Diurno", row.Diurno);
                tabella1.setField("FestNo", row.FestNo);
                tabella1.setField("NottFe", row.NottFe);
                tabella1.update();
                ++added;
            }
        }
        // The report file is the form's own; no window title of its own, shown in a window.
        engine.setReportFileName(core::resolveName(core::stampeDir(), kTariffReportFile).string());
        engine.setWindowTitle({});
        engine.setDestination(report::Destination::Window);
        if (!engine.run()) failure = engine.lastError().empty() ? "la stampa non è stata eseguita" : engine.lastError();
    } catch (const db::DbError& error) {
        tabella1.cancelUpdate();
        failure = error.description();
    }
    try {
        db::WriteBatch batch(tabella1.database());
        removeAddedRows(tabella1, before, added);
    } catch (const db::DbError& error) {
        if (failure.empty()) failure = error.description();
    }
    return failure;
}

}  // namespace parameters
