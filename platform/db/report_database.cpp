#include "platform/db/report_database.h"

#include "core/paths.h"
#include "platform/db/database.h"
#include "platform/db/db_error.h"

#include <cctype>
#include <charconv>
#include <optional>

namespace db {

std::filesystem::path reportDatabasePath(const std::filesystem::path& stampeDir) {
    return core::resolveName(stampeDir, kReportDatabaseFile);
}

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

std::size_t skipBlanks(std::string_view text, std::size_t at) {
    while (at < text.size() && isBlank(text[at])) ++at;
    return at;
}

bool startsWithWord(std::string_view text, std::size_t at, std::string_view word) {
    if (text.size() - at < word.size()) return false;
    for (std::size_t i = 0; i < word.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[at + i])) != word[i]) return false;
    return true;
}

// "PRAGMA user_version = N" starting at `at` (any case, blanks as SQL allows them): N, or nothing.
std::optional<int> versionDeclaredAt(std::string_view text, std::size_t at) {
    at += std::string_view("pragma").size();
    const std::size_t name = skipBlanks(text, at);
    if (name == at || !startsWithWord(text, name, "user_version")) return std::nullopt;
    at = skipBlanks(text, name + std::string_view("user_version").size());
    if (at == text.size() || text[at] != '=') return std::nullopt;
    at = skipBlanks(text, at + 1);
    int version = 0;
    const auto [end, error] = std::from_chars(text.data() + at, text.data() + text.size(), version);
    if (error != std::errc() || end == text.data() + at) return std::nullopt;
    return version;
}

}  // namespace

// Scanned by hand: the check runs at every start, and compiling a regular expression there cost
// more than the rest of the check.
int schemaVersion(std::string_view schemaSql) {
    for (std::size_t at = 0; at < schemaSql.size(); ++at)
        if (startsWithWord(schemaSql, at, "pragma"))
            if (const auto version = versionDeclaredAt(schemaSql, at)) return *version;
    throw DbError(DbErrorCode::BadSource, "Lo schema delle tabelle di stampa non dichiara la versione");
}

std::shared_ptr<Database> ensureReportDatabase(const std::filesystem::path& file, const std::string& schemaSql) {
    const int wanted = schemaVersion(schemaSql);
    auto database = Database::open(file, OpenMode::Create);
    auto& version = database->prepare("PRAGMA user_version");
    version.step();
    const int stored = static_cast<int>(version.columnInt(0));
    version.reset();   // a statement left on its row keeps a read open
    const bool empty = database->tableNames().empty();
    if (stored == wanted && !empty) return database;

    // Drops and creates in one transaction: either the new schema or the old one stays.
    std::string script = "BEGIN;\n";
    for (const auto& name : database->tableNames())
        if (name != "sqlite_sequence") script += "DROP TABLE " + quotedName(name) + ";\n";
    script += schemaSql + "\nCOMMIT;";
    database->schemaChanged();
    try {
        database->execScript(script);
    } catch (...) {
        try {
            database->execScript("ROLLBACK");
        } catch (const DbError&) {
            // nothing was begun
        }
        throw;
    }
    database->schemaChanged();
    // Rows come and go by the thousand; a write-ahead log keeps each commit to one sequential write.
    database->execScript("PRAGMA journal_mode = WAL");
    return database;
}

}  // namespace db
