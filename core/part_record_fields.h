#pragma once
// A file of one record cut short (a copy cut off, a disk that filled) still holds the fields of its
// part that lie in it whole: a form shows those, tells which fields are missing, and its save,
// once the person has set the part aside (part_record_set_aside.h), stores its record whole. A
// field held only in part is missing like the ones after it: its bytes are never read.
#include "core/message.h"
#include "core/record_file.h"

#include <cstddef>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace core {

// A record layout of a file of one record, whose fields are named end to end (record_bytes.h).
template <typename R>
concept OneRecordLayout = RecordLayout<R> && requires { R::fieldNames; };

struct HeldRecord {
    enum class State {
        Whole,   // the file holds the record whole
        Part,    // only in part: the fields it holds whole are in the record, the rest zeros
        None,    // nothing is stored (an empty file)
        Failed,  // the file could not be read; `failure` says why
    };
    State state = State::None;
    std::size_t held = 0;              // the bytes of the fields held whole
    std::vector<std::string> missing;  // the names of the fields missing, in order, each once
    std::string failure;

    bool stored() const { return state == State::Whole || state == State::Part; }
    // True when the record read holds `field`: always for a whole record.
    template <typename Field>
    bool holds(Field field) const { return endOf(field) <= held; }
    // True when the record is there only in part, without `field`: its value is not known (of a
    // file holding nothing, every field reads as never entered, zero).
    template <typename Field>
    bool lacks(Field field) const { return state == State::Part && !holds(field); }
};

// What the fields of a record of `size` bytes lose when only `part` bytes of it are there: the
// bytes of the fields lying wholly in them, and the names of the others (a field no form shows
// has an empty name and is never listed).
std::size_t wholeFieldBytes(std::span<const FieldName> fields, std::size_t part);
std::vector<std::string> missingFieldNames(std::span<const FieldName> fields, std::size_t part);

// Record 1 of `file` into `record` as every reader takes it but the form that edits the file: a
// part is no record, whatever its bytes hold (a cut of true figures or junk alike), so nothing of
// it is priced, summed, printed or carried into another file. It reads as None, all zeros, and the
// file is told as incomplete, with the fields the part lacks: "Il file Params/PmDip.dat è
// incompleto: mancano C4, C3" (incompleteFileMessage).
HeldRecord readHeldRecord(RecordFile& file, Bytes record, std::span<const FieldName> fields);
template <OneRecordLayout R>
HeldRecord readHeldRecord(RecordFile& file, R& record) {
    return readHeldRecord(file, record.span(), R::fieldNames);
}

// Record 1 for the form that edits the file, which shows what a part holds whole beside the tell
// (State::Part), so that the person can complete it and the form's own save store it whole again.
// Nothing read so is priced or carried into another file: such a reader uses readHeldRecord().
HeldRecord readHeldRecordToEdit(RecordFile& file, Bytes record, std::span<const FieldName> fields);
template <OneRecordLayout R>
HeldRecord readHeldRecordToEdit(RecordFile& file, R& record) {
    return readHeldRecordToEdit(file, record.span(), R::fieldNames);
}

// Record 1 as read() gives it, except that of a record held only in part the fields held whole are
// kept (PastEnd): what a save writing the record back carries over, rather than zeros. The missing
// fields are noted for the file's tell (incomplete_files.h).
ReadResult readOneRecord(RecordFile& file, Bytes record, std::span<const FieldName> fields);
template <OneRecordLayout R>
ReadResult readOneRecord(RecordFile& file, R& record) {
    return readOneRecord(file, record.span(), R::fieldNames);
}

}  // namespace core
