#pragma once
// Reading the record files of a printout. A missing or empty file holds no record and is no
// failure; a file that cannot be opened or read is, and the text says which and why.
#include "core/numbered_file.h"
#include "core/record_file.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

namespace printouts {

// A file the printout needs could not be opened or read: the text names it and says why.
class PrintoutFailure : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The file opened (a missing one is created empty); throws PrintoutFailure when it cannot be.
inline core::RecordFile openOrFail(const std::filesystem::path& folder, const std::string& name, std::size_t length) {
    core::RecordFile file = core::RecordFile::open(folder, name, length);
    if (!file.isOpen()) throw PrintoutFailure(core::cannotOpenMessage(core::describeFailure(file), "").text);
    return file;
}

// Record n of the file; zeros past its end (a record that was never written). Throws
// PrintoutFailure when the file cannot be read.
template <class Record>
Record readOrFail(core::RecordFile& file, std::int64_t n) {
    Record record;
    if (file.read(n, record) == core::ReadResult::Failed)
        throw PrintoutFailure(core::cannotReadMessage(core::describeFailure(file), "").text);
    return record;
}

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
    file.forEachRecord(1, file.recordCount(), [&](std::int64_t, core::ConstBytes bytes, core::ReadResult result) {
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
