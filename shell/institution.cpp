/*
 * Opens the name files of the Params folder and writes and words the institution's name; the
 * record size given at the open is that of the NameRecord written later.
 */
#include "shell/institution.h"

#include "core/blanks.h"
#include "core/paths.h"
#include "core/records/name_record.h"

namespace shell {

core::RecordFile& openNameFile(core::FileNumbers& numbers, int number, std::string_view fileName) {
    return numbers.open(number, core::paramsDir(), std::string(fileName), core::NameRecord::kSize);
}

bool writeInstitutionName(core::RecordFile& file, std::string_view name) {
    core::NameRecord record;
    record.set(core::NameRecord::name, name);
    return file.write(1, record);
}

// An empty text counts as blank too, not only a record of 60 blanks.
bool isBlankName(std::string_view name) { return core::trimBlanks(name).empty(); }

std::string institutionLine(std::string_view storedName) {
    return std::string(kInstitutionPrefix) + std::string(storedName);
}

}  // namespace shell
