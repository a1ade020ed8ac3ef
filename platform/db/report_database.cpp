#include "platform/db/report_database.h"

#include "core/paths.h"
#include "platform/db/database.h"
#include "platform/db/db_error.h"

#include <regex>

namespace db {

std::filesystem::path reportDatabasePath(const std::filesystem::path& stampeDir) {
    return core::resolveName(stampeDir, kReportDatabaseFile);
}

int schemaVersion(std::string_view schemaSql) {
    static const std::regex pragma(R"(PRAGMA\s+user_version\s*=\s*(\d+))", std::regex::icase);
    std::match_results<std::string_view::const_iterator> match;
    if (!std::regex_search(schemaSql.begin(), schemaSql.end(), match, pragma))
        throw DbError(DbErrorCode::BadSource, "Lo schema delle tabelle di stampa non dichiara la versione");
    return std::stoi(match[1].str());
}

void ensureReportDatabase(const std::filesystem::path& file, const std::string& schemaSql) {
    const int wanted = schemaVersion(schemaSql);
    auto database = Database::open(file, OpenMode::Create);
    auto& version = database->prepare("PRAGMA user_version");
    version.step();
    const int stored = static_cast<int>(version.columnInt(0));
    version.reset();   // a statement left on its row keeps a read open
    const bool empty = database->tableNames().empty();
    if (stored == wanted && !empty) return;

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
}

}  // namespace db
