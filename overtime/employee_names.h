#pragma once
// The employee names kept across elections in "Dipend.dat", one 60-character name a record: the
// items of the names list, and the name the save adds or corrects.
#include "core/record_file.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace overtime {

// One item of cboDipendenti: the stored name at its 60 characters, 25 blanks and the record
// number, which is also kept as the item's data so that any record number is found again. A last
// name cut short is listed completed with blanks.
struct NameItem {
    std::string text;
    std::int64_t recordNumber = 0;
};
std::vector<NameItem> nameItems(core::RecordFile& names);

// The name an item stands for, as the pick puts it into the name box.
std::string nameOfItem(const NameItem& item);

// The record number as the pick keeps it (Label88): the item's last four characters, so a shorter
// number has blanks before it; a longer one is kept whole.
std::string pickedRecordText(const NameItem& item);

// True when the election's employee file holds `name` (blanks around it and around the stored
// names do not count, capitals do).
bool electionHoldsName(core::RecordFile& employees, std::string_view name);

// The save's step on "Dipend.dat": nothing when a record already holds the name; else the picked
// record is corrected when a picked name was changed, else the name is appended. An empty name is
// never stored.
enum class NameStored { AlreadyKnown, Corrected, Appended, Failed };
NameStored storeEmployeeName(core::RecordFile& names, std::string_view name,
                             std::optional<std::int64_t> pickedRecord);

// The name correction: the first record holding `oldName` (blanks around the names do not count)
// takes `newName`. A name no record holds leaves the file as it is.
enum class Renamed { Done, NotListed, Failed };
Renamed renameEmployee(core::RecordFile& names, std::string_view oldName, std::string_view newName);

}  // namespace overtime
