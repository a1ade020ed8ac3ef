#pragma once
// Files of 60-character names, one `NameRecord` a record: the institution ("Ente.dat"), the
// municipality list ("Comuni.dat") and the employee names ("Dipend.dat").
#include "core/record_file.h"

#include <string>
#include <vector>

namespace core {

// Every whole record, in file order, 60 characters each with their blanks. A read that fails
// ends the list with the names read so far.
std::vector<std::string> readNames(RecordFile& file);

}  // namespace core
