#pragma once
// The report tables as tests see them: every row of every table at one moment, and the few
// operations the scenario runner needs (add a row from FIELD=VALUE texts, count rows).
#include "platform/db/database.h"
#include "platform/db/value.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace harness {

using FieldTexts = std::vector<std::pair<std::string, std::string>>;

struct TableSnapshot {
    std::string table;
    std::vector<db::Column> columns;
    std::vector<std::vector<db::Value>> rows;  // in the order the rows were added

    // Throws std::out_of_range for a field the table lacks.
    const db::Value& value(std::size_t row, std::string_view field) const;
    std::string text(std::size_t row, std::string_view field) const;
    // "Field=value; ..." of the fields that are not null, for failure messages.
    std::string describeRow(std::size_t row) const;
    // The first field whose value differs from the expected text (read as the field's kind, as
    // addReportRow reads it), described for a failure message; nullopt when all match.
    std::optional<std::string> rowDifference(std::size_t row, const FieldTexts& expected) const;
};

struct ReportSnapshot {
    std::vector<TableSnapshot> tables;

    // By name, without regard to case; throws std::out_of_range for an unknown table.
    const TableSnapshot& table(std::string_view name) const;
    std::size_t rowCount(std::string_view name) const { return table(name).rows.size(); }
    std::size_t totalRows() const;
};

// The report database of a data root.
std::filesystem::path reportDatabaseOf(const std::filesystem::path& dataRoot);

ReportSnapshot snapshotReportTables(const std::filesystem::path& dataRoot);

// Adds one row; each text is read as its field's kind (Italian notation for numbers; an empty
// text leaves a number field null). Throws db::DbError for an unknown table or field or a text
// that does not read as the field's kind; nothing is added then.
void addReportRow(const std::filesystem::path& dataRoot, std::string_view table, const FieldTexts& fields);

std::int64_t countReportRows(const std::filesystem::path& dataRoot, std::string_view table);

// The value a FIELD=VALUE text stands for in a field of this kind.
db::Value valueFromText(const db::Column& column, std::string_view text);

}  // namespace harness
