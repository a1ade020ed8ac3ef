#pragma once
// Removing or inserting records of a record file: the new content is written whole into a fresh
// temporary file beside it, flushed to disk, and renamed over the original in one step. Until that
// rename the original is untouched; a failure leaves no temporary file and is returned. Several
// files swapped together are all new or all as they were: a rename that fails part way puts back
// the files already replaced.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace core {

// A record file to rewrite and the fixed name of the temporary file that takes its place.
struct SwapTarget {
    std::filesystem::path folder;
    std::string name;           // "Seggi.tvd"
    std::string temporaryName;  // "RevSeggi.tvd"
    std::size_t recordLength = 0;
};

using Record = std::vector<std::uint8_t>;

// Several files rewritten in one operation: read the old records, write the new ones in order
// (record numbers 1, 2, 3... with no gaps), then swap every file in the order the targets were given.
class RewriteAndSwap {
public:
    explicit RewriteAndSwap(std::vector<SwapTarget> targets);

    // The first failure so far (a target that cannot be read, a record of the wrong length...).
    // Once there is one, swap() only returns it.
    std::error_code error() const { return error_; }

    // Records of the original target; a part-record at the end counts, its missing bytes reading as zero.
    std::size_t recordCount(std::size_t target) const;
    // Length in bytes of the original target (0 for a missing one), for callers that count records
    // by their own rule.
    std::uint64_t originalLength(std::size_t target) const { return pending_.at(target).original.size(); }
    // Record `number` (from 1) of the original target; past the end it is all zeros.
    Record record(std::size_t target, std::size_t number) const;
    // Appends a record to the new content of the target.
    void write(std::size_t target, std::span<const std::uint8_t> record);
    // Bytes of the part-record the original target ends with; 0 when it ends on a whole record.
    std::size_t tornLength(std::size_t target) const;
    // Appends the first tornLength() bytes of `record`: written last, the part-record the original
    // ends with keeps its length, with the fields the caller changed inside it.
    void writeTorn(std::size_t target, std::span<const std::uint8_t> record);

    // Writes and flushes every temporary file, then renames each over its target. A failure leaves
    // every original as it was: a rename that fails after others succeeded puts the old content
    // back into the targets already replaced (a target that did not exist is removed again). No
    // temporary file remains. Should putting back fail too, the error is still returned and
    // failedFile() names the file that could not be put back.
    std::error_code swap();
    // The file whose writing or swapping failed, for the message naming what could not be saved.
    const std::filesystem::path& failedFile() const { return failedFile_; }

private:
    struct Pending {
        SwapTarget target;
        std::vector<std::uint8_t> original;
        bool existed = false;
        std::vector<std::uint8_t> replacement;
    };

    std::error_code fail(std::error_code error, const std::filesystem::path& file);
    // Puts the old content back into targets [0, count), already replaced by a swap that failed.
    void putBack(std::size_t count);

    std::vector<Pending> pending_;
    std::error_code error_;
    std::filesystem::path failedFile_;
    bool swapped_ = false;
};

// Removes record `number` (from 1); the records behind it move down by one. A number that names no
// record is refused (invalid_argument) and nothing is written.
std::error_code removeRecord(const SwapTarget& target, std::size_t number);

// Inserts `record` so that it becomes record `position` (from 1; record count + 1 appends); the
// records from there on move up by one.
std::error_code insertRecord(const SwapTarget& target, std::size_t position, std::span<const std::uint8_t> record);

}  // namespace core
