/*
 * Wraps one prepared SQLite statement from compilation to finalization and turns SQLite's result
 * codes into DbError. Values are bound by the kind they hold, step() moves from row to row, and
 * the column readers apply to the row it stopped on. Before another execution with new values,
 * reset() or rewind() must be called.
 */
#include "platform/db/statement.h"

#include "platform/db/db_error.h"

namespace db {

void checkSqlite(sqlite3* connection, int rc) {
    if (rc == SQLITE_OK || rc == SQLITE_ROW || rc == SQLITE_DONE) return;
    // Without a connection only the general text for the code is available.
    const char* message = connection ? sqlite3_errmsg(connection) : sqlite3_errstr(rc);
    throw DbError(rc, message ? message : sqlite3_errstr(rc));
}

Statement::Statement(sqlite3* connection, const std::string& sql) : connection_(connection) {
    // SQLite leaves stmt_ null when compilation fails, so nothing leaks although the destructor
    // does not run after a throwing constructor. Only the first statement in the text is compiled.
    checkSqlite(connection_, sqlite3_prepare_v2(connection_, sql.c_str(), static_cast<int>(sql.size()), &stmt_, nullptr));
}

Statement::~Statement() { sqlite3_finalize(stmt_); }

Statement& Statement::reset() {
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
    return *this;
}

Statement& Statement::rewind() {
    sqlite3_reset(stmt_);
    return *this;
}

// SQLITE_TRANSIENT makes SQLite copy the text during the call, so the value may change or go away
// afterwards.
Statement& Statement::bind(int index, const Value& value) { return bindValue(index, value, SQLITE_TRANSIENT); }

Statement& Statement::bindInPlace(int index, const Value& value) { return bindValue(index, value, SQLITE_STATIC); }

Statement& Statement::bindValue(int index, const Value& value, void (*textLifetime)(void*)) {
    int rc = SQLITE_OK;
    if (isNull(value)) {
        rc = sqlite3_bind_null(stmt_, index);
    } else if (auto* i = std::get_if<std::int64_t>(&value)) {
        rc = sqlite3_bind_int64(stmt_, index, *i);
    } else if (auto* c = std::get_if<core::Currency>(&value)) {
        rc = sqlite3_bind_int64(stmt_, index, c->raw());
    } else if (auto* d = std::get_if<double>(&value)) {
        rc = sqlite3_bind_double(stmt_, index, *d);
    } else {
        const auto& s = std::get<std::string>(value);
        rc = sqlite3_bind_text(stmt_, index, s.data(), static_cast<int>(s.size()), textLifetime);
    }
    checkSqlite(connection_, rc);
    return *this;
}

bool Statement::step() {
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    // Ends the failed execution before throwing, so that the statement holds no lock and can be
    // run again.
    sqlite3_reset(stmt_);
    checkSqlite(connection_, rc);
    return false;
}

void Statement::run() {
    while (step()) {
    }
}

bool Statement::columnIsNull(int column) const { return sqlite3_column_type(stmt_, column) == SQLITE_NULL; }
std::int64_t Statement::columnInt(int column) const { return sqlite3_column_int64(stmt_, column); }
double Statement::columnDouble(int column) const { return sqlite3_column_double(stmt_, column); }

std::string Statement::columnText(int column) const {
    const auto* text = sqlite3_column_text(stmt_, column);
    // Asked for after the text, because fetching the text may convert the value and change its
    // length.
    const int size = sqlite3_column_bytes(stmt_, column);
    return text ? std::string(reinterpret_cast<const char*>(text), static_cast<std::size_t>(size)) : std::string();
}

Value Statement::columnValue(int column, ColumnType type) const {
    // Tested first, since SQLite would read a NULL as 0 or as an empty text.
    if (columnIsNull(column)) return std::monostate{};
    switch (type) {
    case ColumnType::Text: return columnText(column);
    case ColumnType::Integer16:
    case ColumnType::Integer32: return columnInt(column);
    // The column holds ten-thousandths: a stored 125000 is the amount 12.5.
    case ColumnType::Currency: return core::Currency::fromRaw(columnInt(column));
    case ColumnType::Double: return columnDouble(column);
    }
    return std::monostate{};
}

}  // namespace db
