#pragma once
// Reading the record files of a printout. A missing or empty file holds no record and is no
// failure; a file that cannot be opened or read is, and the text says which and why.
#include "core/incomplete_files.h"
#include "core/numbered_file.h"
#include "core/part_record_fields.h"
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

// A record the printout needs is held by its file only in part: nothing of it is printed, summed
// or stored, and the printout stops. The text is the file's "è incompleto" message, which counts as
// told, so the person sees it once.
class PrintoutIncomplete : public PrintoutFailure {
public:
    explicit PrintoutIncomplete(const std::filesystem::path& file)
        : PrintoutFailure(core::incompleteFileMessage(file, "").text) {}
};

// The file opened (a missing one is created empty); throws PrintoutFailure when it cannot be.
inline core::RecordFile openOrFail(const std::filesystem::path& folder, const std::string& name, std::size_t length) {
    core::RecordFile file = core::RecordFile::open(folder, name, length);
    if (!file.isOpen()) throw PrintoutFailure(core::cannotOpenMessage(core::describeFailure(file), "").text);
    return file;
}

// Record n of the file; zeros past its end (a record that was never written, or held only in
// part: no record, which the read notes for the person). Throws PrintoutFailure when the file
// cannot be read.
template <class Record>
Record readOrFail(core::RecordFile& file, std::int64_t n) {
    Record record;
    switch (file.read(n, record)) {
    case core::ReadResult::Complete: return record;
    case core::ReadResult::PastEnd: return record;   // no record: a part of one is told by the read
    case core::ReadResult::Failed: break;
    }
    throw PrintoutFailure(core::cannotReadMessage(core::describeFailure(file), "").text);
}

// Record 1 of a file of one record as a printout may use it: a record held whole is read as stored
// (zeros for a file that holds nothing: a record never written); of a record held only in part no
// field is read as a value: asking for one throws PrintoutIncomplete.
template <core::OneRecordLayout Record>
class HeldFields {
public:
    HeldFields() = default;
    // A record held whole.
    HeldFields(const Record& whole) : record_(whole) {}  // NOLINT(google-explicit-constructor)
    HeldFields(const Record& record, std::size_t held, std::filesystem::path file)
        : record_(record), held_(held), file_(std::move(file)) {}

    template <typename Field>
    auto get(Field field) const {
        if (core::endOf(field) > held_) throw PrintoutIncomplete(file_);
        return record_.get(field);
    }
    // The record, for a printout that takes all of it: PrintoutIncomplete when a field is lacking.
    const Record& whole() const {
        if (held_ < Record::kSize) throw PrintoutIncomplete(file_);
        return record_;
    }

private:
    Record record_;
    std::size_t held_ = Record::kSize;
    std::filesystem::path file_;
};

// Record 1 of `file` as HeldFields; a file that holds nothing gives zeros. Throws PrintoutFailure
// when it cannot be read.
template <core::OneRecordLayout Record>
HeldFields<Record> readHeldOrFail(core::RecordFile& file, bool* stored = nullptr) {
    Record record;
    const core::HeldRecord read = core::readHeldRecord(file, record);
    if (stored) *stored = read.stored();
    switch (read.state) {
    case core::HeldRecord::State::Whole: return HeldFields<Record>(record);
    // A part is no record, and no figure of it is printed: a printout that needs a field of the
    // file is not made, and names it (a file that holds nothing gives zeros).
    case core::HeldRecord::State::None:
    case core::HeldRecord::State::Part:   // readHeldRecord gives a part as None
        return file.holdsOnlyAPart() ? HeldFields<Record>(record, 0, file.path()) : HeldFields<Record>(record);
    case core::HeldRecord::State::Failed: break;
    }
    throw PrintoutFailure(core::cannotReadMessage(read.failure, "").text);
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
// missing file is created empty), or Part (zeros, never a value) with `failure` the file's
// "è incompleto" message, which counts as told, or Failed with `failure` saying why.
template <core::RecordLayout Record>
core::FirstRecord readFirstOrZeros(const std::filesystem::path& folder, std::string_view name, Record& record,
                                   std::string& failure) {
    record = Record{};
    core::RecordFile file = core::RecordFile::open(folder, std::string(name), Record::kSize);
    if (!file.isOpen()) {
        failure = core::describeFailure(file);
        return core::FirstRecord::Failed;
    }
    const core::FirstRecord read = core::readFirstRecord(file, record, failure);
    if (read == core::FirstRecord::Part) failure = core::incompleteFileMessage(file.path(), "").text;
    return read;
}

}  // namespace printouts
