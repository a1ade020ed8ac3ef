/*
 * Reads a report's tables into plain strings. Each table view of the definition becomes one
 * section, its headings and alignment flags taken from the columns and its cells from a record set
 * walked row by row. loadReportContent opens the report by its file name and hands the definition
 * and database to readReportContent.
 */
#include "desktop/report_content.h"

#include "platform/db/record_set.h"
#include "platform/report/runnable_report.h"

namespace desktop {

ReportContent readReportContent(const report::ReportDefinition& definition,
                                const std::shared_ptr<db::Database>& reportDatabase) {
    ReportContent content{definition.title, {}};
    for (const report::ReportTableView& view : definition.tables) {
        ReportSection section;
        section.table = view.table;
        for (const report::ReportColumn& column : view.columns) {
            section.headings.push_back(column.heading);
            // Heading, flag and cell of a column share one index, which the layout relies on.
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
    // Kept by name, since both its definition and its database are used below.
    const report::RunnableReport report = report::openReport(dataRoot, reportFileName);
    return readReportContent(report.definition, report.database);
}

}  // namespace desktop
