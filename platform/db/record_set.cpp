/*
 * Gives a table a record cursor on top of SQL: move, seek, read fields, add, edit and delete. The
 * cursor is no open query but a remembered rowid and index key; each move runs a one-row SELECT
 * relative to them, and each field read fetches the value afresh. Flags tell whether it stands on
 * a row, before the first, past the last, on a deleted row or on a failed seek. Writes go addNew
 * or edit, setField, then update, with values held pending in between. Statements are prepared on
 * first use and kept for later calls.
 */
#include "platform/db/record_set.h"

#include "platform/db/db_error.h"

#include <cctype>
#include <stdexcept>

namespace db {
namespace {

[[noreturn]] void noCurrentRow() { throw DbError(DbErrorCode::NoCurrentRow, "Nessun record corrente."); }

[[noreturn]] void notEditing() {
    throw DbError(DbErrorCode::NotEditing, "Operazione non valida senza AddNew o Edit.");
}

// Meant for the collation name, which lookupSql puts into the SQL without quotes; setIndex refuses
// an index whose collation does not pass.
bool isPlainIdentifier(std::string_view s) {
    if (s.empty()) return false;
    for (char c : s)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') return false;
    return true;
}

// Clears a statement's bindings and ends its read as soon as its row has been taken, so that no
// statement of a record set keeps the table open between calls.
class ResetAfterUse {
public:
    explicit ResetAfterUse(Statement& statement) : statement_(statement) {}
    ~ResetAfterUse() { statement_.reset(); }
    ResetAfterUse(const ResetAfterUse&) = delete;
    ResetAfterUse& operator=(const ResetAfterUse&) = delete;

private:
    Statement& statement_;
};

}  // namespace

// The per-column vectors run parallel to schema_.columns and share its indices. The cursor starts
// on the first row; an empty table is no error here.
RecordSet::RecordSet(std::shared_ptr<Database> database, std::string_view table)
    : database_(std::move(database)), schema_(database_->table(table)), quotedTable_(quotedName(schema_.name)) {
    fieldReads_.resize(schema_.columns.size());
    pending_.resize(schema_.columns.size());
    pendingSet_.assign(schema_.columns.size(), false);
    standOnEnd(false);
}

// After a delete onRow_ stays true and only deleted_ is set: there is nothing to read, yet the
// position still serves as the starting point of the next move.
bool RecordSet::hasCurrentRow() const { return onRow_ && !deleted_ && !noMatch_; }

// The SQL counts only when the slot is empty; afterwards the kept statement is returned whatever
// text is passed. A slot must therefore be cleared when its SQL has to change, as setIndex does.
Statement& RecordSet::ownStatement(std::unique_ptr<Statement>& slot, const std::string& sql) {
    if (!slot) slot = database_->prepareOwn(sql);
    return slot->reset();
}

// Builds a query for one neighbouring row. SQLite sorts nulls before all values, so the index
// order is: rows with a null key by rowid, then the others by key and, within a key, by rowid.
std::string RecordSet::lookupSql(Lookup lookup) const {
    // The order key: the row's place in the index (rows with equal keys in the order they were
    // added), or the order of insertion.
    const std::string key = index_ ? quotedName(index_->column) + " COLLATE " + index_->collation : std::string();
    std::string where;
    bool descending = false;
    switch (lookup) {
    case Lookup::First: break;
    case Lookup::Last: descending = true; break;
    // With ROMA at rowids 5 and 9, the step from 5 must reach 9 before a greater name; the second
    // half of the condition admits it, and the sort order puts it first.
    case Lookup::Next:
        where = index_ ? key + " > ?1 OR (" + key + " = ?1 AND rowid > ?2)" : "rowid > ?2";
        break;
    // Comparing with a null key is never true in SQL, so leaving a null row needs its own
    // condition: the later null rows, which sort first, or any row that has a key.
    case Lookup::NextFromNull: where = key + " IS NOT NULL OR rowid > ?2"; break;
    // Null keys lie before every value, so they are admitted here explicitly; the descending sort
    // offers them only when no smaller key is left.
    case Lookup::Previous:
        where = index_ ? key + " IS NULL OR " + key + " < ?1 OR (" + key + " = ?1 AND rowid < ?2)" : "rowid < ?2";
        descending = true;
        break;
    case Lookup::PreviousFromNull:
        where = key + " IS NULL AND rowid < ?2";
        descending = true;
        break;
    // None of the three seeks can land on a row whose key is null, since a comparison with null
    // does not hold.
    case Lookup::SeekEqual: where = key + " = ?1"; break;
    case Lookup::SeekAtLeast: where = key + " >= ?1"; break;
    case Lookup::SeekAfter: where = key + " > ?1"; break;
    case Lookup::Count: break;
    }
    const char* dir = descending ? " DESC" : "";
    std::string sql = "SELECT rowid";
    if (index_) sql += ", " + quotedName(index_->column);
    sql += " FROM " + quotedTable_;
    if (!where.empty()) sql += " WHERE " + where;
    // Key and rowid change direction together, so that walking backwards is the exact reverse of
    // walking forwards, also among equal keys.
    sql += " ORDER BY " + (index_ ? key + dir + ", " : std::string()) + "rowid" + dir + " LIMIT 1";
    return sql;
}

Statement& RecordSet::lookupStatement(Lookup lookup) {
    return ownStatement(lookups_[static_cast<std::size_t>(lookup)], lookupSql(lookup));
}

// Runs one lookup and copies out the rowid and, with an index, the key, before the statement is
// reset. Without an index a plain move still binds ?1, though its SQL names only ?2; SQLite allows
// that because it counts parameters up to the highest number.
std::optional<RecordSet::Position> RecordSet::fetchOne(Lookup lookup, const Value* key, std::int64_t rowid) {
    Statement& st = lookupStatement(lookup);
    ResetAfterUse done(st);
    // ?1 is the key, ?2 the rowid of the row the cursor leaves.
    if (key) st.bind(1, *key);
    if (lookup == Lookup::Next || lookup == Lookup::NextFromNull || lookup == Lookup::Previous ||
        lookup == Lookup::PreviousFromNull)
        st.bind(2, rowid);
    if (!st.step()) return std::nullopt;
    Position p;
    p.rowid = st.columnInt(0);
    if (index_) p.sortKey = st.columnValue(1, indexColumn_->type);
    return p;
}

// The caller must have checked that there is a row; an empty optional is dereferenced unchecked.
void RecordSet::standOn(const std::optional<Position>& row) {
    position_ = *row;
    onRow_ = true;
    beforeFirst_ = pastLast_ = deleted_ = noMatch_ = false;
}

void RecordSet::requireCurrentRow() const {
    if (!hasCurrentRow()) noCurrentRow();
}

// An empty table counts as both before the first and past the last row, so moves in either
// direction then raise the no-record error. The public moves throw on a false result; the
// constructor and setIndex ignore it.
bool RecordSet::standOnEnd(bool last) {
    const auto row = fetchOne(last ? Lookup::Last : Lookup::First);
    if (row) {
        standOn(row);
    } else {
        onRow_ = deleted_ = noMatch_ = false;
        beforeFirst_ = pastLast_ = true;
    }
    return row.has_value();
}

void RecordSet::moveFirst() {
    if (!standOnEnd(false)) noCurrentRow();
}

void RecordSet::moveLast() {
    if (!standOnEnd(true)) noCurrentRow();
}

// Stepping off the last row is no error: the cursor goes past the end, and only a further moveNext
// throws. From before the first row it enters at the first. A deleted row can be left as usual,
// because its rowid and key are still remembered.
void RecordSet::moveNext() {
    if (pastLast_ || noMatch_) noCurrentRow();
    std::optional<Position> row;
    if (beforeFirst_) row = fetchOne(Lookup::First);
    else if (index_ && db::isNull(position_.sortKey)) row = fetchOne(Lookup::NextFromNull, nullptr, position_.rowid);
    else row = fetchOne(Lookup::Next, &position_.sortKey, position_.rowid);
    if (row) {
        standOn(row);
    } else {
        onRow_ = deleted_ = beforeFirst_ = false;
        pastLast_ = true;
    }
}

void RecordSet::movePrevious() {
    if (beforeFirst_ || noMatch_) noCurrentRow();
    std::optional<Position> row;
    // Past the end there is no row to compare with, so the way back starts at the last row.
    if (pastLast_) row = fetchOne(Lookup::Last);
    else if (index_ && db::isNull(position_.sortKey)) row = fetchOne(Lookup::PreviousFromNull, nullptr, position_.rowid);
    else row = fetchOne(Lookup::Previous, &position_.sortKey, position_.rowid);
    if (row) {
        standOn(row);
    } else {
        onRow_ = deleted_ = pastLast_ = false;
        beforeFirst_ = true;
    }
}

void RecordSet::deleteCurrent() {
    requireCurrentRow();
    Statement& st = ownStatement(deleteRow_, "DELETE FROM " + quotedTable_ + " WHERE rowid = ?1");
    ResetAfterUse done(st);
    st.bind(1, position_.rowid).run();
    // position_ is kept on purpose, so a loop of deleteCurrent and moveNext goes through the table
    // without skipping a row.
    deleted_ = true;
}

void RecordSet::deleteRows(std::int64_t first, std::int64_t last) {
    // Where the range holds every row of the table, the table is emptied whole: SQLite then frees
    // its pages at once instead of taking the rows out one by one.
    bool everyRow = false;
    {
        Statement& span = ownStatement(rowidSpan_, "SELECT min(rowid), max(rowid) FROM " + quotedTable_);
        ResetAfterUse done(span);
        span.step();
        // With rowids 3 to 8 and the range 1 to 10, both ends lie inside, so every row goes. On an
        // empty table min is null and the full delete simply finds nothing.
        everyRow = span.columnIsNull(0) || (span.columnInt(0) >= first && span.columnInt(1) <= last);
    }
    Statement& st = everyRow ? ownStatement(deleteAll_, "DELETE FROM " + quotedTable_)
                             : ownStatement(deleteRange_, "DELETE FROM " + quotedTable_ + " WHERE rowid BETWEEN ?1 AND ?2");
    ResetAfterUse done(st);
    if (!everyRow) st.bind(1, first).bind(2, last);
    st.run();
    // Both bounds are inclusive, as in BETWEEN. A cursor outside the range keeps its row.
    if (onRow_ && position_.rowid >= first && position_.rowid <= last) deleted_ = true;
}

std::int64_t RecordSet::rowCount() {
    Statement& st = ownStatement(count_, "SELECT count(*) FROM " + quotedTable_);
    ResetAfterUse done(st);
    st.step();
    return st.columnInt(0);
}

std::size_t RecordSet::columnIndex(std::string_view name) {
    if (auto it = columnsByName_.find(name); it != columnsByName_.end()) return it->second;
    const Column& column = schema_.column(name);
    // Works only because schema_.column returns a reference to an element of schema_.columns; a
    // copy would make this subtraction meaningless.
    const auto index = static_cast<std::size_t>(&column - schema_.columns.data());
    columnsByName_.emplace(std::string(name), index);
    return index;
}

// Learns the order in which callers set fields. When the next row sets the same names in the same
// order, each one is found at its place without a lookup by name. The name is still compared, so a
// changed order costs only the ordinary lookup and is then learnt instead.
std::size_t RecordSet::settingIndex(std::string_view name) {
    const std::size_t at = nextSetting_++;
    if (at < settingOrder_.size() && settingOrder_[at].first == name) return settingOrder_[at].second;
    const std::size_t column = columnIndex(name);
    // A row that sets more fields than the table has is setting some twice: that run is not learnt.
    if (at < schema_.columns.size()) {
        if (at < settingOrder_.size()) settingOrder_[at] = {std::string(name), column};
        else settingOrder_.emplace_back(std::string(name), column);
    }
    return column;
}

// Reads the stored value of the current row, never a pending one: between setField and update the
// old value is still returned.
Value RecordSet::readField(std::size_t column) {
    requireCurrentRow();
    const Column& c = schema_.columns[column];
    Statement& st =
        ownStatement(fieldReads_[column], "SELECT " + quotedName(c.name) + " FROM " + quotedTable_ + " WHERE rowid = ?1");
    ResetAfterUse done(st);
    st.bind(1, position_.rowid);
    if (!st.step()) noCurrentRow();  // deleted through another cursor meanwhile
    return st.columnValue(0, c.type);
}

Value RecordSet::field(std::string_view name) { return readField(columnIndex(name)); }

bool RecordSet::isNull(std::string_view name) { return db::isNull(field(name)); }

namespace {

// The typed readers refuse null with TypeMismatch, so a caller that expects nulls has to ask
// isNull first or use field.
Value requireValue(Value v, std::string_view name) {
    if (db::isNull(v)) throw DbError(DbErrorCode::TypeMismatch, "Uso non valido di Null nel campo " + std::string(name));
    return v;
}

}  // namespace

// Like the other typed readers, converts from the column's type to the one asked for, so the two
// need not be the same.
std::string RecordSet::text(std::string_view name) {
    return std::get<std::string>(convertForColumn(ColumnType::Text, requireValue(field(name), name), name));
}

std::int16_t RecordSet::integer(std::string_view name) {
    return static_cast<std::int16_t>(
        std::get<std::int64_t>(convertForColumn(ColumnType::Integer16, requireValue(field(name), name), name)));
}

std::int32_t RecordSet::longInteger(std::string_view name) {
    return static_cast<std::int32_t>(
        std::get<std::int64_t>(convertForColumn(ColumnType::Integer32, requireValue(field(name), name), name)));
}

core::Currency RecordSet::currency(std::string_view name) {
    return std::get<core::Currency>(convertForColumn(ColumnType::Currency, requireValue(field(name), name), name));
}

void RecordSet::dropPending() {
    // Clears only the columns that were set, which spares wide tables a full sweep for each row.
    for (std::size_t column : pendingColumns_) {
        pending_[column] = std::monostate{};
        pendingSet_[column] = false;
    }
    pendingColumns_.clear();
    // The next row starts again at the beginning of the learnt setting order.
    nextSetting_ = 0;
}

// Needs no current row and leaves the cursor where it is. Values still pending from an unfinished
// addNew or edit are dropped without an error.
void RecordSet::addNew() {
    dropPending();
    editMode_ = EditMode::Adding;
}

void RecordSet::edit() {
    requireCurrentRow();
    dropPending();
    editMode_ = EditMode::Editing;
}

// The temporary copy selects the overload below; passing value itself would call this one again
// without end.
void RecordSet::setField(std::string_view name, const Value& value) { setField(name, Value(value)); }

void RecordSet::setField(std::string_view name, Value&& value) {
    if (editMode_ == EditMode::None) notEditing();
    const std::size_t column = settingIndex(name);
    const Column& c = schema_.columns[column];
    // Conversion happens here and not in update, so a value that cannot be converted fails at the
    // field that caused it. If a field is set twice the later value wins, while the column is
    // listed once.
    pending_[column] = convertForColumn(c.type, std::move(value), c.name);
    if (!pendingSet_[column]) pendingColumns_.push_back(column);
    pendingSet_[column] = true;
}

// The statement that writes exactly the fields set: a field not set on a new row stays null (or
// takes its autonumber), and an edit changes only the fields set.
Statement& RecordSet::writeStatement(std::vector<WriteStatement>& cache, bool adding) {
    // The set of fields is the key: rows that set the same fields share one statement, whatever
    // the order of setting.
    for (WriteStatement& w : cache)
        if (w.fields == pendingSet_) return w.statement->reset();
    // Parameters are numbered in column order, and update binds in that same order. With the first
    // and third columns set they become ?1 and ?2, and an edit takes the rowid as ?3.
    std::string names;
    std::string params;
    std::string sets;
    int parameter = 0;
    for (std::size_t i = 0; i < schema_.columns.size(); ++i) {
        if (!pendingSet_[i]) continue;
        const std::string number = '?' + std::to_string(++parameter);
        const std::string name = quotedName(schema_.columns[i].name);
        names += (parameter > 1 ? ", " : "") + name;
        params += (parameter > 1 ? ", " : "") + number;
        sets += (parameter > 1 ? ", " : "") + name + " = " + number;
    }
    std::string sql;
    if (adding) {
        // SQLite has no INSERT with an empty column list, so a new row without fields needs
        // DEFAULT VALUES.
        sql = parameter == 0 ? "INSERT INTO " + quotedTable_ + " DEFAULT VALUES"
                             : "INSERT INTO " + quotedTable_ + " (" + names + ") VALUES (" + params + ")";
    } else {
        sql = "UPDATE " + quotedTable_ + " SET " + sets + " WHERE rowid = ?" + std::to_string(parameter + 1);
    }
    // The cache owns statements through pointers, so the reference returned stays good when the
    // vector grows later.
    cache.push_back({pendingSet_, database_->prepareOwn(sql)});
    return cache.back().statement->reset();
}

// Writes the pending values and ends the edit. If the write throws, mode and values stay as they
// were, so the caller can correct a field and try again or call cancelUpdate. An edit without any
// field set writes nothing but still ends normally.
void RecordSet::update() {
    if (editMode_ == EditMode::None) notEditing();
    const bool adding = editMode_ == EditMode::Adding;
    const bool anySet = !pendingColumns_.empty();
    if (!adding && !hasCurrentRow()) noCurrentRow();
    if (adding || anySet) {
        Statement& st = writeStatement(adding ? inserts_ : updates_, adding);
        // Resets the statement at the end of this block, before dropPending clears the values it
        // was bound to in place.
        ResetAfterUse done(st);
        int parameter = 0;
        for (std::size_t i = 0; i < pending_.size(); ++i)
            if (pendingSet_[i]) st.bindInPlace(++parameter, pending_[i]);
        if (!adding) st.bind(parameter + 1, position_.rowid);
        st.run();
        // The new row does not become the current one; the cursor stays where it was.
        if (adding) lastAdded_ = database_->lastInsertRowid();
    }
    if (!adding && index_) {
        const std::size_t indexed = columnIndex(index_->column);
        // An edit of the indexed field moves the row within the index. The remembered key follows,
        // so the next move goes on from the row's new place. This has to come before dropPending,
        // which clears the value.
        if (pendingSet_[indexed]) position_.sortKey = pending_[indexed];
    }
    editMode_ = EditMode::None;
    dropPending();
}

void RecordSet::cancelUpdate() {
    editMode_ = EditMode::None;
    dropPending();
}

// Names must agree in spelling and order; the same fields in another order make another shape with
// its own insert.
bool RecordSet::RowShape::fits(const FieldValues& row) const {
    if (row.size() != names.size()) return false;
    for (std::size_t i = 0; i < row.size(); ++i)
        if (row[i].first != names[i]) return false;
    return true;
}

// Finds or builds the prepared insert for the row's list of names. An empty row, or one naming a
// column twice, gets a shape without an insert, which sends it through addNew and setField. That
// shape is kept too, so it is recognised next time.
RecordSet::RowShape& RecordSet::shapeOf(const FieldValues& row) {
    // Rows mostly come in long runs of one shape.
    if (lastShape_ < rowShapes_.size() && rowShapes_[lastShape_].fits(row)) return rowShapes_[lastShape_];
    for (std::size_t i = 0; i < rowShapes_.size(); ++i) {
        if (!rowShapes_[i].fits(row)) continue;
        lastShape_ = i;
        return rowShapes_[i];
    }
    RowShape shape;
    std::vector<bool> named(schema_.columns.size(), false);
    bool repeated = row.empty();
    std::string names;
    std::string params;
    for (const auto& [name, value] : row) {
        const std::size_t column = columnIndex(name);
        repeated = repeated || named[column];
        named[column] = true;
        shape.names.push_back(name);
        shape.columns.push_back(column);
        const char* separator = shape.columns.size() > 1 ? ", " : "";
        names.append(separator).append(quotedName(schema_.columns[column].name));
        params.append(separator).append("?").append(std::to_string(shape.columns.size()));
    }
    if (!repeated)
        shape.insert = database_->prepareOwn("INSERT INTO " + quotedTable_ + " (" + names + ") VALUES (" + params + ")");
    rowShapes_.push_back(std::move(shape));
    lastShape_ = rowShapes_.size() - 1;
    return rowShapes_.back();
}

void RecordSet::insertRow(RowShape& shape, const FieldValues& row) {
    Statement& st = shape.insert->rewind();
    // Grown before the first bind, since resizing in the middle could move values that are already
    // bound in place.
    if (converted_.size() < row.size()) converted_.resize(row.size());
    for (std::size_t i = 0; i < row.size(); ++i) {
        const Column& c = schema_.columns[shape.columns[i]];
        st.bindInPlace(static_cast<int>(i) + 1, storedForm(c.type, row[i].second, c.name, converted_[i]));
    }
    st.run();
    lastAdded_ = database_->lastInsertRowid();
}

// Inserts the rows in order and reports each new rowid to the callback at once. An edit in
// progress is dropped first, and the cursor does not move. No transaction is opened here: if a row
// or the callback throws, the rows before it stay inserted unless the caller has a transaction of
// its own to undo them.
void RecordSet::addRows(const std::vector<FieldValues>& rows, const std::function<void(std::int64_t)>& added) {
    cancelUpdate();
    // The inserts let go of the rows' values at the end, whatever happens: no statement keeps
    // pointers into rows that are gone.
    struct ReleaseValues {
        std::vector<RowShape>& shapes;
        ~ReleaseValues() {
            for (RowShape& shape : shapes)
                if (shape.insert) shape.insert->reset();
        }
    } release{rowShapes_};
    try {
        for (const FieldValues& row : rows) {
            RowShape& shape = shapeOf(row);
            if (shape.insert) {
                insertRow(shape, row);
            } else {
                addNew();
                // Here a field named twice ends with its last value, as in setField.
                for (const auto& [name, value] : row) setField(name, value);
                update();
            }
            added(lastAdded_);
        }
    } catch (...) {
        cancelUpdate();
        throw;
    }
}

// Chooses the index that orders moves and serves seek; an empty name goes back to insertion order.
// The cursor then stands on the first row of the new order, or on none if the table is empty. An
// index with an unusable collation is refused before anything changes.
void RecordSet::setIndex(std::string_view indexName) {
    if (indexName.empty()) {
        index_.reset();
        indexColumn_.reset();
    } else {
        const TableIndex& index = schema_.index(indexName);
        if (!isPlainIdentifier(index.collation))
            throw DbError(DbErrorCode::UnknownIndex, "Indice non utilizzabile: " + index.name);
        index_ = index;
        indexColumn_ = schema_.column(index.column);
    }
    // The kept lookups carry the SQL of the old order, and ownStatement would go on returning
    // them.
    for (auto& lookup : lookups_) lookup.reset();
    standOnEnd(false);
}

// Searches the whole table, not onward from the current row, and of equal keys takes the one added
// first. An unknown comparison raises std::invalid_argument, which a handler for DbError does not
// catch.
void RecordSet::seek(std::string_view comparison, const Value& key) {
    if (!index_) throw DbError(DbErrorCode::UnknownIndex, "Nessun indice corrente per la ricerca in " + schema_.name);
    Lookup lookup;
    if (comparison == ">=") lookup = Lookup::SeekAtLeast;
    else if (comparison == ">") lookup = Lookup::SeekAfter;
    else if (comparison == "=") lookup = Lookup::SeekEqual;
    else throw std::invalid_argument("seek comparison not supported: " + std::string(comparison));
    const Value converted = convertForColumn(indexColumn_->type, key, indexColumn_->name);
    const auto row = fetchOne(lookup, &converted);
    if (row) {
        standOn(row);
    } else {
        // After a failed seek there is no position to move from: moveNext and movePrevious throw
        // until moveFirst, moveLast, setIndex or a successful seek places the cursor again.
        onRow_ = deleted_ = beforeFirst_ = pastLast_ = false;
        noMatch_ = true;
    }
}

}  // namespace db
