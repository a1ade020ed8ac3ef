#include "core/name_file.h"

#include "core/paths.h"
#include "core/records/name_record.h"

#include <filesystem>
#include <system_error>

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

FirstRecord readFirstName(RecordFile& file, std::string& name, std::string& failure) {
    NameRecord record;
    const FirstRecord read = readFirstRecord(file, record, failure);
    if (read == FirstRecord::Read) name = record.get(NameRecord::name);
    return read;
}

std::optional<std::string> storedInstitutionName() {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(resolveName(paramsDir(), "Ente.dat"), ec)) return std::nullopt;
    RecordFile file = RecordFile::open(paramsDir(), "Ente.dat", NameRecord::kSize);
    std::string name;
    std::string failure;
    if (readFirstName(file, name, failure) != FirstRecord::Read) return std::nullopt;
    return name;
}

}  // namespace core
