#pragma once
// Where the report files and the databases that come with the program live in a data root, and
// the set-up that puts them there.
#include <filesystem>
#include <string_view>

namespace report {

// The definition of a report file in Stampe. The printouts name the file by its name or by a
// full path ("C:\...\Stampe\tariffe.rpt"): only the last component counts, matched without
// regard to case.
std::filesystem::path reportDefinitionPath(const std::filesystem::path& stampeDir, std::string_view reportFileName);

// Makes sure the data root holds what comes with the program: the folders Params and Stampe; in
// Stampe the report database (its tables recreated when the shipped schema has a new version), the
// municipality database and the report definitions; in Params the municipality list "Comuni.dat".
// The databases and the list are made only when missing; a report definition that differs from the
// shipped one is replaced by it, so that a data root set up before gets every new layout.
// Throws std::runtime_error (db::DbError) naming what could not be set up.
void installShippedData(const std::filesystem::path& dataRoot);

}  // namespace report
