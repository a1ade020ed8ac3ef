#pragma once
// Files of 60-character names, one `NameRecord` a record: the institution ("Ente.dat"), the
// municipality list ("Comuni.dat") and the employee names ("Dipend.dat").
#include "core/numbered_file.h"
#include "core/record_file.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace core {

// Every whole record, in file order, 60 characters each with their blanks, read in large blocks.
// A read that fails ends the list with the names read so far.
std::vector<std::string> readNames(RecordFile& file);

// Every whole record with its record number, in large blocks: a last name the file holds only in
// part is no name (its read notes the file as incomplete). `visit` returns false to stop. False
// when a read failed.
bool forEachName(RecordFile& file, const std::function<bool(std::int64_t, const std::string&)>& visit);

// Record 1 as stored, 60 characters with their blanks, into `name` when it is Read; Empty while the
// file holds no record, Part for one held only in part (the name is its one field: none of it is
// whole), Failed (with `failure` naming the file) when it cannot be read.
FirstRecord readFirstName(RecordFile& file, std::string& name, std::string& failure);

// The institution as "Params/Ente.dat" stores it, 60 characters; nothing while the file is missing,
// holds no whole record or cannot be read. Looking creates no file.
std::optional<std::string> storedInstitutionName();

}  // namespace core
