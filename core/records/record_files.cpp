#include "core/records/record_files.h"

#include "core/date.h"
#include "core/paths.h"

namespace core {
namespace {

// "05-06-24.tvd": the employee file is named after the election date.
bool isEmployeeFileName(std::string_view name) {
    return name.size() == 12 && sameName(name.substr(8), ".tvd") && readDdMmYy(name.substr(0, 8));
}

}  // namespace

std::optional<std::size_t> recordLengthOf(std::string_view fileName) {
    if (isEmployeeFileName(fileName)) return EmployeeOvertimeRecord::kSize;
    for (const RecordFileKind& kind : kRecordFiles)
        if (sameName(kind.name, fileName)) return kind.recordLength;
    return std::nullopt;
}

}  // namespace core
