#include "overtime/employee_names.h"

#include "core/blanks.h"
#include "core/name_file.h"
#include "core/records/employee_overtime_record.h"
#include "core/records/name_record.h"

namespace overtime {

std::vector<NameItem> nameItems(core::RecordFile& names) {
    std::vector<NameItem> items;
    std::int64_t n = 0;
    for (const std::string& name : core::readNames(names)) {
        ++n;
        items.push_back({name + std::string(25, ' ') + std::to_string(n), n});
    }
    return items;
}

std::string nameOfItem(const NameItem& item) {
    return std::string(core::trimLeadingBlanks(std::string_view(item.text).substr(0, core::NameRecord::name.width)));
}

std::string pickedRecordText(const NameItem& item) {
    const std::string number = std::to_string(item.recordNumber);
    constexpr std::size_t kWidth = 4;
    return std::string(number.size() < kWidth ? kWidth - number.size() : 0, ' ') + number;
}

bool electionHoldsName(core::RecordFile& employees, std::string_view name) {
    name = core::trimBlanks(name);
    const std::int64_t count = employees.roundedRecordCount();
    core::EmployeeOvertimeRecord record;
    for (std::int64_t n = 1; n <= count; ++n) {
        const auto read = employees.read(n, record);
        if (read != core::ReadResult::Failed &&
            core::trimBlanks(record.get(core::EmployeeOvertimeRecord::Nome)) == name)
            return true;
        if (read == core::ReadResult::PastEnd) break;
    }
    return false;
}

NameStored storeEmployeeName(core::RecordFile& names, std::string_view name,
                             std::optional<std::int64_t> pickedRecord) {
    name = core::trimBlanks(name);
    if (name.empty()) return NameStored::Failed;
    const std::int64_t count = names.wholeRecordCount();
    core::NameRecord record;
    for (std::int64_t n = 1; n <= count; ++n) {
        if (names.read(n, record) == core::ReadResult::Failed) return NameStored::Failed;
        if (core::trimBlanks(record.get(core::NameRecord::name)) == name) return NameStored::AlreadyKnown;
    }
    core::NameRecord stored;
    stored.set(core::NameRecord::name, name);
    if (pickedRecord && *pickedRecord >= 1 && *pickedRecord <= count)
        return names.write(*pickedRecord, stored) ? NameStored::Corrected : NameStored::Failed;
    return names.write(count + 1, stored) ? NameStored::Appended : NameStored::Failed;
}

bool renameEmployee(core::RecordFile& names, std::string_view oldName, std::string_view newName) {
    oldName = core::trimBlanks(oldName);
    const std::int64_t count = names.wholeRecordCount();
    core::NameRecord record;
    for (std::int64_t n = 1; n <= count; ++n) {
        if (names.read(n, record) == core::ReadResult::Failed) return false;
        if (core::trimBlanks(record.get(core::NameRecord::name)) != oldName) continue;
        record.set(core::NameRecord::name, newName);
        return names.write(n, record);
    }
    return false;
}

}  // namespace overtime
