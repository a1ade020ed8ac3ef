/*
 * Reads record 1 of a file meant to hold a single record, and tells a whole record from a part,
 * from nothing stored and from a failed read. readHeldRecordToEdit() does the reading and keeps
 * the fields a part holds whole; the other two readers call it and narrow its answer, one dropping
 * the part and one returning a plain ReadResult.
 */
#include "core/part_record_fields.h"

#include "core/incomplete_files.h"
#include "core/numbered_file.h"

#include <algorithm>

namespace core {

std::size_t wholeFieldBytes(std::span<const FieldName> fields, std::size_t part) {
    std::size_t held = 0;
    // The furthest end that fits is the answer only because the fields lie end to end: with four
    // of 8 bytes, a part of 17 holds 16 and a part of 1 holds 0.
    for (const FieldName& field : fields)
        if (field.offset + field.width <= part) held = std::max(held, field.offset + field.width);
    return held;
}

std::vector<std::string> missingFieldNames(std::span<const FieldName> fields, std::size_t part) {
    std::vector<std::string> missing;
    for (const FieldName& field : fields)
        if (field.offset + field.width > part && !field.name.empty() &&
            std::find(missing.begin(), missing.end(), field.name) == missing.end())
            missing.emplace_back(field.name);
    return missing;
}

HeldRecord readHeldRecordToEdit(RecordFile& file, Bytes record, std::span<const FieldName> fields) {
    HeldRecord read;
    // Cleared first, so that no early return leaves the caller's old bytes in the record.
    std::fill(record.begin(), record.end(), std::uint8_t{0});
    if (!file.isOpen()) {
        read.state = HeldRecord::State::Failed;
        read.failure = describeFailure(file);
        return read;
    }
    if (!file.holdsBytes()) return read;
    if (file.recordCount() >= 1) {
        switch (readFirstRecord(file, record, read.failure)) {
        case FirstRecord::Read:
            read.state = HeldRecord::State::Whole;
            read.held = record.size();
            return read;
        case FirstRecord::Empty:
        case FirstRecord::Part: break;   // cut since it was counted: read what is left
        case FirstRecord::Failed:
            read.state = HeldRecord::State::Failed;
            return read;
        }
        // The cut may have emptied the file meanwhile, which is None and not a part.
        if (!file.holdsBytes()) return read;
    }
    const std::optional<std::size_t> part = file.readPart(1, record);
    if (!part) {
        read.state = HeldRecord::State::Failed;
        read.failure = describeFailure(file);
        return read;
    }
    read.state = HeldRecord::State::Part;
    read.held = wholeFieldBytes(fields, *part);
    read.missing = missingFieldNames(fields, *part);
    // A part holding no field whole is told as any incomplete file is.
    if (read.held > 0) noteMissingFields(file.path(), read.missing);
    // readPart() also brought in the start of the field cut through: with 17 bytes read and 16
    // held, the last one goes back to zero.
    std::fill(record.begin() + static_cast<std::ptrdiff_t>(read.held), record.end(), std::uint8_t{0});
    return read;
}

HeldRecord readHeldRecord(RecordFile& file, Bytes record, std::span<const FieldName> fields) {
    HeldRecord read = readHeldRecordToEdit(file, record, fields);
    if (read.state != HeldRecord::State::Part) return read;
    // The file is told as the edit's read noted it; what the part holds is no figure here.
    std::fill(record.begin(), record.end(), std::uint8_t{0});
    // lacks() asks for Part, so it answers false from here on, though `missing` keeps its names.
    read.state = HeldRecord::State::None;
    read.held = 0;
    return read;
}

ReadResult readOneRecord(RecordFile& file, Bytes record, std::span<const FieldName> fields) {
    switch (readHeldRecordToEdit(file, record, fields).state) {
    case HeldRecord::State::Whole: return ReadResult::Complete;
    case HeldRecord::State::Part:
    case HeldRecord::State::None: return ReadResult::PastEnd;
    case HeldRecord::State::Failed: break;
    }
    return ReadResult::Failed;
}

}  // namespace core
