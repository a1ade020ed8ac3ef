/*
 * Writes the names of the active Italian municipalities as a plain run of fixed-size records,
 * sorted without regard to case.
 */
#include "platform/db/municipality_list_file.h"

#include "core/records/name_record.h"
#include "core/text_case.h"
#include "platform/db/shipped_data.h"

#include <algorithm>

namespace db {
std::vector<std::string> municipalityListNames(const std::vector<MunicipalityRow>& rows) {
    std::vector<std::string> names;
    for (const auto& row : rows)
        if (row.active && !row.isForeign()) names.push_back(row.name);
    std::stable_sort(names.begin(), names.end(), core::lessIgnoringCase);
    return names;
}

void writeMunicipalityListFile(const std::filesystem::path& file, const std::vector<MunicipalityRow>& rows) {
    std::string content;
    core::NameRecord record;
    for (const auto& name : municipalityListNames(rows)) {
        record.set(core::NameRecord::name, name);
        // The full record goes in, padding included and with no separator, so record i starts at
        // byte i times the record size.
        content.append(reinterpret_cast<const char*>(record.bytes.data()), record.bytes.size());
    }
    // The content is complete in memory before the file is touched.
    writeFileAtomically(file, content);
}

}  // namespace db
