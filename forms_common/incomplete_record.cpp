/*
 * Measures a file against the bytes its first n records need.
 */
#include "forms_common/incomplete_record.h"

#include "core/incomplete_files.h"

namespace forms_common {

bool recordCutShort(const core::RecordFile& file, std::int64_t n) {
    const std::uint64_t length = file.length();
    // n is tested first: a negative one would turn huge in the unsigned cast.
    return n >= 1 && core::holdsBytes(length) && length < static_cast<std::uint64_t>(n) * file.recordLength();
}

core::Message incompleteFileMessage(const core::RecordFile& file, std::string_view title) {
    return core::incompleteFileMessage(file.path(), title);
}

}  // namespace forms_common
