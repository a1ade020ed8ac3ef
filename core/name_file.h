#pragma once
// Files of 60-character names, one `NameRecord` a record: the institution ("Ente.dat"), the
// municipality list ("Comuni.dat") and the employee names ("Dipend.dat").
#include "core/record_file.h"

#include <functional>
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

}  // namespace core
