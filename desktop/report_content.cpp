#include "desktop/report_content.h"

#include "core/paths.h"
#include "platform/db/record_set.h"
#include "platform/db/report_database.h"
#include "platform/report/report_files.h"

#include <stdexcept>

namespace desktop {

ReportContent readReportContent(const report::ReportDefinition& definition,
                                const std::shared_ptr<db::Database>& reportDatabase) {
    ReportContent content{definition.title, {}};
    for (const report::ReportTableView& view : definition.tables) {
        ReportSection section;
        section.table = view.table;
        for (const report::ReportColumn& column : view.columns) {
            section.headings.push_back(column.heading);
            section.rightAligned.push_back(column.format != report::ColumnFormat::Text);
        }
        db::RecordSet rows(reportDatabase, view.table);
        for (; !rows.isPastLast(); rows.moveNext()) {
            std::vector<std::string> cells;
            for (const report::ReportColumn& column : view.columns)
                cells.push_back(report::formatCell(column.format, rows.field(column.field)));
            section.rows.push_back(std::move(cells));
        }
        content.sections.push_back(std::move(section));
    }
    return content;
}

ReportContent loadReportContent(const std::filesystem::path& dataRoot, std::string_view reportFileName) {
    const auto stampe = core::resolveName(dataRoot, "Stampe");
    const auto definitionFile = report::reportDefinitionPath(stampe, reportFileName);
    if (reportFileName.empty() || !std::filesystem::is_regular_file(definitionFile))
        throw std::runtime_error("Report inesistente: " + std::string(reportFileName));
    const report::ReportDefinition definition = report::loadReportDefinition(definitionFile);
    auto database = db::Database::open(db::reportDatabasePath(stampe));
    if (const auto missing = report::missingNames(definition, *database); !missing.empty())
        throw std::runtime_error("Il report " + std::string(reportFileName) + " usa campi inesistenti: " + missing.front());
    return readReportContent(definition, database);
}

}  // namespace desktop
