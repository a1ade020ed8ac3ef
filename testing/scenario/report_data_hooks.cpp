/*
 * Connects the scenario data statements to the session's report database and turns captured report
 * runs into plain views. The prepare hook installs the capturing engine, and the report hook later
 * reads that engine back from the session, so preparation has to come first. The other hooks work
 * on the session's data root and turn standard exceptions into error text for the caller.
 */
#include "testing/scenario/report_data_hooks.h"

#include "platform/report/report_files.h"
#include "testing/capturing_report_engine.h"
#include "testing/report_snapshot.h"
#include "testing/session.h"

#include <exception>

namespace harness {

namespace {

// The file name a run names, whether a bare name or a full path with either separator.
std::string reportFileOf(const std::string& name) {
    // Whichever separator comes last counts, so "C:\a/b.rpt" gives "b.rpt"; a name that ends in a
    // separator gives an empty string.
    const auto slash = name.find_last_of("/\\");
    return slash == std::string::npos ? name : name.substr(slash + 1);
}

ReportRunView viewOf(const CapturedRun& run) {
    ReportRunView view{reportFileOf(run.reportFileName), run.windowTitle, static_cast<int>(run.destination), {}, run.reports};
    for (const TableSnapshot& table : run.tables.tables) {
        ReportTableView rows{table.table, {}};
        for (std::size_t r = 0; r < table.rows.size(); ++r) {
            std::vector<FieldValue> fields;
            // Values are looked up by row index and column name, so the fields of a row keep the
            // column order.
            for (const auto& column : table.columns) fields.push_back({column.name, table.text(r, column.name)});
            rows.rows.push_back(std::move(fields));
        }
        view.tables.push_back(std::move(rows));
    }
    return view;
}

}  // namespace

DataHooks reportDataHooks() {
    DataHooks hooks;
    hooks.prepareSession = [](Session& session) { session.installReportEngine<CapturingReportEngine>(); };
    hooks.copyData = [](Session& session) -> std::string {
        try {
            report::installShippedData(session.dataRoot());
            // An empty string means success here and in addTableRow.
            return {};
        } catch (const std::exception& e) {
            return e.what();
        }
    };
    hooks.addTableRow = [](Session& session, const std::string& table, const std::vector<FieldValue>& fields) -> std::string {
        FieldTexts texts;
        for (const auto& f : fields) texts.emplace_back(f.field, f.value);
        try {
            addReportRow(session.dataRoot(), table, texts);
            return {};
        } catch (const std::exception& e) {
            return e.what();
        }
    };
    hooks.tableRowCount = [](Session& session, const std::string& table, std::string& error) -> std::optional<long> {
        try {
            return static_cast<long>(countReportRows(session.dataRoot(), table));
        } catch (const std::exception& e) {
            // The nullopt result marks the failure, so a count of 0 still means a readable table
            // without rows.
            error = e.what();
            return std::nullopt;
        }
    };
    hooks.reportRuns = [](Session& session) {
        std::vector<ReportRunView> runs;
        // With no engine, or one of another type, the cast gives null and the list stays empty.
        if (const auto* engine = dynamic_cast<const CapturingReportEngine*>(session.reportEngine()))
            for (const CapturedRun& run : engine->runs()) runs.push_back(viewOf(run));
        return runs;
    };
    return hooks;
}

}  // namespace harness
