#pragma once
// A prepared SQLite statement: values are always bound, never spliced into the SQL text.
#include "platform/db/value.h"

#include <sqlite3.h>

#include <cstdint>
#include <string>

namespace db {

class Statement {
public:
    Statement(sqlite3* connection, const std::string& sql);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    // Resets the statement and clears earlier bindings, ready for a new execution.
    Statement& reset();
    // Resets it keeping the bindings, for a statement whose every parameter is bound again before
    // its next step.
    Statement& rewind();
    // Binds parameter `index` (from 1). Currency goes in as its count of ten-thousandths.
    Statement& bind(int index, const Value& value);
    // The same without copying a text: the value must stay as it is until the next reset.
    Statement& bindInPlace(int index, const Value& value);

    // Runs one step: true while a row is available, false when done. Throws DbError on failure.
    bool step();
    // Runs the statement to its end.
    void run();

    bool columnIsNull(int column) const;
    std::int64_t columnInt(int column) const;
    double columnDouble(int column) const;
    std::string columnText(int column) const;
    // The column read as a value of the given type.
    Value columnValue(int column, ColumnType type) const;

private:
    Statement& bindValue(int index, const Value& value, void (*textLifetime)(void*));

    sqlite3* connection_;
    sqlite3_stmt* stmt_ = nullptr;
};

// Throws DbError with SQLite's code and message when `rc` is not a success code.
void checkSqlite(sqlite3* connection, int rc);

}  // namespace db
