#pragma once
// Our own description of a report file: what a report shows of the report tables. One small text
// file per report file name the printouts run (data/reports/*.rpt, the format is described in
// data/README.md). The desktop renders a definition with the rows present at the run.
#include "platform/db/database.h"
#include "platform/db/value.h"

#include <cstddef>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace report {

enum class ColumnFormat {
    Text,          // "text": as stored
    Amount,        // "##,##0.00": money, Italian separators
    WholeOrBlank,  // "#####": a whole number, nothing for zero
};

struct ReportColumn {
    std::string field;
    std::string heading;
    ColumnFormat format = ColumnFormat::Text;
};

struct ReportTableView {
    std::string table;
    std::vector<ReportColumn> columns;
};

struct ReportDefinition {
    std::string title;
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

// Tables and fields the definition names that the report database lacks, one text each; empty
// when the definition fits the database.
std::vector<std::string> missingNames(const ReportDefinition& definition, db::Database& reportDatabase);

// A field's value as its column shows it.
std::string formatCell(ColumnFormat format, const db::Value& value);

}  // namespace report
