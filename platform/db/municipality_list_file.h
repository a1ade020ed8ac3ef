#pragma once
// "Comuni.dat" in Params: the names the institution is picked from, one 60-byte name record each.
#include "platform/db/municipality_source.h"

#include <filesystem>
#include <string>
#include <vector>

namespace db {

inline constexpr std::string_view kMunicipalityListFile = "Comuni.dat";

// The active Italian municipalities, in name order (case ignored; equal names in file order).
std::vector<std::string> municipalityListNames(const std::vector<MunicipalityRow>& rows);

// Writes the list as 60-byte records in Windows-1252, blank padded; the file appears complete
// or not at all. Throws DbError.
void writeMunicipalityListFile(const std::filesystem::path& file, const std::vector<MunicipalityRow>& rows);

}  // namespace db
