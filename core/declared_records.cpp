/*
 * Bounds a declared record count by what the file holds: 5 declared with 1 held notes the file and
 * gives 1.
 */
#include "core/declared_records.h"

#include "core/incomplete_files.h"

#include <algorithm>

namespace core {

std::int64_t declaredRecords(const RecordFile& file, std::int64_t declared) {
    const std::int64_t held = file.recordCount();
    if (declared > held) noteDeclaredCount(file.path(), declared, held);
    return std::clamp<std::int64_t>(declared, 0, held);
}

}  // namespace core
