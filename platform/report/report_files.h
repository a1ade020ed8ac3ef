#pragma once
// Where the report files and the databases that come with the program live in a data root, and
// the set-up that puts them there.
#include <filesystem>
#include <memory>
#include <string_view>

namespace db {
class Database;
}

namespace report {

// The definition of a report file in Stampe. The printouts name the file by its name or by a
// full path ("C:\...\Stampe\tariffe.rpt"): only the last component counts, matched without
// regard to case.
std::filesystem::path reportDefinitionPath(const std::filesystem::path& stampeDir, std::string_view reportFileName);

// Makes sure the data root holds what comes with the program: the folders Params and Stampe; in
// Stampe the report database (its tables recreated when the shipped schema has a new version) and
// the municipality database; in Params the municipality list "Comuni.dat". They are made only when
// missing. Throws std::runtime_error (db::DbError) naming what could not be set up. Returns the
// report database's connection, which a caller about to use the tables keeps to open it only once.
std::shared_ptr<db::Database> installShippedDatabases(const std::filesystem::path& dataRoot);

// The shipped definition of this report (named as reportDefinitionPath takes it) put into Stampe
// when it is missing there or differs, so that a data root set up before gets every new layout;
// once a run of the program for each definition of each Stampe. Nothing happens for a name the
// program does not ship, or with the data open read-only.
void installShippedDefinition(const std::filesystem::path& stampeDir, std::string_view reportFileName);

// The databases and every report definition at once (a data root made from nothing).
std::shared_ptr<db::Database> installShippedData(const std::filesystem::path& dataRoot);

}  // namespace report
