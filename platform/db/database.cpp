#include "platform/db/database.h"

#include "core/read_only_data.h"
#include "core/text_case.h"
#include "platform/db/db_error.h"

#include <algorithm>

namespace db {
namespace {

// Open connections by file and access, so that every binding on a file shares one connection.
std::map<std::string, std::weak_ptr<Database>>& openDatabases() {
    static std::map<std::string, std::weak_ptr<Database>> registry;
    return registry;
}

[[noreturn]] void throwOpenError(int rc, sqlite3* connection) {
    DbError error(rc, connection ? sqlite3_errmsg(connection) : sqlite3_errstr(rc));
    sqlite3_close(connection);
    throw error;
}

// A copy in memory of `file` as it stands: SQLite never writes the file, its log or its lock files
// for it (the file is opened as unchangeable, so not even a shared-memory file is made).
sqlite3* privateCopyOf(const std::filesystem::path& file) {
    sqlite3* source = nullptr;
    std::string uri = "file:";
    for (const char c : file.string()) {
        // The characters a URI gives a meaning of its own to, escaped.
        if (c == '%' || c == '?' || c == '#') uri += c == '%' ? "%25" : c == '?' ? "%3f" : "%23";
        else uri += c;
    }
    uri += "?immutable=1";
    int rc = sqlite3_open_v2(uri.c_str(), &source, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) throwOpenError(rc, source);
    sqlite3* copy = nullptr;
    rc = sqlite3_open_v2(":memory:", &copy, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        sqlite3_close(source);
        throwOpenError(rc, copy);
    }
    sqlite3_backup* backup = sqlite3_backup_init(copy, "main", source, "main");
    rc = backup ? sqlite3_backup_step(backup, -1) : sqlite3_errcode(copy);
    if (backup) sqlite3_backup_finish(backup);
    if (rc != SQLITE_DONE) {
        // The source's own error says what is wrong with the file (not a database, unreadable).
        const int sourceError = sqlite3_errcode(source);
        DbError error(sourceError != SQLITE_OK ? sourceError : rc,
                      sourceError != SQLITE_OK ? sqlite3_errmsg(source) : sqlite3_errstr(rc));
        sqlite3_close(source);
        sqlite3_close(copy);
        throw error;
    }
    sqlite3_close(source);
    return copy;
}

}  // namespace

std::string quotedName(std::string_view checkedName) {
    std::string out;
    out.reserve(checkedName.size() + 2);
    out.append(1, '"').append(checkedName).append(1, '"');
    return out;
}

const Column* TableSchema::findColumn(std::string_view field) const {
    for (const auto& c : columns)
        if (core::equalIgnoringCase(c.name, field)) return &c;
    return nullptr;
}

const Column& TableSchema::column(std::string_view field) const {
    if (const Column* c = findColumn(field)) return *c;
    throw DbError(DbErrorCode::UnknownField, "Campo inesistente: " + name + "." + std::string(field));
}

const TableIndex& TableSchema::index(std::string_view indexName) const {
    for (const auto& i : indexes)
        if (core::equalIgnoringCase(i.name, indexName)) return i;
    throw DbError(DbErrorCode::UnknownIndex, "Indice inesistente: " + name + "." + std::string(indexName));
}

std::shared_ptr<Database> Database::open(const std::filesystem::path& file, OpenMode mode) {
    std::error_code ec;
    const auto canonical = std::filesystem::weakly_canonical(file, ec);
    // Data opened read-only is never written, also by a printout filling its tables: it works on a
    // copy in memory of its own, shared by every binding as the file would be.
    const bool privateCopy = core::dataReadOnly();
    const std::string key = (ec ? file : canonical).string() + (privateCopy ? "|copy" : mode == OpenMode::ReadOnly ? "|r" : "|w");
    auto& registry = openDatabases();
    if (auto existing = registry[key].lock()) return existing;

    // A connection is only ever used by the thread that runs the forms (the registry and the
    // statement caches assume it already), so SQLite's own locking of every call is dropped.
    int flags = SQLITE_OPEN_NOMUTEX;
    if (mode == OpenMode::ReadOnly) flags |= SQLITE_OPEN_READONLY;
    else flags |= SQLITE_OPEN_READWRITE;
    if (mode == OpenMode::Create) flags |= SQLITE_OPEN_CREATE;
    sqlite3* connection = nullptr;
    if (privateCopy) {
        connection = privateCopyOf(file);
    } else if (const int rc = sqlite3_open_v2(file.string().c_str(), &connection, flags, nullptr); rc != SQLITE_OK) {
        throwOpenError(rc, connection);
    }
    std::shared_ptr<Database> database(new Database(ec ? file : canonical, connection));
    sqlite3_busy_timeout(connection, 2000);
    // SQLite only notices a file that is not a database at the first read. The statement is reset
    // at once: left stepped, it would hold a read open for good, and the log could never be reset.
    Statement& probe = database->prepare("SELECT count(*) FROM sqlite_master");
    probe.step();
    probe.reset();
    // A write-ahead log that one large commit grew is cut back to this size once it is reset, so
    // that printouts of thousands of rows do not leave it at tens of megabytes.
    // The system's SQLite zeroes every page a delete frees, which writes a printout's whole size
    // into the log again when its rows are removed: rows are wiped where that costs no more writes.
    if (mode != OpenMode::ReadOnly)
        database->execScript("PRAGMA synchronous = NORMAL; PRAGMA journal_size_limit = 4194304; PRAGMA secure_delete = FAST");
    registry[key] = database;
    return database;
}

void Database::shrinkLog() {
    if (batchDepth_ > 0) return;   // the batch's writes are not in the database file yet
    // Best effort: a reader still at work keeps the log, and the next commit tries again.
    sqlite3_wal_checkpoint_v2(connection_, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
}

Database::Database(std::filesystem::path path, sqlite3* connection) : path_(std::move(path)), connection_(connection) {}

Database::~Database() {
    statements_.clear();
    if (batchDepth_ > 0) sqlite3_exec(connection_, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(connection_);
}

Statement& Database::prepare(const std::string& sql) {
    auto& slot = statements_[sql];
    if (!slot) slot = std::make_unique<Statement>(connection_, sql);
    return slot->reset();
}

std::unique_ptr<Statement> Database::prepareOwn(const std::string& sql) {
    return std::make_unique<Statement>(connection_, sql);
}

std::int64_t Database::lastInsertRowid() const { return sqlite3_last_insert_rowid(connection_); }

void Database::execScript(const std::string& sql) {
    char* message = nullptr;
    const int rc = sqlite3_exec(connection_, sql.c_str(), nullptr, nullptr, &message);
    if (rc != SQLITE_OK) {
        const std::string text = message ? message : sqlite3_errstr(rc);
        sqlite3_free(message);
        throw DbError(rc, text);
    }
}

std::vector<std::string> Database::tableNames() {
    std::vector<std::string> names;
    auto& st = prepare("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' ORDER BY rowid");
    while (st.step()) names.push_back(st.columnText(0));
    return names;
}

bool Database::holdsRows(std::string_view name) {
    // Asked at every activation of the main window: the query goes straight to the table, and the
    // schema is read only to tell a missing table from another failure.
    const bool plain = !name.empty() && name.find('"') == std::string_view::npos;
    Statement* any = nullptr;
    try {
        if (plain) any = &prepare("SELECT EXISTS (SELECT 1 FROM " + quotedName(name) + ")");
    } catch (const DbError&) {
        const auto names = tableNames();
        const auto same = [&](const std::string& stored) { return core::equalIgnoringCase(stored, name); };
        if (std::any_of(names.begin(), names.end(), same)) throw;
    }
    if (!any) throw DbError(DbErrorCode::UnknownTable, "Tabella inesistente: " + std::string(name));
    const bool holds = any->step() && any->columnInt(0) != 0;
    any->reset();   // a statement left on its row keeps a read open
    return holds;
}

const TableSchema& Database::table(std::string_view name) {
    const std::string key = core::lowerAscii(name);
    if (auto it = schemas_.find(key); it != schemas_.end()) return it->second;

    TableSchema schema;
    for (const auto& stored : tableNames())
        if (core::equalIgnoringCase(stored, name)) schema.name = stored;
    if (schema.name.empty()) throw DbError(DbErrorCode::UnknownTable, "Tabella inesistente: " + std::string(name));

    // The name comes from sqlite_master itself, so it is safe to quote into the pragma.
    auto& columns = prepare("SELECT name, type FROM pragma_table_info(?1)");
    columns.bind(1, schema.name);
    while (columns.step()) schema.columns.push_back({columns.columnText(0), columnTypeFromDeclared(columns.columnText(1))});

    // SQLite's index names are unique per file, ours per table: an index is stored as
    // "<table>_<name>" and known to the program as <name>.
    std::vector<std::string> indexNames;
    auto& indexes = prepare("SELECT name FROM pragma_index_list(?1) WHERE origin = 'c'");
    indexes.bind(1, schema.name);
    while (indexes.step()) indexNames.push_back(indexes.columnText(0));
    for (const auto& stored : indexNames) {
        auto& info = prepare("SELECT name, coll FROM pragma_index_xinfo(?1) WHERE key = 1 AND cid >= 0 ORDER BY seqno");
        info.bind(1, stored);
        if (!info.step()) continue;
        TableIndex index;
        const std::string prefix = schema.name + "_";
        index.name = stored.size() > prefix.size() && core::equalIgnoringCase(stored.substr(0, prefix.size()), prefix)
            ? stored.substr(prefix.size()) : stored;
        index.column = info.columnText(0);
        index.collation = info.columnText(1);
        schema.indexes.push_back(index);
    }
    return schemas_.emplace(key, std::move(schema)).first->second;
}

void Database::schemaChanged() {
    statements_.clear();
    schemas_.clear();
}

void Database::beginBatch() {
    if (batchDepth_++ == 0) execScript("BEGIN");
}

bool Database::endBatch() {
    if (batchDepth_ == 0 || --batchDepth_ > 0) return true;
    if (sqlite3_exec(connection_, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK) return true;
    sqlite3_exec(connection_, "ROLLBACK", nullptr, nullptr, nullptr);
    return false;
}

void WriteBatch::commit() {
    if (ended_) return;
    ended_ = true;
    if (!database_.endBatch())
        throw DbError(SQLITE_IOERR, "Le righe non sono state registrate nel database " + database_.path().string());
}

}  // namespace db
