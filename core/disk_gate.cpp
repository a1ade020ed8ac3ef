#include "core/disk_gate.h"

#include "core/form_reads.h"
#include "core/read_only_data.h"

#include <cerrno>
#include <cstdio>
#include <string>
#include <fcntl.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace core {
namespace {

bool changes(int flags) { return (flags & (O_CREAT | O_TRUNC)) != 0 || (flags & O_ACCMODE) != O_RDONLY; }

// The path of `name` in the open folder `folder`, for counting the change; empty when it cannot be
// told.
fs::path pathAt(int folder, const char* name) {
    if (folder == AT_FDCWD || (name && name[0] == '/')) return name;
    std::error_code error;
    const fs::path where = fs::read_symlink("/proc/self/fd/" + std::to_string(folder), error);
    return error ? fs::path() : where / name;
}

// A file cut or made anew by an open counts as changed; an open that may only have found the file
// there changes nothing anyone read.
void countOpen(int folder, const char* name, int flags) {
    const bool made = (flags & O_CREAT) && (flags & O_EXCL);
    if (!made && !(flags & O_TRUNC)) return;
    if (const fs::path file = pathAt(folder, name); !file.empty()) {
        if (made) countEntryChange(file);
        else countFileChange(file);
    }
}

// A folder to make while the form whose handler runs read files that another window changed since:
// that window deleted the folder (an election's, say). Nothing is made: the form is refused as its
// save would be at the commit, and loads again, so that a deleted election never comes back empty.
std::error_code goneFolderRefusal(const fs::path& folder) {
    std::error_code ignored;
    if (fs::exists(folder, ignored) || !refuseChangedSave()) return {};
    return changedInAnotherWindow();
}

}  // namespace

std::error_code diskChangeRefusal() { return dataReadOnly() ? readOnlyRefusal() : std::error_code(); }

int openFile(const fs::path& file, int flags, mode_t mode) { return openFileAt(AT_FDCWD, file.c_str(), flags, mode); }

int openFileAt(int folder, const char* name, int flags, mode_t mode) {
    if (changes(flags) && dataReadOnly()) {
        errno = EROFS;
        return -1;
    }
    const int fd = ::openat(folder, name, flags, mode);
    if (fd >= 0) countOpen(folder, name, flags);
    return fd;
}

bool makeFolder(const fs::path& folder, std::error_code& error) {
    if ((error = diskChangeRefusal()) || (error = goneFolderRefusal(folder))) return false;
    const bool made = fs::create_directory(folder, error);
    if (made) countEntryChange(folder);
    return made;
}

void makeFolders(const fs::path& folder, std::error_code& error) {
    if ((error = diskChangeRefusal()) || (error = goneFolderRefusal(folder))) return;
    if (fs::create_directories(folder, error)) countEntryChange(folder);
}

bool removeEntry(const fs::path& entry, std::error_code& error) {
    if ((error = diskChangeRefusal())) return false;
    const bool removed = fs::remove(entry, error);
    if (removed) countEntryChange(entry);
    return removed;
}

std::error_code removeEntryAt(int folder, const char* name, int flags) {
    if (std::error_code refused = diskChangeRefusal()) return refused;
    const fs::path entry = pathAt(folder, name);
    if (::unlinkat(folder, name, flags) != 0) return {errno, std::generic_category()};
    if (!entry.empty()) countEntryChange(entry);
    return {};
}

std::error_code renameEntry(const fs::path& from, const fs::path& to) {
    if (std::error_code refused = diskChangeRefusal()) return refused;
    if (::rename(from.c_str(), to.c_str()) != 0) return {errno, std::generic_category()};
    countEntryChange(from);
    countEntryChange(to);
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
