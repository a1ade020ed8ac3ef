/*
 * Carries out a report run without printing: run() reads the definition and the table rows from
 * the data root, stores them with the settings in a CapturedRun and appends that to runs_ whether
 * the run succeeded or failed. shownRows() later formats the stored rows through the definition's
 * columns, so it reads the snapshot and not the database.
 */
#include "testing/capturing_report_engine.h"

#include "core/paths.h"
#include "core/text_case.h"
#include "platform/db/db_error.h"
#include "platform/report/report_content.h"
#include "platform/report/runnable_report.h"

#include <stdexcept>

namespace harness {

std::vector<std::vector<std::string>> CapturedRun::shownRows(std::string_view table) const {
    std::vector<std::vector<std::string>> shown;
    if (!definition) return shown;
    for (const auto& view : definition->tables) {
        // Table names match whatever their case, and a table the definition lists twice gives its
        // rows twice.
        if (!core::equalIgnoringCase(view.table, table)) continue;
        const TableSnapshot& rows = tables.table(view.table);
        for (std::size_t r = 0; r < rows.rows.size(); ++r) {
            std::vector<std::string> cells;
            for (const auto& column : view.columns) cells.push_back(report::formatCell(column.format, rows.value(r, column.field)));
            shown.push_back(std::move(cells));
        }
    }
    return shown;
}

bool CapturingReportEngine::run() {
    const auto root = dataRoot_ ? *dataRoot_ : core::dataRoot();
    CapturedRun captured;
    captured.reportFileName = reportFileName();
    captured.windowTitle = windowTitle();
    captured.destination = destination();
    const Split split = takeSplit();
    try {
        // The definition is read and checked before the tables are, so a run that cannot happen
        // records no snapshot.
        captured.definition = report::openReport(root, reportFileName()).definition;
        captured.tables = snapshotReportTables(root);
        if (pendingFailure_) {
            // Copied out and cleared before the throw, so that a single run fails. A run that
            // already failed at the definition or the snapshot leaves the failure pending for the
            // next one.
            const std::string failure = *pendingFailure_;
            pendingFailure_.reset();
            throw std::runtime_error(failure);
        }
        if (!split.field.empty()) {
            // Read as the desktop reads them, so that a split the report cannot make fails here too.
            captured.reports = report::loadSplitReportContents(root, reportFileName(), {}, {split.table, split.field}).size();
        }
        captured.ran = true;
    } catch (const std::exception& e) {
        captured.error = e.what();
    }
    lastError_ = captured.error;
    // Saved now because captured is moved from on the next line.
    const bool ran = captured.ran;
    runs_.push_back(std::move(captured));
    return ran;
}

const CapturedRun& CapturingReportEngine::lastRun() const {
    if (runs_.empty()) throw std::out_of_range("no report has run");
    return runs_.back();
}

}  // namespace harness
