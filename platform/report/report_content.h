#pragma once
// What a report prints at the moment it runs: its definition applied to the rows the report tables
// hold and to the fields of the run, every text already written as it prints. Reading it all
// before the run returns is what lets a printout remove its rows right after.
#include "core/date.h"
#include "platform/report/report_definition.h"

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace report {

// What the heading takes from the run rather than from the tables.
struct RunFields {
    std::string institution;   // record 1 of "Ente.dat" as stored; blanks when there is none
    core::Date printDate;
};

struct ShownColumn {
    std::string heading;       // "\n" between the two lines of a two-line heading
    Alignment alignment = Alignment::Left;
    double width = 0;          // share of the printable width; a table narrower than the page is centred
};

enum class LineKind { Row, GroupHeading, GroupTotal, GrandTotal };

struct ReportLine {
    LineKind kind = LineKind::Row;
    // A row or a total: one text per shown column (a total holds its label in the first and its
    // sums in the summed columns); a group heading: its one text.
    std::vector<std::string> cells;
    bool newPage = false;      // the line starts a page of its own, unless the page is still empty
};

struct ReportSection {
    std::vector<ShownColumn> columns;
    std::vector<ReportLine> lines;
    std::size_t labelColumns = 1;   // the columns a total's label spans, before the first sum
    bool columnHeadings = true;     // false for a table printed as labelled lines
    // Labelled lines (the withholdings, the rates, a statement) read as one block: they go on one
    // page, together with the labelled lines that follow them.
    bool keepTogether = false;
};

struct ReportContent {
    std::string title;
    Orientation orientation = Orientation::Portrait;
    std::vector<HeadingLine> heading;   // placeholders filled in; a side whose fields are all blank is left out
    std::vector<ReportSection> sections;
};

// The rows of each table the definition shows, in the order they were added, grouped and totalled.
ReportContent readReportContent(const ReportDefinition& definition, const std::shared_ptr<db::Database>& reportDatabase,
                                const RunFields& run);

// The report split by the value of one field of one table: a report of its own for each value, in
// the order the values first come among the rows, with only that value's rows of the table (the
// other tables are shown whole by every one). A heading field of that table takes the value's
// first row. Every row is read once, whatever the number of values: the member lists of a
// thousand stations are one read.
std::vector<ReportContent> readSplitReportContents(const ReportDefinition& definition,
                                                   const std::shared_ptr<db::Database>& reportDatabase,
                                                   const RunFields& run, const FieldReference& splitBy);

// The report file `reportFileName` of the data root's Stampe with its rows. Throws
// std::runtime_error with the message for the person when the definition is missing or
// unreadable, or names tables or fields the report database lacks.
ReportContent loadReportContent(const std::filesystem::path& dataRoot, std::string_view reportFileName,
                                const RunFields& run);
// The same, split as readSplitReportContents splits it.
std::vector<ReportContent> loadSplitReportContents(const std::filesystem::path& dataRoot, std::string_view reportFileName,
                                                   const RunFields& run, const FieldReference& splitBy);

}  // namespace report
