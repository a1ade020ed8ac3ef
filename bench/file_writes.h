#pragma once
// The write calls and flushes this process makes on files, counted file by file (file_writes.cpp
// takes the place of the C library's calls for the whole program), so that a save's system calls
// can be judged against what it changed.
#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <utility>

namespace bench {

// A file as the system knows it: the same file under any name, gone or not.
using FileId = std::pair<dev_t, ino_t>;

struct WritesToFile {
    std::uint64_t calls = 0;     // write calls that wrote something
    std::uint64_t bytes = 0;     // the bytes they handed over
    std::uint64_t flushes = 0;   // fsync and fdatasync
};

struct WriteCounts {
    std::map<FileId, WritesToFile> files;   // regular files only: the bench's output is no file's
    std::uint64_t folderFlushes = 0;
};

// Counting is on only between these two calls, from nothing: outside them each call is passed on
// after a flag's test, so that an action whose writes are not judged (a printout filling its
// tables page after page) is not slowed by the count.
void startCountingWrites();
WriteCounts stopCountingWrites();

// The file at `path` now, if there is one.
std::optional<FileId> fileIdOf(const std::filesystem::path& path);

}  // namespace bench
