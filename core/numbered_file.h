#pragma once
// Opening a parameter or election file under its file number and reading its first record, with
// the failure told in one way whichever form asks: the file's path below the data root and the
// system's reason. A file that cannot be opened or read is never taken for an empty one.
#include "core/file_numbers.h"
#include "core/message.h"
#include "core/record_file.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

namespace core {

// "Params/Ente.dat (Is a directory)": what could not be opened, read or written, and why.
std::string describeFailure(const std::filesystem::path& path, const std::error_code& error);
std::string describeFailure(const RecordFile& file);

// Opens `name` in `folder` under `number` with its record length (a missing file in an existing
// folder is created empty). nullptr when it cannot be opened; `failure` then says which and why.
RecordFile* openUnderNumber(FileNumbers& numbers, int number, const std::filesystem::path& folder,
                            std::string_view name, std::size_t recordLength, std::string& failure);

// The messages of a file that cannot be used: "Impossibile aprire il file Params/PmDip.dat (...)",
// "Impossibile leggere il file ...", "Impossibile salvare il file ...".
Message cannotOpenMessage(std::string_view failure, std::string_view title);
Message cannotReadMessage(std::string_view failure, std::string_view title);
Message cannotSaveMessage(std::string_view failure, std::string_view title);
// What was not done, then why: "Il rendiconto non è stato memorizzato: <failure of the disk>", or
// "Il rendiconto non è stato memorizzato. <the refusal's sentences>" (`notDone` without its stop).
std::string notDoneBecause(std::string_view notDone, std::string_view failure);

enum class FirstRecord {
    Read,   // record 1 is in `record`
    Empty,  // the file holds no byte of record 1 (`record` is zeros)
    Part,   // the file holds record 1 only in part: no record (`record` is zeros), never a value;
            // the read noted the file as incomplete. Whole fields of a part: readHeldRecord().
    Failed  // the file could not be read; `failure` says why
};

FirstRecord readFirstRecord(RecordFile& file, Bytes record, std::string& failure);
template <std::size_t N>
FirstRecord readFirstRecord(RecordFile& file, FixedRecord<N>& record, std::string& failure) {
    return readFirstRecord(file, record.span(), failure);
}

}  // namespace core
