#include "core/name_file.h"

#include "core/records/name_record.h"

namespace core {

std::vector<std::string> readNames(RecordFile& file) {
    std::vector<std::string> names;
    const std::int64_t count = file.wholeRecordCount();
    NameRecord record;
    for (std::int64_t n = 1; n <= count; ++n) {
        if (file.read(n, record) != ReadResult::Complete) break;
        names.push_back(record.get(NameRecord::name));
    }
    return names;
}

}  // namespace core
