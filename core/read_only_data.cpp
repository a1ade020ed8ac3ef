/*
 * Keeps one process-wide flag that marks the data read-only, and builds the error and the Italian
 * notice that explain it. The flag stops nothing by itself: code that opens or saves asks
 * dataReadOnly() and acts on the answer.
 */
#include "core/read_only_data.h"

#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace core {
namespace {

std::atomic<bool> readOnlyData{false};

class ReadOnlyCategory : public std::error_category {
public:
    const char* name() const noexcept override { return "borv.read_only"; }
    std::string message(int) const override { return "i dati sono aperti in sola lettura"; }
};

}  // namespace

void setDataReadOnly(bool readOnly) { readOnlyData = readOnly; }

bool dataReadOnly() { return readOnlyData; }

std::error_code readOnlyRefusal() {
    // An error_code holds a pointer to its category and compares it by address, so a single static
    // instance makes two refusals equal and outlives them.
    static const ReadOnlyCategory category;
    return {1, category};
}

bool journalWritable(const std::filesystem::path& journal) {
    // Asked of the system rather than read from the modes: it knows the read-only mounts, the
    // groups and the privileges of this process.
    if (::faccessat(AT_FDCWD, journal.c_str(), W_OK, AT_EACCESS) == 0) return true;
    if (errno != ENOENT) return false;
    // Making a file takes both write and search permission on its folder; if the folder is missing
    // too, this fails and the answer is false.
    return ::faccessat(AT_FDCWD, journal.parent_path().c_str(), W_OK | X_OK, AT_EACCESS) == 0;
}

std::string readOnlyNotice(const std::filesystem::path& root, ReadOnlyCause cause) {
    const std::string why = cause == ReadOnlyCause::NoLock
                                ? "Non è stato possibile riservare a questo programma i dati in " + root.string()
                                : "I dati in " + root.string() + " non possono essere modificati";
    return why + ": sono aperti in sola lettura e nessuna modifica potrà essere salvata.";
}

}  // namespace core
