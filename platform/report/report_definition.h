#pragma once
// Our own description of a report file: what a report prints of the report tables. One small text
// file per report file name the printouts run (data/reports/*.rpt; the format is described in
// docs/reports.md). The desktop lays the pages out from a definition and the rows present at the run.
#include "platform/db/database.h"
#include "platform/db/value.h"

#include <cstddef>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace report {

enum class ColumnFormat {
    Text,          // "text": as stored
    Amount,        // "amount": money "##,##0.00", or the text the table already holds
    Whole,         // "whole": a whole number, "####0"
    WholeOrBlank,  // "#####": a whole number, nothing for zero
    Date,          // "date": a "dd-mm-yy" date
};

enum class Alignment { Left, Centre, Right };

// Numbers line up on the right, dates in the middle, text on the left.
Alignment alignmentOf(ColumnFormat format);

struct ReportColumn {
    std::string field;
    std::string heading;     // "\n" where a two-line heading breaks
    ColumnFormat format = ColumnFormat::Text;
    double width = 0;        // share of the printable width (0.25 for "25%"); 0 shares what is left
    bool optional = false;   // left out, its width unused, when no row has a value in it (blank or "-")
    // In a table printed as labelled lines: the further fields printed on the same line, each in
    // a value column of its own ("amount, State share, other share"). kSumOfLinesAbove in place
    // of a field prints the total of its value column over the lines above, as a total line.
    std::vector<std::string> moreFields;
    // What a stored value prints as ("Coprdi" → "Contributo Previdenziale a carico dipendente"),
    // compared without the blanks around it; a value not listed prints as it is.
    std::vector<std::pair<std::string, std::string>> names;
};

inline constexpr std::string_view kSumOfLinesAbove = "sum";

// Which rows of its table a list prints: those whose field holds a value, or those where it holds none.
struct RowFilter {
    std::string field;
    bool filled = true;
};

enum class GroupBreak {
    Heading,  // a heading line before each group
    Page,     // each group on pages of its own, with its heading on top
};

struct ReportGroup {
    std::string field;
    std::string label;       // printed before the group's value: "Seggio n." → "Seggio n. 3"
    GroupBreak breakKind = GroupBreak::Heading;
};

struct ReportTableView {
    std::string table;
    // A one-row table (totals, rates, a period) printed as lines "label  value", one per column,
    // from its first row; its columns' headings are the labels and it has no groups or totals.
    bool labelledLines = false;
    // The headings of the value columns of labelled lines ("Importo", "Stato", ...); none prints
    // the lines without headings.
    std::vector<std::string> valueHeadings;
    std::vector<ReportColumn> columns;
    std::optional<RowFilter> filter;   // every row when none
    std::string emptyText;             // printed across the table when it has no row to print
    std::optional<ReportGroup> group;
    std::vector<std::string> sums;   // fields of shown amount or whole columns, summed
    std::string groupTotalLabel;     // a total line after each group, when set
    std::string grandTotalLabel;     // a total line at the end of the table, when set
};

enum class Orientation { Portrait, Landscape };

// One line of the heading printed on top of every page; either side may hold placeholders
// ({institution}, {print date}, {Table.Field}).
struct HeadingLine {
    std::string left;
    std::string right;
};

struct ReportDefinition {
    std::string title;
    Orientation orientation = Orientation::Portrait;
    std::vector<HeadingLine> heading;
    std::vector<ReportTableView> tables;
};

class ReportDefinitionError : public std::runtime_error {
public:
    ReportDefinitionError(std::size_t line, const std::string& message)
        : std::runtime_error("riga " + std::to_string(line) + ": " + message), line_(line) {}
    std::size_t line() const { return line_; }

private:
    std::size_t line_;
};

// Throws ReportDefinitionError at the first line it cannot take.
ReportDefinition parseReportDefinition(std::string_view text);
// Reads and parses a definition file; a file that cannot be read throws ReportDefinitionError (line 0).
ReportDefinition loadReportDefinition(const std::filesystem::path& file);

// The "Table.Field" placeholders of a heading text, in order ("{Tabella5.Data}" → "Tabella5", "Data").
struct FieldReference {
    std::string table;
    std::string field;
};
std::vector<FieldReference> fieldPlaceholders(std::string_view text);

// Tables and fields the definition names that the report database lacks, one text each; empty
// when the definition fits the database.
std::vector<std::string> missingNames(const ReportDefinition& definition, db::Database& reportDatabase);

// A field's value as its column shows it.
std::string formatCell(ColumnFormat format, const db::Value& value);

}  // namespace report
