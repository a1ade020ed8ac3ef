#pragma once
// Watches that every change to a record file is counted. A form's save is checked against the
// change counts of the files it read (core/form_reads.h): a file made, written, cut, renamed or
// deleted without its count moving would let a form write over another window's change unseen.
// After each action the record files below the data root are compared with what they were (their
// identity, length and time of change); one that changed while its count stood still fails. A file
// an open made empty where none was reads as before, and is no change.
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>

namespace fuzz {

class UncountedChangeWatch {
public:
    // A new start on `root`: what its files are now is where the watch starts from.
    void restart(const std::filesystem::path& root);
    bool started() const { return !root_.empty(); }
    // After an action: the first record file changed without a change counted, "" when none.
    std::string after();

private:
    struct Seen {
        std::uint64_t inode = 0;
        std::uint64_t length = 0;
        std::int64_t changedAt = 0;   // nanoseconds
        std::uint64_t count = 0;      // its change count when seen
        bool operator==(const Seen& other) const {
            return inode == other.inode && length == other.length && changedAt == other.changedAt;
        }
    };
    std::map<std::filesystem::path, Seen> scan() const;

    std::filesystem::path root_;
    std::map<std::filesystem::path, Seen> known_;
};

}  // namespace fuzz
