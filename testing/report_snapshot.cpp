/*
 * Reads the report database into plain values that tests can compare, and writes rows into it from
 * texts. Reading, adding and counting each open the database of the given data root anew, and a
 * snapshot does not follow later changes. A text becomes a value through valueFromText both when a
 * row is added and when one is expected, so the two sides meet in the column's kind. Within a
 * table the values of a row stand in the order of its columns, which lets one index serve both.
 */
#include "testing/report_snapshot.h"

#include "core/paths.h"
#include "core/text_case.h"
#include "platform/db/db_error.h"
#include "platform/db/record_set.h"
#include "platform/db/report_database.h"

#include <stdexcept>

namespace harness {
namespace {

// The index found also serves for the values of a row of t. The exception's text names the field
// and the table, and rowDifference hands it on as its message.
std::size_t columnIndex(const TableSnapshot& t, std::string_view field) {
    for (std::size_t i = 0; i < t.columns.size(); ++i)
        if (core::equalIgnoringCase(t.columns[i].name, field)) return i;
    throw std::out_of_range("field " + std::string(field) + " not in " + t.table);
}

std::shared_ptr<db::Database> openReportDatabase(const std::filesystem::path& dataRoot) {
    return db::Database::open(reportDatabaseOf(dataRoot));
}

}  // namespace

// The reference points into this snapshot and lives no longer than it. A row past the end throws
// std::out_of_range too.
const db::Value& TableSnapshot::value(std::size_t row, std::string_view field) const {
    return rows.at(row).at(columnIndex(*this, field));
}

std::string TableSnapshot::text(std::size_t row, std::string_view field) const { return db::valueText(value(row, field)); }

std::string TableSnapshot::describeRow(std::size_t row) const {
    std::string out;
    for (std::size_t i = 0; i < columns.size(); ++i) {
        // The checked access to the row here covers the plain one below.
        if (db::isNull(rows.at(row)[i])) continue;
        out += (out.empty() ? "" : "; ") + columns[i].name + "=" + db::valueText(rows[row][i]);
    }
    return out;
}

std::optional<std::string> TableSnapshot::rowDifference(std::size_t row, const FieldTexts& expected) const {
    // row counts from 0 and the message from 1: asking for row 1 of a table with one row gives "no
    // row 2".
    if (row >= rows.size())
        return table + " has " + std::to_string(rows.size()) + " rows, no row " + std::to_string(row + 1);
    for (const auto& [field, text] : expected) {
        std::size_t i = 0;
        try {
            i = columnIndex(*this, field);
        } catch (const std::out_of_range& e) {
            return std::string(e.what());
        }
        db::Value wanted;
        try {
            wanted = valueFromText(columns[i], text);
        } catch (const db::DbError& e) {
            return field + ": " + e.what();
        }
        // Values are compared, not texts, so a number written another way still matches. The null
        // mark tells a null from an empty text, as both print as nothing.
        if (wanted != rows[row][i])
            return table + " row " + std::to_string(row + 1) + ": " + columns[i].name + " is \"" +
                   db::valueText(rows[row][i]) + "\"" + (db::isNull(rows[row][i]) ? " (null)" : "") + ", expected \"" +
                   text + "\"";
    }
    return std::nullopt;
}

const TableSnapshot& ReportSnapshot::table(std::string_view name) const {
    for (const auto& t : tables)
        if (core::equalIgnoringCase(t.table, name)) return t;
    throw std::out_of_range("no report table " + std::string(name));
}

std::size_t ReportSnapshot::totalRows() const {
    std::size_t n = 0;
    for (const auto& t : tables) n += t.rows.size();
    return n;
}

std::filesystem::path reportDatabaseOf(const std::filesystem::path& dataRoot) {
    return db::reportDatabasePath(core::resolveName(dataRoot, core::kStampeFolder));
}

ReportSnapshot snapshotReportTables(const std::filesystem::path& dataRoot) {
    auto database = openReportDatabase(dataRoot);
    ReportSnapshot snapshot;
    for (const auto& name : database->tableNames()) {
        // SQLite's own table for automatic row ids, not a report table.
        if (name == "sqlite_sequence") continue;
        const db::TableSchema& schema = database->table(name);
        TableSnapshot t{schema.name, schema.columns, {}};
        std::string list;
        for (const auto& c : schema.columns) list += (list.empty() ? "" : ", ") + db::quotedName(c.name);
        // The columns are asked for in schema order, so result column i belongs to
        // schema.columns[i].
        auto& select = database->prepare("SELECT " + list + " FROM " + db::quotedName(schema.name) + " ORDER BY rowid");
        while (select.step()) {
            std::vector<db::Value> row;
            for (std::size_t i = 0; i < schema.columns.size(); ++i)
                row.push_back(select.columnValue(static_cast<int>(i), schema.columns[i].type));
            t.rows.push_back(std::move(row));
        }
        snapshot.tables.push_back(std::move(t));
    }
    return snapshot;
}

db::Value valueFromText(const db::Column& column, std::string_view text) {
    // In a text column an empty text stays an empty text and is not null.
    if (column.type != db::ColumnType::Text && text.empty()) return std::monostate{};
    return db::convertForColumn(column.type, std::string(text), column.name);
}

void addReportRow(const std::filesystem::path& dataRoot, std::string_view table, const FieldTexts& fields) {
    db::RecordSet rows(openReportDatabase(dataRoot), table);
    rows.addNew();
    // The fields are filled in before update stores the row, so a text that cannot be read throws
    // from here with nothing added.
    for (const auto& [field, text] : fields) rows.setField(field, valueFromText(rows.schema().column(field), text));
    rows.update();
}

std::int64_t countReportRows(const std::filesystem::path& dataRoot, std::string_view table) {
    return db::RecordSet(openReportDatabase(dataRoot), table).rowCount();
}

}  // namespace harness
