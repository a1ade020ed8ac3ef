#include "core/disk_gate.h"

#include "core/read_only_data.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace core {
namespace {

bool changes(int flags) { return (flags & (O_CREAT | O_TRUNC)) != 0 || (flags & O_ACCMODE) != O_RDONLY; }

}  // namespace

std::error_code diskChangeRefusal() { return dataReadOnly() ? readOnlyRefusal() : std::error_code(); }

int openFile(const fs::path& file, int flags, mode_t mode) { return openFileAt(AT_FDCWD, file.c_str(), flags, mode); }

int openFileAt(int folder, const char* name, int flags, mode_t mode) {
    if (changes(flags) && dataReadOnly()) {
        errno = EROFS;
        return -1;
    }
    return ::openat(folder, name, flags, mode);
}

bool makeFolder(const fs::path& folder, std::error_code& error) {
    if ((error = diskChangeRefusal())) return false;
    return fs::create_directory(folder, error);
}

void makeFolders(const fs::path& folder, std::error_code& error) {
    if ((error = diskChangeRefusal())) return;
    fs::create_directories(folder, error);
}

bool removeEntry(const fs::path& entry, std::error_code& error) {
    if ((error = diskChangeRefusal())) return false;
    return fs::remove(entry, error);
}

std::error_code removeEntryAt(int folder, const char* name, int flags) {
    if (std::error_code refused = diskChangeRefusal()) return refused;
    if (::unlinkat(folder, name, flags) != 0) return {errno, std::generic_category()};
    return {};
}

std::error_code renameEntry(const fs::path& from, const fs::path& to) {
    if (std::error_code refused = diskChangeRefusal()) return refused;
    if (::rename(from.c_str(), to.c_str()) != 0) return {errno, std::generic_category()};
    return {};
}

std::error_code placeUnderNewName(const fs::path& from, const fs::path& to) {
    if (std::error_code refused = diskChangeRefusal()) return refused;
    if (::link(from.c_str(), to.c_str()) == 0) return {};
    const int linkError = errno;
    if (linkError != EPERM && linkError != ENOTSUP && linkError != EOPNOTSUPP) return {linkError, std::generic_category()};
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) != 0)
        return {errno == EINVAL ? linkError : errno, std::generic_category()};
    return {};
}

}  // namespace core
