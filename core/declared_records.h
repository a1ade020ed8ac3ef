#pragma once
// A file whose first record declares how many records it holds (an election's employees, their
// count in `Dipendenti`). A computation or a printout over it reads records 1 to that count; a
// file holding fewer is told, since the records missing would be taken as nothing.
#include "core/record_file.h"

#include <cstdint>

namespace core {

// The records to read: 1 to `declared`, no further than the records the file holds (none for a
// negative count). A file holding fewer records than it declares is noted as incomplete.
std::int64_t declaredRecords(const RecordFile& file, std::int64_t declared);

}  // namespace core
