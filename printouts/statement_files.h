#pragma once
// Reading the record files of a statement printout. A missing or empty file holds no record and is
// no failure; a file that cannot be opened or read is, and the text says which and why.
#include "core/numbered_file.h"
#include "core/record_file.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace printouts {

// Every whole record of `name` in `folder`, handed to `visit(const Record&)` in file order (a torn
// last record is not read). False, with `failure` set, when the file cannot be opened or read.
template <core::RecordLayout Record, typename Visit>
bool forEachStoredRecord(const std::filesystem::path& folder, std::string_view name, std::string& failure,
                         Visit&& visit) {
    core::RecordFile file = core::RecordFile::open(folder, std::string(name), Record::kSize);
    if (!file.isOpen()) {
        failure = core::describeFailure(file);
        return false;
    }
    bool ok = true;
    file.forEachRecord(1, file.wholeRecordCount(), [&](std::int64_t, core::ConstBytes bytes, core::ReadResult result) {
        if (result == core::ReadResult::Failed) {
            failure = core::describeFailure(file);
            ok = false;
            return false;
        }
        Record record;
        std::copy(bytes.begin(), bytes.end(), record.bytes.begin());
        visit(record);
        return true;
    });
    return ok;
}

// Record 1 of `name` in `folder` into `record`: Read, or Empty with the record all zeros (a
// missing file is created empty), or Failed with `failure` saying why.
template <core::RecordLayout Record>
core::FirstRecord readFirstOrZeros(const std::filesystem::path& folder, std::string_view name, Record& record,
                                   std::string& failure) {
    record = Record{};
    core::RecordFile file = core::RecordFile::open(folder, std::string(name), Record::kSize);
    if (!file.isOpen()) {
        failure = core::describeFailure(file);
        return core::FirstRecord::Failed;
    }
    return core::readFirstRecord(file, record, failure);
}

}  // namespace printouts
