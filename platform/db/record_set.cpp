#include "platform/db/record_set.h"

#include "platform/db/db_error.h"

#include <cctype>
#include <stdexcept>

namespace db {
namespace {

[[noreturn]] void noCurrentRow() { throw DbError(DbErrorCode::NoCurrentRow, "Nessun record corrente."); }

bool isPlainIdentifier(std::string_view s) {
    if (s.empty()) return false;
    for (char c : s)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') return false;
    return true;
}

}  // namespace

RecordSet::RecordSet(std::shared_ptr<Database> database, std::string_view table)
    : database_(std::move(database)), schema_(database_->table(table)) {
    standOnEnd(false);
}

bool RecordSet::hasCurrentRow() const { return onRow_ && !deleted_ && !noMatch_; }

std::string RecordSet::sortExpr() const {
    if (!index_) return "rowid";
    return quotedName(index_->column) + " COLLATE " + index_->collation;
}

std::string RecordSet::orderBy(bool descending) const {
    const char* dir = descending ? " DESC" : "";
    if (!index_) return std::string("rowid") + dir;
    return sortExpr() + dir + ", rowid" + dir;
}

std::optional<RecordSet::Position> RecordSet::fetchOne(const std::string& where, bool descending,
                                                       const std::vector<Value>& args) {
    std::string sql = "SELECT rowid";
    if (index_) sql += ", " + quotedName(index_->column);
    sql += " FROM " + quotedName(schema_.name);
    if (!where.empty()) sql += " WHERE " + where;
    sql += " ORDER BY " + orderBy(descending) + " LIMIT 1";
    auto& st = database_->prepare(sql);
    for (std::size_t i = 0; i < args.size(); ++i) st.bind(static_cast<int>(i + 1), args[i]);
    if (!st.step()) return std::nullopt;
    Position p;
    p.rowid = st.columnInt(0);
    if (index_) p.sortKey = st.columnValue(1, indexColumn_->type);
    return p;
}

void RecordSet::standOn(const std::optional<Position>& row) {
    position_ = *row;
    onRow_ = true;
    beforeFirst_ = pastLast_ = deleted_ = noMatch_ = false;
}

void RecordSet::requireCurrentRow() const {
    if (!hasCurrentRow()) noCurrentRow();
}

bool RecordSet::standOnEnd(bool last) {
    const auto row = fetchOne("", last, {});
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

void RecordSet::moveNext() {
    if (pastLast_ || noMatch_) noCurrentRow();
    std::optional<Position> row;
    if (beforeFirst_) {
        row = fetchOne("", false, {});
    } else if (!index_) {
        row = fetchOne("rowid > ?1", false, {position_.rowid});
    } else if (db::isNull(position_.sortKey)) {
        row = fetchOne(sortExpr() + " IS NOT NULL OR rowid > ?1", false, {position_.rowid});
    } else {
        row = fetchOne(sortExpr() + " > ?1 OR (" + sortExpr() + " = ?1 AND rowid > ?2)", false,
                       {position_.sortKey, position_.rowid});
    }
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
    if (pastLast_) {
        row = fetchOne("", true, {});
    } else if (!index_) {
        row = fetchOne("rowid < ?1", true, {position_.rowid});
    } else if (db::isNull(position_.sortKey)) {
        row = fetchOne(sortExpr() + " IS NULL AND rowid < ?1", true, {position_.rowid});
    } else {
        row = fetchOne(sortExpr() + " IS NULL OR " + sortExpr() + " < ?1 OR (" + sortExpr() + " = ?1 AND rowid < ?2)",
                       true, {position_.sortKey, position_.rowid});
    }
    if (row) {
        standOn(row);
    } else {
        onRow_ = deleted_ = pastLast_ = false;
        beforeFirst_ = true;
    }
}

void RecordSet::deleteCurrent() {
    requireCurrentRow();
    auto& st = database_->prepare("DELETE FROM " + quotedName(schema_.name) + " WHERE rowid = ?1");
    st.bind(1, position_.rowid).run();
    deleted_ = true;
}

std::int64_t RecordSet::rowCount() {
    auto& st = database_->prepare("SELECT count(*) FROM " + quotedName(schema_.name));
    st.step();
    return st.columnInt(0);
}

Value RecordSet::readField(const Column& column) {
    requireCurrentRow();
    auto& st = database_->prepare("SELECT " + quotedName(column.name) + " FROM " + quotedName(schema_.name) + " WHERE rowid = ?1");
    st.bind(1, position_.rowid);
    if (!st.step()) noCurrentRow();  // deleted through another cursor meanwhile
    return st.columnValue(0, column.type);
}

Value RecordSet::field(std::string_view name) { return readField(schema_.column(name)); }

bool RecordSet::isNull(std::string_view name) { return db::isNull(field(name)); }

namespace {

Value requireValue(Value v, std::string_view name) {
    if (db::isNull(v)) throw DbError(DbErrorCode::TypeMismatch, "Uso non valido di Null nel campo " + std::string(name));
    return v;
}

}  // namespace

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

void RecordSet::addNew() {
    editMode_ = EditMode::Adding;
    pending_.clear();
}

void RecordSet::edit() {
    requireCurrentRow();
    editMode_ = EditMode::Editing;
    pending_.clear();
}

void RecordSet::setField(std::string_view name, const Value& value) {
    if (editMode_ == EditMode::None)
        throw DbError(DbErrorCode::NotEditing, "Operazione non valida senza AddNew o Edit.");
    const Column& column = schema_.column(name);
    Value stored = convertForColumn(column.type, value, column.name);
    for (auto& [c, v] : pending_) {
        if (c.name == column.name) {
            v = std::move(stored);
            return;
        }
    }
    pending_.emplace_back(column, std::move(stored));
}

void RecordSet::update() {
    if (editMode_ == EditMode::None)
        throw DbError(DbErrorCode::NotEditing, "Operazione non valida senza AddNew o Edit.");
    std::string sql;
    if (editMode_ == EditMode::Adding) {
        if (pending_.empty()) {
            sql = "INSERT INTO " + quotedName(schema_.name) + " DEFAULT VALUES";
        } else {
            std::string names;
            std::string params;
            for (std::size_t i = 0; i < pending_.size(); ++i) {
                names += (i ? ", " : "") + quotedName(pending_[i].first.name);
                params += (i ? ", ?" : "?") + std::to_string(i + 1);
            }
            sql = "INSERT INTO " + quotedName(schema_.name) + " (" + names + ") VALUES (" + params + ")";
        }
    } else {
        if (!hasCurrentRow()) noCurrentRow();
        if (!pending_.empty()) {
            std::string sets;
            for (std::size_t i = 0; i < pending_.size(); ++i)
                sets += (i ? ", " : "") + quotedName(pending_[i].first.name) + " = ?" + std::to_string(i + 1);
            sql = "UPDATE " + quotedName(schema_.name) + " SET " + sets + " WHERE rowid = ?" + std::to_string(pending_.size() + 1);
        }
    }
    if (!sql.empty()) {
        auto& st = database_->prepare(sql);
        for (std::size_t i = 0; i < pending_.size(); ++i) st.bind(static_cast<int>(i + 1), pending_[i].second);
        if (editMode_ == EditMode::Editing) st.bind(static_cast<int>(pending_.size() + 1), position_.rowid);
        st.run();
    }
    if (editMode_ == EditMode::Editing && index_) {
        for (const auto& [c, v] : pending_)
            if (c.name == index_->column) position_.sortKey = v;
    }
    editMode_ = EditMode::None;
    pending_.clear();
}

void RecordSet::cancelUpdate() {
    editMode_ = EditMode::None;
    pending_.clear();
}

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
    standOnEnd(false);
}

void RecordSet::seek(std::string_view comparison, const Value& key) {
    if (!index_) throw DbError(DbErrorCode::UnknownIndex, "Nessun indice corrente per la ricerca in " + schema_.name);
    if (comparison != ">=" && comparison != ">" && comparison != "=")
        throw std::invalid_argument("seek comparison not supported: " + std::string(comparison));
    const Value converted = convertForColumn(indexColumn_->type, key, indexColumn_->name);
    const auto row = fetchOne(sortExpr() + " " + std::string(comparison) + " ?1", false, {converted});
    if (row) {
        standOn(row);
    } else {
        onRow_ = deleted_ = beforeFirst_ = pastLast_ = false;
        noMatch_ = true;
    }
}

}  // namespace db
