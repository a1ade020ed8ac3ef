#include "core/name_file.h"

#include "core/records/name_record.h"

#include <algorithm>

namespace core {
namespace {

// The record as the name it holds: the bytes past the end of a cut record are padding.
NameRecord completedName(ConstBytes bytes, ReadResult read, std::uint64_t fileLength, std::int64_t n) {
    NameRecord record;
    std::copy(bytes.begin(), bytes.end(), record.bytes.begin());
    if (read == ReadResult::PastEnd) {
        const std::uint64_t start = static_cast<std::uint64_t>(n - 1) * NameRecord::kSize;
        const std::size_t present = fileLength > start ? static_cast<std::size_t>(fileLength - start) : 0;
        std::fill(record.bytes.begin() + static_cast<std::ptrdiff_t>(std::min(present, NameRecord::kSize)),
                  record.bytes.end(), std::uint8_t{' '});
    }
    return record;
}

}  // namespace

bool forEachName(RecordFile& file, const std::function<bool(std::int64_t, const std::string&)>& visit) {
    if (file.recordLength() != NameRecord::kSize) return false;
    const std::uint64_t length = file.length();
    bool failed = false;
    file.forEachRecord(1, recordCount(length, NameRecord::kSize), [&](std::int64_t n, ConstBytes bytes, ReadResult read) {
        if (read == ReadResult::Failed) {
            failed = true;
            return false;
        }
        return visit(n, completedName(bytes, read, length, n).get(NameRecord::name));
    });
    return !failed;
}

std::vector<std::string> readNames(RecordFile& file) {
    std::vector<std::string> names;
    if (file.recordLength() != NameRecord::kSize) return names;
    file.forEachRecord(1, file.recordCount(), [&](std::int64_t, ConstBytes bytes, ReadResult read) {
        if (read != ReadResult::Complete) return false;
        names.push_back(getText(bytes, NameRecord::name.offset, NameRecord::name.width));
        return true;
    });
    return names;
}

bool completeLastName(RecordFile& file) {
    const std::uint64_t length = file.length();
    const std::int64_t last = recordCount(length, NameRecord::kSize);
    // A tail shorter than half a name is no name: the next one is written over it.
    if (static_cast<std::uint64_t>(last) * NameRecord::kSize <= length) return true;
    NameRecord record;
    const ReadResult read = file.read(last, record);
    if (read == ReadResult::Failed) return false;
    return file.write(last, completedName(record.span(), read, length, last));
}

}  // namespace core
