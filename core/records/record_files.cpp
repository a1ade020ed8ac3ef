/*
 * Finds a file name in the table of record files and returns its kind or record length; a name
 * made of a date is first replaced by the table's placeholder.
 */
#include "core/records/record_files.h"

#include "core/date.h"
#include "core/paths.h"

namespace core {
namespace {

// "05-06-24.tvd": the employee file is named after the election date.
bool isEmployeeFileName(std::string_view name) {
    // The size is tested first because substr throws when it starts past the end of a shorter
    // name.
    return name.size() == 12 && sameName(name.substr(8), ".tvd") && readDdMmYy(name.substr(0, 8));
}

}  // namespace

const RecordFileKind* recordFileKindOf(std::string_view fileName) {
    const std::string_view name = isEmployeeFileName(fileName) ? std::string_view("dd-mm-yy.tvd") : fileName;
    for (const RecordFileKind& kind : kRecordFiles)
        if (sameName(kind.name, name)) return &kind;
    return nullptr;
}

std::optional<std::size_t> recordLengthOf(std::string_view fileName) {
    const RecordFileKind* kind = recordFileKindOf(fileName);
    if (!kind) return std::nullopt;
    return kind->recordLength;
}

}  // namespace core
