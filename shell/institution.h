#pragma once
// The institution record (record 1 of "Ente.dat" in Params) and the name files it shares its
// 60-byte record with: the municipality list "Comuni.dat" and the employee names "Dipend.dat".
#include "core/file_numbers.h"
#include "core/numbered_file.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace shell {

inline constexpr std::string_view kInstitutionFile = "Ente.dat";
inline constexpr std::string_view kMunicipalityListFile = "Comuni.dat";
inline constexpr std::string_view kInstitutionPrefix = "Comune di ";

// Opens a name file of Params under `number`; a missing file is created empty.
core::RecordFile& openNameFile(core::FileNumbers& numbers, int number, std::string_view fileName);

// Writes `name` as record 1, blank padded or cut to 60 characters. False when it was not written;
// the file's error() says why.
bool writeInstitutionName(core::RecordFile& file, std::string_view name);

// A name that is all blanks names no institution.
bool isBlankName(std::string_view name);

// The main window's institution line: "Comune di " and the stored name as it is.
std::string institutionLine(std::string_view storedName);

}  // namespace shell
