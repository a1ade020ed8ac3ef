#include "core/name_file.h"

#include "core/records/name_record.h"

namespace core {

bool forEachName(RecordFile& file, const std::function<bool(std::int64_t, const std::string&)>& visit) {
    if (file.recordLength() != NameRecord::kSize) return false;
    bool failed = false;
    file.forEachRecord(1, file.recordCount(), [&](std::int64_t n, ConstBytes bytes, ReadResult read) {
        if (read == ReadResult::Failed) {
            failed = true;
            return false;
        }
        if (read != ReadResult::Complete) return false;
        return visit(n, getText(bytes, NameRecord::name.offset, NameRecord::name.width));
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

}  // namespace core
