#include "platform/report/runnable_report.h"

#include "core/paths.h"
#include "platform/db/report_database.h"
#include "platform/report/report_files.h"

#include <stdexcept>
#include <string>

namespace report {

RunnableReport openReport(const std::filesystem::path& dataRoot, std::string_view reportFileName) {
    const auto stampe = core::resolveName(dataRoot, core::kStampeFolder);
    // The definitions come into the data root as each report is run, not all at every start.
    if (!reportFileName.empty()) {
        try {
            installShippedDefinition(stampe, reportFileName);
        } catch (const std::exception&) {
            // A Stampe that cannot be written keeps the definition it holds and the report runs on it.
            if (!std::filesystem::is_regular_file(reportDefinitionPath(stampe, reportFileName))) throw;
        }
    }
    const auto definitionFile = reportDefinitionPath(stampe, reportFileName);
    if (reportFileName.empty() || !std::filesystem::is_regular_file(definitionFile))
        throw std::runtime_error("Report inesistente: " + std::string(reportFileName));
    RunnableReport report{loadReportDefinition(definitionFile), db::Database::open(db::reportDatabasePath(stampe))};
    if (const auto missing = missingNames(report.definition, *report.database); !missing.empty())
        throw std::runtime_error("Il report " + std::string(reportFileName) + " usa campi inesistenti: " + missing.front());
    return report;
}

}  // namespace report
