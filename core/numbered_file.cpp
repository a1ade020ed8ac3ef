#include "core/numbered_file.h"

#include "core/form_reads.h"
#include "core/incomplete_files.h"
#include "core/part_record_fields.h"
#include "core/paths.h"
#include "core/records/record_files.h"

#include <algorithm>

namespace core {

std::string describeFailure(const std::filesystem::path& path, const std::error_code& error) {
    // Not a failure of the disk: the refusal tells what happened to the file the form read.
    if (isChangedInAnotherWindow(error)) return error.message();
    return shownFilePath(path) + " (" + error.message() + ")";
}

std::string describeFailure(const RecordFile& file) { return describeFailure(file.path(), file.error()); }

RecordFile* openUnderNumber(FileNumbers& numbers, int number, const std::filesystem::path& folder,
                            std::string_view name, std::size_t recordLength, std::string& failure) {
    RecordFile& file = numbers.open(number, folder, std::string(name), recordLength);
    if (file.isOpen()) return &file;
    failure = describeFailure(file);
    return nullptr;
}

namespace {

// "<lead> <failure>" for a failure of the disk ("Impossibile aprire il file X (...)"); a refusal
// over another window's change is told in sentences of its own, after `refused` when given.
Message failureMessage(std::string_view lead, std::string_view refused, std::string_view failure,
                       std::string_view title) {
    const std::string text = tellsChangeElsewhere(failure)
                                 ? (refused.empty() ? "" : std::string(refused) + " ") + std::string(failure)
                                 : std::string(lead) + " " + std::string(failure);
    return {text, std::string(title), Message::Buttons::Ok, Message::Icon::Critical};
}

}  // namespace

Message cannotOpenMessage(std::string_view failure, std::string_view title) {
    return failureMessage("Impossibile aprire il file", "", failure, title);
}

Message cannotReadMessage(std::string_view failure, std::string_view title) {
    return failureMessage("Impossibile leggere il file", "", failure, title);
}

Message cannotSaveMessage(std::string_view failure, std::string_view title) {
    return failureMessage("Impossibile salvare il file", "I dati non sono stati salvati.", failure, title);
}

std::string notDoneBecause(std::string_view notDone, std::string_view failure) {
    return std::string(notDone) + (tellsChangeElsewhere(failure) ? ". " : ": ") + std::string(failure);
}

namespace {

// A part of a file of one record, however it is read, is told with the fields it lacks, as the
// form that edits the file tells them (part_record_fields.h).
FirstRecord partOrEmpty(RecordFile& file) {
    if (!file.holdsBytes()) return FirstRecord::Empty;
    const RecordFileKind* kind = recordFileKindOf(file.path().filename().string());
    const std::uint64_t length = file.length();
    if (kind && !kind->oneRecordFields.empty() && length < kind->recordLength) {
        const std::size_t part = static_cast<std::size_t>(length);
        if (wholeFieldBytes(kind->oneRecordFields, part) > 0)
            noteMissingFields(file.path(), missingFieldNames(kind->oneRecordFields, part));
    }
    return FirstRecord::Part;
}

}  // namespace

FirstRecord readFirstRecord(RecordFile& file, Bytes record, std::string& failure) {
    std::fill(record.begin(), record.end(), std::uint8_t{0});
    if (!file.holdsData()) return partOrEmpty(file);
    switch (file.read(1, record)) {
        case ReadResult::Complete: return FirstRecord::Read;
        // Cut between the count and the read: what is left is a part, or nothing.
        case ReadResult::PastEnd: return partOrEmpty(file);
        case ReadResult::Failed: break;
    }
    failure = describeFailure(file);
    return FirstRecord::Failed;
}

}  // namespace core
