#pragma once
// A cursor on one table: the row operations the forms use on a report table or on a table of the
// municipality database. Rows are visited in the order they were added, or in the order of the
// index chosen with setIndex. The cursor reads the table live, so the rows that other cursors on
// the same file add or delete are seen at the next move.
#include "platform/db/database.h"
#include "platform/db/value.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace db {

class RecordSet {
public:
    // Opens the table (name matched without regard to case) and stands on its first row; on an
    // empty table it stands before the first row and past the last one at once.
    RecordSet(std::shared_ptr<Database> database, std::string_view table);

    const TableSchema& schema() const { return schema_; }
    Database& database() { return *database_; }

    bool isBeforeFirst() const { return beforeFirst_; }
    bool isPastLast() const { return pastLast_; }
    // True after a seek that found no row.
    bool noMatch() const { return noMatch_; }
    // True when a row is current (not before the first, past the last, deleted or unmatched).
    bool hasCurrentRow() const;

    // Moves; every one throws DbError NoCurrentRow where there is nowhere to go: first and last on
    // an empty table, next when past the last row, previous when before the first.
    void moveFirst();
    void moveNext();
    void moveLast();
    void movePrevious();

    // Deletes the current row. The cursor stays where the row was until it moves; reading or
    // deleting again before a move throws NoCurrentRow.
    void deleteCurrent();

    // The number of rows of the table.
    std::int64_t rowCount();

    // Fields of the current row, by name (case ignored). Throw NoCurrentRow without a current row,
    // UnknownField for a name the table lacks.
    Value field(std::string_view name);
    bool isNull(std::string_view name);
    // Null or a value of another kind throws TypeMismatch; a number out of range throws Overflow.
    std::string text(std::string_view name);
    std::int16_t integer(std::string_view name);
    std::int32_t longInteger(std::string_view name);
    core::Currency currency(std::string_view name);

    // Writing: addNew or edit, then setField for each field, then update. A field not set on a new
    // row stays null. After update the cursor stands where it stood before (a new row is not made
    // current). Calling addNew or edit again drops the pending changes.
    void addNew();
    void edit();
    void setField(std::string_view name, const Value& value);
    void update();
    void cancelUpdate();

    // Chooses the order of the rows: an index of the table by name, or "" for the order of
    // insertion. Stands on the first row in the new order.
    void setIndex(std::string_view indexName);
    // Seeks, in the current index, the first row whose indexed field compares to `key` as asked:
    // ">=" or "=" (">", "<=", "<" work too). With no such row noMatch() becomes true and no row is
    // current. Needs an index.
    void seek(std::string_view comparison, const Value& key);

private:
    enum class EditMode { None, Adding, Editing };

    struct Position {
        std::int64_t rowid = 0;
        Value sortKey;  // the indexed field of the row, when an index orders the rows
    };

    std::string orderBy(bool descending) const;
    std::string sortExpr() const;
    std::optional<Position> fetchOne(const std::string& where, bool descending, const std::vector<Value>& args);
    void standOn(const std::optional<Position>& row);
    // Stands on the first (or last) row; false, standing before the first and past the last, when
    // the table is empty.
    bool standOnEnd(bool last);
    void requireCurrentRow() const;
    Value readField(const Column& column);

    std::shared_ptr<Database> database_;
    TableSchema schema_;
    std::optional<TableIndex> index_;
    std::optional<Column> indexColumn_;

    Position position_;
    bool onRow_ = false;
    bool beforeFirst_ = false;
    bool pastLast_ = false;
    bool deleted_ = false;
    bool noMatch_ = false;

    EditMode editMode_ = EditMode::None;
    std::vector<std::pair<Column, Value>> pending_;
};

}  // namespace db
