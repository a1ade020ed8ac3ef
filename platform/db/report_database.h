#pragma once
// The report database: one SQLite file in Stampe with the report tables of data/report_tables.sql.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace db {

class Database;

inline constexpr std::string_view kReportDatabaseFile = "dbStampa.db";

// The report database of a Stampe folder (its name matched without regard to case).
std::filesystem::path reportDatabasePath(const std::filesystem::path& stampeDir);

// The version a schema script declares with "PRAGMA user_version = N". Throws DbError BadSource
// when it declares none.
int schemaVersion(std::string_view schemaSql);

// Creates the database from the schema when the file is missing. When the file holds another
// schema version, every table is dropped and created again (the rows are transient by design).
// A file that is not a database is left alone and reported with DbError. Returns the connection,
// so that a caller about to use the tables keeps it open instead of opening the file again.
std::shared_ptr<Database> ensureReportDatabase(const std::filesystem::path& file, const std::string& schemaSql);

}  // namespace db
