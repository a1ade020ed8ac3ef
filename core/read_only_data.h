#pragma once
// Data opened read-only: where the program could not have its data root to itself (no lock could
// be had on it) or could not store a save there at all, it still shows the data, but runs no
// recovery at start and refuses every save, saying why.
#include <filesystem>
#include <string>
#include <system_error>

namespace core {

// Set once at start, before anything reads the data; every save of the process is then refused.
void setDataReadOnly(bool readOnly);
bool dataReadOnly();

// The error a refused save ends with: its message tells the person, in Italian, why.
std::error_code readOnlyRefusal();

// True when a save could store its journal at `journal`: the file is there and may be written, or
// it is missing and its folder may be written into.
bool journalWritable(const std::filesystem::path& journal);

// Why the data is opened read-only.
enum class ReadOnlyCause {
    NoLock,       // the data root could not be had by this program alone
    NotWritable,  // nothing could be saved there
};
// What the person is told at start when the data under `root` is opened read-only, in Italian.
std::string readOnlyNotice(const std::filesystem::path& root, ReadOnlyCause cause);

}  // namespace core
