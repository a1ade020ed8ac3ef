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

// Every record with its record number, in large blocks, a last name missing part of its padding
// completed with blanks: the walk of a file to which names are added, so that a name cut short is
// still a name. `visit` returns false to stop. False when a read failed.
bool forEachName(RecordFile& file, const std::function<bool(std::int64_t, const std::string&)>& visit);

// Writes the missing padding of a last name cut short, so that the next name written after it
// never takes its place. True when the file ends on a whole record (now or already) or on a tail
// too short to count as a name, which the next name is written over.
bool completeLastName(RecordFile& file);

}  // namespace core
