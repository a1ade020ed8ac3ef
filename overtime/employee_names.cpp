/*
 * Builds the items of the names list from the name file, reads a name or record number back out of
 * an item, and looks up, adds or corrects names. Searches trim blanks on both sides of the
 * comparison and end at a match by returning false from the record callback. The record number an
 * item carries is the link to a later save: passed to storeEmployeeName, it selects the record to
 * correct.
 */
#include "overtime/employee_names.h"

#include "core/blanks.h"
#include "core/name_file.h"
#include "core/records/employee_overtime_record.h"
#include "core/records/name_record.h"

#include <algorithm>

namespace overtime {

std::vector<NameItem> nameItems(core::RecordFile& names) {
    std::vector<NameItem> items;
    // A negative count is taken as zero, because converted to an unsigned size it would ask for an
    // enormous reservation.
    items.reserve(static_cast<std::size_t>(std::max<std::int64_t>(0, names.recordCount())));
    constexpr std::size_t kGap = 25;
    core::forEachName(names, [&](std::int64_t n, const std::string& name) {
        const std::string number = std::to_string(n);
        NameItem& item = items.emplace_back(NameItem{{}, n});
        item.text.reserve(name.size() + kGap + number.size());
        item.text.append(name).append(kGap, ' ').append(number);
        return true;
    });
    return items;
}

std::string nameOfItem(const NameItem& item) {
    // The item's text begins with the stored name at full field width, so cutting there drops the
    // gap and the number without searching for them.
    return std::string(core::trimLeadingBlanks(std::string_view(item.text).substr(0, core::NameRecord::name.width)));
}

std::string pickedRecordText(const NameItem& item) {
    const std::string number = std::to_string(item.recordNumber);
    constexpr std::size_t kWidth = 4;
    // Record 7 becomes three blanks and "7", while 12345 gets no blanks. The sizes are compared
    // before subtracting because the unsigned difference would wrap for a longer number.
    return std::string(number.size() < kWidth ? kWidth - number.size() : 0, ' ') + number;
}

bool electionHoldsName(core::RecordFile& employees, std::string_view name) {
    name = core::trimBlanks(name);
    using Record = core::EmployeeOvertimeRecord;
    if (employees.recordLength() != Record::kSize) return false;
    bool held = false;
    employees.forEachRecord(1, employees.recordCount(), [&](std::int64_t, core::ConstBytes record, core::ReadResult read) {
        // A record that fails to read counts as not holding the name, and the search goes on with
        // the next one.
        held = read != core::ReadResult::Failed &&
               core::trimBlanks(core::getText(record, Record::Nome.offset, Record::Nome.width)) == name;
        return !held;
    });
    return held;
}

NameStored storeEmployeeName(core::RecordFile& names, std::string_view name,
                             std::optional<std::int64_t> pickedRecord) {
    name = core::trimBlanks(name);
    if (name.empty()) return NameStored::Failed;
    bool known = false;
    const bool read = core::forEachName(names, [&](std::int64_t, const std::string& stored) {
        known = core::trimBlanks(stored) == name;
        return !known;
    });
    // This comes before the look at `known`: after an incomplete reading the name might still be
    // in the file, and appending it would make a duplicate.
    if (!read) return NameStored::Failed;
    if (known) return NameStored::AlreadyKnown;
    // After a last name cut short nothing is appended: the record layer refuses to write over it.
    const std::int64_t count = names.recordCount();
    core::NameRecord stored;
    stored.set(core::NameRecord::name, name);
    // With 5 records, a pick of 3 rewrites record 3. A pick of 0 or 6 lies outside the file and is
    // treated as no pick, so the name becomes record 6.
    if (pickedRecord && *pickedRecord >= 1 && *pickedRecord <= count)
        return names.write(*pickedRecord, stored) ? NameStored::Corrected : NameStored::Failed;
    return names.write(count + 1, stored) ? NameStored::Appended : NameStored::Failed;
}

Renamed renameEmployee(core::RecordFile& names, std::string_view oldName, std::string_view newName) {
    oldName = core::trimBlanks(oldName);
    std::int64_t found = 0;
    core::forEachName(names, [&](std::int64_t n, const std::string& stored) {
        // Records are numbered from 1, so 0 can stand for "not found yet".
        if (core::trimBlanks(stored) == oldName) found = n;
        return found == 0;
    });
    if (found == 0) return Renamed::NotListed;
    core::NameRecord record;
    record.set(core::NameRecord::name, newName);
    return names.write(found, record) ? Renamed::Done : Renamed::Failed;
}

}  // namespace overtime
