#pragma once
// What a save changed on disk, and the least a safe save of it can cost. A snapshot holds the
// files under some folders; afterwards it tells the bytes that differ, file by file, and puts them
// back as they were: each changed run written once, each file flushed once, and one more flush,
// the one a save's journal needs. That restore, timed, is the baseline a save is judged against,
// and it makes the next round start from the same files.
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace bench {

struct ChangedRun {
    std::uint64_t offset = 0, length = 0;
};

struct FileChanges {
    std::map<std::filesystem::path, std::vector<ChangedRun>> runs;   // files whose bytes or length changed
    std::vector<std::filesystem::path> added;                         // files that were not there
    std::uint64_t bytes = 0;   // every byte that differs, a length's change and added files included
};

class FileSnapshot {
public:
    // Reads every file under `folders` now.
    explicit FileSnapshot(std::vector<std::filesystem::path> folders);

    // The files as they stand now against the snapshot.
    FileChanges changes() const;

    // Puts `changes` back as the snapshot holds them; returns the seconds it took, the runs written
    // once and every file written flushed once, plus one flush more.
    double restore(const FileChanges& changes) const;

private:
    std::vector<std::filesystem::path> folders_;
    std::map<std::filesystem::path, std::string> contents_;
    std::filesystem::path extraFlush_;
};

// The bytes this process has handed to write calls on regular files since it started, the bench's
// own output left out (file_writes.cpp).
std::uint64_t bytesWrittenToFiles();

}  // namespace bench
