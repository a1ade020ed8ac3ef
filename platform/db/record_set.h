#pragma once
// A cursor on one table: the row operations the forms use on a report table or on a table of the
// municipality database. Rows are visited in the order they were added, or in the order of the
// index chosen with setIndex. The cursor reads the table live, so the rows that other cursors on
// the same file add or delete are seen at the next move.
#include "platform/db/database.h"
#include "platform/db/value.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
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
    // The same, taking over a text value instead of copying it.
    void setField(std::string_view name, Value&& value);
    void update();
    void cancelUpdate();

    // Adds each row as addNew, a setField for each of its fields and update would, binding the
    // values where they stand instead of copying them; `added` hears the rowid of each row stored.
    // Drops any pending changes first. Throws as those calls would, with nothing of the failing row
    // stored or left pending; the rows stored before it stay.
    void addRows(const std::vector<FieldValues>& rows, const std::function<void(std::int64_t)>& added);

    // The rowid of the row the last update after addNew stored, 0 before any. A printout keeps
    // the first and the last of its rows to remove exactly them afterwards.
    std::int64_t lastAddedRow() const { return lastAdded_; }
    // Deletes the rows whose rowids run from `first` to `last`, in one statement. The current row,
    // when among them, counts as deleted (as after deleteCurrent).
    void deleteRows(std::int64_t first, std::int64_t last);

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

    // The lookups a cursor makes, each one statement prepared at its first use in the current
    // order (setIndex drops them).
    enum class Lookup {
        First, Last, Next, NextFromNull, Previous, PreviousFromNull, SeekEqual, SeekAtLeast, SeekAfter, Count
    };
    // A statement with the set of fields it writes, so that rows setting the same fields share it.
    struct WriteStatement {
        std::vector<bool> fields;
        std::unique_ptr<Statement> statement;
    };
    // The insert of rows that name the same fields in the same order, prepared once for all of them.
    struct RowShape {
        std::vector<std::string> names;
        std::vector<std::size_t> columns;
        std::unique_ptr<Statement> insert;  // none for rows naming a field twice, or none: they go field by field
        bool fits(const FieldValues& row) const;
    };
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };

    std::string lookupSql(Lookup lookup) const;
    Statement& lookupStatement(Lookup lookup);
    std::optional<Position> fetchOne(Lookup lookup, const Value* key = nullptr, std::int64_t rowid = 0);
    void standOn(const std::optional<Position>& row);
    // Stands on the first (or last) row; false, standing before the first and past the last, when
    // the table is empty.
    bool standOnEnd(bool last);
    void requireCurrentRow() const;
    Value readField(std::size_t column);
    // The column of a field name, found without regard to case once per spelling.
    std::size_t columnIndex(std::string_view name);
    // columnIndex for the fields a row is given: rows are filled field after field in the same
    // order, so the name set next last time is tried first, before the name is hashed.
    std::size_t settingIndex(std::string_view name);
    Statement& writeStatement(std::vector<WriteStatement>& cache, bool adding);
    Statement& ownStatement(std::unique_ptr<Statement>& slot, const std::string& sql);
    void dropPending();
    RowShape& shapeOf(const FieldValues& row);
    void insertRow(RowShape& shape, const FieldValues& row);

    std::shared_ptr<Database> database_;
    TableSchema schema_;
    std::string quotedTable_;
    std::optional<TableIndex> index_;
    std::optional<Column> indexColumn_;

    std::unordered_map<std::string, std::size_t, NameHash, std::equal_to<>> columnsByName_;
    std::array<std::unique_ptr<Statement>, static_cast<std::size_t>(Lookup::Count)> lookups_;
    std::vector<std::unique_ptr<Statement>> fieldReads_;  // by column
    std::vector<WriteStatement> inserts_;
    std::vector<WriteStatement> updates_;
    std::unique_ptr<Statement> deleteRow_;
    std::unique_ptr<Statement> deleteRange_;
    std::unique_ptr<Statement> rowidSpan_;
    std::unique_ptr<Statement> deleteAll_;
    std::unique_ptr<Statement> count_;
    std::vector<RowShape> rowShapes_;
    std::size_t lastShape_ = 0;
    std::vector<Value> converted_;  // by field of the row being added: values that needed converting

    Position position_;
    bool onRow_ = false;
    bool beforeFirst_ = false;
    bool pastLast_ = false;
    bool deleted_ = false;
    bool noMatch_ = false;
    std::int64_t lastAdded_ = 0;

    EditMode editMode_ = EditMode::None;
    std::vector<Value> pending_;        // by column
    std::vector<bool> pendingSet_;      // by column: set since addNew or edit
    std::vector<std::size_t> pendingColumns_;  // the columns set, so that dropping them skips the rest
    std::vector<std::pair<std::string, std::size_t>> settingOrder_;  // names as the last rows set them
    std::size_t nextSetting_ = 0;                                      // in settingOrder_, for this row
};

}  // namespace db
