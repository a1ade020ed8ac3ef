#pragma once
// What a save changed on disk, and the floor a safe save of it cannot go below. A snapshot holds
// the files under some folders; afterwards it tells the bytes that differ, file by file. Its floor
// puts the files back as they were (not timed) and makes the same changes again, in the save's own
// direction, with that floor's own calls, timed: one write and flush of a journal of the old bytes
// that differ, then the pages that differ written once (the whole of a file it made), each file set
// to its new length where the save changed it, and one flush a file, after all of them so that the
// file system's own journal commits the lengths once; then it puts the files back again,
// so that the next round starts from the same files. Before it, from the same files, it times a
// plain write of the same bytes to the same places, each file set to the same length, from memory
// at hand, on files open before the clock starts, every file flushed once after all are written:
// what the floor stands for, so that a floor grown slower than its work (a copy, a mapping, a call
// too many) is caught, not taken as a limit.
//
// The copies a snapshot holds lie in a folder of its own (in shared memory where the system has
// it, so that they give the disk nothing to write back), not in the process's memory:
// the memory the program takes for an action is measured in the same process, and tens of
// megabytes of the bench's own would be counted as the program's.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace bench {

struct ChangedRun {
    std::uint64_t offset = 0, length = 0;
};

struct FileChanges {
    // Files whose bytes or length changed: the runs that differ, a length's change included, a run
    // joined across fewer than 16 equal bytes (see `bytes` for what differs).
    std::map<std::filesystem::path, std::vector<ChangedRun>> runs;
    std::map<std::filesystem::path, std::uint64_t> lengthAfter;   // of those files
    std::vector<std::filesystem::path> added;                     // files that were not there
    std::vector<std::filesystem::path> removed;                   // files that are gone
    // Every byte that differs, a length's change and added files included; equal bytes between
    // two that differ are not counted, however close.
    std::uint64_t bytes = 0;

    // Files changed, added or removed.
    std::size_t files() const { return runs.size() + added.size() + removed.size(); }
    // The bytes of the pages of `pageSize` that hold a changed byte of the files as they are now:
    // what the kernel writes back of them, however they were written.
    std::uint64_t dirtiedPageBytes(std::uint64_t pageSize) const;
};

class FileSnapshot {
public:
    // Copies every file under `folders` now.
    explicit FileSnapshot(std::vector<std::filesystem::path> folders);
    ~FileSnapshot();
    FileSnapshot(const FileSnapshot&) = delete;
    FileSnapshot& operator=(const FileSnapshot&) = delete;

    // The files as they stand now against the snapshot.
    FileChanges changes() const;

    struct FloorTimes {
        double floorSeconds = 0;   // the floor's calls
        double plainSeconds = 0;   // the plain write and flush of the same bytes, from the same files
    };
    // The floor of `changes`, the files as the save left them, and its plain write, timed; the files
    // are as the snapshot holds them after. `insideFloor`, when given, runs within the floor's clock
    // (a floor made slow on purpose).
    FloorTimes floor(const FileChanges& changes, const std::function<void()>& insideFloor = {}) const;

    // Puts `changes` back as the snapshot holds them (not timed).
    void putBack(const FileChanges& changes) const;

    // Where the snapshot keeps its copy of `file` as it found it.
    const std::filesystem::path& copyOf(const std::filesystem::path& file) const { return copied_.at(file).path; }

private:
    // A file as the snapshot found it.
    struct Copy {
        std::filesystem::path path;   // in the snapshot's own folder
        std::uint64_t length = 0;
    };

    std::vector<std::filesystem::path> folders_;
    std::filesystem::path copies_;   // the snapshot's own folder
    std::map<std::filesystem::path, Copy> copied_;   // by the file's own path
    std::filesystem::path journal_;
};

}  // namespace bench
