#include "core/records/record_files.h"

#include "core/paths.h"

#include <cctype>

namespace core {
namespace {

// "05-06-24.tvd": the employee file is named after the election date.
bool isEmployeeFileName(std::string_view name) {
    if (name.size() != 12 || !sameName(name.substr(8), ".tvd")) return false;
    for (std::size_t i = 0; i < 8; ++i) {
        const bool dash = i == 2 || i == 5;
        if (dash ? name[i] != '-' : !std::isdigit(static_cast<unsigned char>(name[i]))) return false;
    }
    return true;
}

}  // namespace

std::optional<std::size_t> recordLengthOf(std::string_view fileName) {
    if (isEmployeeFileName(fileName)) return EmployeeOvertimeRecord::kSize;
    for (const RecordFileKind& kind : kRecordFiles)
        if (sameName(kind.name, fileName)) return kind.recordLength;
    return std::nullopt;
}

}  // namespace core
