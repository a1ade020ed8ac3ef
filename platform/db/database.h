#pragma once
// One open database file. Every binding and record set on a file shares the same connection, so
// they never lock one another out and one write batch covers them all; each keeps its own cursor.
#include "platform/db/statement.h"
#include "platform/db/value.h"

#include <sqlite3.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace db {

struct Column {
    std::string name;
    ColumnType type;
};

struct TableIndex {
    std::string name;       // as the program names it, e.g. "COMUNI2L"
    std::string column;     // the one column it orders by
    std::string collation;  // "NOCASE", "BINARY", ...
};

struct TableSchema {
    std::string name;
    std::vector<Column> columns;
    std::vector<TableIndex> indexes;

    // The column with this name (case ignored), or nullptr.
    const Column* findColumn(std::string_view field) const;
    // The column with this name; throws DbError UnknownField.
    const Column& column(std::string_view field) const;
    const TableIndex& index(std::string_view indexName) const;
};

enum class OpenMode { ReadWrite, ReadOnly, Create };

class Database {
public:
    // Opens the file, or returns the connection already open on it. ReadWrite and ReadOnly need an
    // existing database file; Create makes an empty one when the file is missing. With the data
    // opened read-only, whatever the mode, every open of a file shares one copy in memory of it as
    // it stands, and nothing is written to the file. Throws DbError.
    static std::shared_ptr<Database> open(const std::filesystem::path& file, OpenMode mode = OpenMode::ReadWrite);

    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    const std::filesystem::path& path() const { return path_; }

    // A statement prepared once per connection and kept for reuse, reset and unbound.
    Statement& prepare(const std::string& sql);
    // A statement of the caller's own, prepared once and reused for as long as the caller keeps it;
    // it must go before the database does.
    std::unique_ptr<Statement> prepareOwn(const std::string& sql);
    // The rowid of the last row inserted on this connection.
    std::int64_t lastInsertRowid() const;
    // Runs SQL text of the program's own (schema scripts); never built from input.
    void execScript(const std::string& sql);

    // Table names as stored; lookups ignore case.
    std::vector<std::string> tableNames();
    const TableSchema& table(std::string_view name);
    // Whether the table holds any row: one query, without reading its schema. Throws DbError
    // UnknownTable for a table the file does not hold.
    bool holdsRows(std::string_view name);
    // Forget cached schemas and statements after the tables were changed.
    void schemaChanged();

    // Write batches: nested calls share one transaction, committed when the outermost ends.
    // endBatch returns false when that commit failed (the batch's writes are then rolled back).
    void beginBatch();
    bool endBatch();

    // Copies what the write-ahead log holds into the database file and empties the log (nothing
    // for a database without one); left for later while a write batch is open.
    void shrinkLog();

private:
    Database(std::filesystem::path path, sqlite3* connection);

    std::filesystem::path path_;
    sqlite3* connection_;
    std::map<std::string, std::unique_ptr<Statement>> statements_;
    std::map<std::string, TableSchema> schemas_;  // key: name in lower case
    int batchDepth_ = 0;
};

// Groups the writes made while it lives into one transaction, so a printout pays one disk sync
// for its rows instead of one per row. What was written is kept when it ends, also on an error,
// just as the single writes would have been. commit() ends it early and says when the writes
// could not be stored; the destructor commits quietly.
class WriteBatch {
public:
    explicit WriteBatch(Database& database) : database_(database) { database_.beginBatch(); }
    ~WriteBatch() {
        if (!ended_) database_.endBatch();
    }
    WriteBatch(const WriteBatch&) = delete;
    WriteBatch& operator=(const WriteBatch&) = delete;

    // Throws DbError when the writes of the batch could not be stored.
    void commit();

private:
    Database& database_;
    bool ended_ = false;
};

// The name between double quotes, for SQL text. Only for names already checked against the schema.
std::string quotedName(std::string_view checkedName);

}  // namespace db
