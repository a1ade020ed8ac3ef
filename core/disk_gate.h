#pragma once
// The one door every change to the disk goes through: making, writing, cutting, renaming and
// deleting files and folders. Each change counts against the file or folder and those above it
// (form_reads.h). Data opened read-only (read_only_data.h) is refused here, whatever
// form, printout or helper asks, so nothing can go around it; each call otherwise does just what
// the system call it stands for does.
#include <filesystem>
#include <sys/types.h>
#include <system_error>

namespace core {

// The read-only refusal while the data is opened read-only, otherwise no error.
std::error_code diskChangeRefusal();

// open(2) of `file`. Flags that may make, cut or write a file (O_CREAT, O_TRUNC, O_WRONLY, O_RDWR)
// are refused read-only: -1 with errno EROFS, the file untouched (lastSystemError() then gives
// the read-only refusal).
int openFile(const std::filesystem::path& file, int flags, mode_t mode = 0666);
// The same, for `name` in the open folder `folder` (openat(2)).
int openFileAt(int folder, const char* name, int flags, mode_t mode = 0666);

// Makes one folder; false with no error when it was there already (as std::filesystem does). A
// folder missing while the form whose handler runs read files changed since by another hand is not
// made: the error is the change (form_reads.h), and the form is refused.
bool makeFolder(const std::filesystem::path& folder, std::error_code& error);
// Makes every missing folder of `folder`.
void makeFolders(const std::filesystem::path& folder, std::error_code& error);
// Deletes a file or an empty folder; false with no error when nothing was there.
bool removeEntry(const std::filesystem::path& entry, std::error_code& error);
// Deletes `name` of the open folder `folder` (unlinkat(2)).
std::error_code removeEntryAt(int folder, const char* name, int flags = 0);
// Renames `from` to `to`, replacing what stands there.
std::error_code renameEntry(const std::filesystem::path& from, const std::filesystem::path& to);
// Gives the file `from` the name `to` only where nothing stands under that name: file_exists when
// something does, and nothing changes. A link (link(2)) leaves `from` as well; a file system with
// no links gets a rename that replaces nothing instead.
std::error_code placeUnderNewName(const std::filesystem::path& from, const std::filesystem::path& to);

}  // namespace core
