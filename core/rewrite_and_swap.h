#pragma once
// Removing or inserting records of record files: the new content of each file is stored by one
// save (save_journal.h), so the files rewritten together are all new or all as they were, also
// under a kill or a power cut; only the bytes that differ are journalled and written. The save
// opens with the rewrite and joins a save already open. A rewrite that opens its own save streams
// each file that exists through buffers of a fixed size, whatever its length: its records are read
// a window at a time, the new ones handed to the save a piece at a time (StagedSave::beginStream).
// Joined to a save already open, it reads each file whole and builds its new content whole.
#include "core/large_buffer.h"
#include "core/record_bytes.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace core {

class SaveTransaction;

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
    ~RewriteAndSwap();

    // The first failure so far (a target that cannot be read, a record of the wrong length...).
    // Once there is one, swap() only returns it.
    std::error_code error() const { return error_; }

    // The whole records of the original target (record_file.h): a record it holds only in part is
    // none of them, and leaves the file with the swap once the person has set it aside.
    std::size_t recordCount(std::size_t target) const;
    // Record `number` (from 1) of the original target; past the count it is all zeros.
    Record record(std::size_t target, std::size_t number) const;
    // Record 1 of a file of one record (part_record_fields.h): of one held only in part, the fields
    // it holds whole, the rest zeros.
    Record heldRecord(std::size_t target, std::span<const FieldName> fields) const;
    // The same where the rewrite holds it, with no copy: valid until the next read of the target.
    std::span<const std::uint8_t> recordBytes(std::size_t target, std::size_t number) const;
    // The new content of the target will hold about `records` records: its buffer is sized once
    // for them (a file that held few or none would otherwise grow it step by step).
    void expectRecords(std::size_t target, std::size_t records);
    // Appends a record to the new content of the target.
    void write(std::size_t target, std::span<const std::uint8_t> record);

    // Stores the new content of every target in one save. A failure leaves every original as it
    // was (a target that did not exist is not created) and is returned. A target holding a record
    // only in part is stored only once the person has set it aside (part_record_set_aside.h).
    // Once stored, nothing is left under the targets' temporary names (removeTemporaryFiles).
    std::error_code swap();
    // The file whose writing or swapping failed, for the message naming what could not be saved.
    const std::filesystem::path& failedFile() const { return failedFile_; }

private:
    struct Pending {
        SwapTarget target;
        std::filesystem::path file;  // as resolved
        // The whole records of the file as the rewrite found it (the length of what `original`
        // holds, or of what the stream reads).
        std::size_t wholeBytes = 0;
        // The bytes of a record held only in part: not among the whole records, no record of
        // it; the swap asks to set them aside.
        std::size_t partBytes = 0;
        bool existed = false;
        mutable std::vector<std::uint8_t> zeros;  // a record past the count, or past what a part holds
        // Read whole: the file where the save keeps it, or a copy where it does not lie there in
        // one piece; nothing else writes the file until the swap. The new content built whole.
        std::span<const std::uint8_t> original;
        std::vector<std::uint8_t> copy;
        LargeBuffer replacement;
        // Streamed: the records read a window at a time, the new ones handed on a piece at a time.
        bool streamed = false;
        mutable std::vector<std::uint8_t> window;
        mutable std::size_t windowAt = 0, windowHeld = 0;
        std::vector<std::uint8_t> piece;
        std::size_t handed = 0;  // the bytes of new content handed on so far
    };

    std::error_code fail(std::error_code error, const std::filesystem::path& file);
    // Hands the stream of `p` the piece built so far.
    void handOn(Pending& p);

    // Open from the first read to the swap: the files are read where the save keeps them. Without
    // a swap nothing is stored (and a save this one joined fails).
    std::unique_ptr<SaveTransaction> save_;
    std::vector<Pending> pending_;
    std::error_code error_;
    std::filesystem::path failedFile_;
    bool swapped_ = false;
};

// The new contents never pass through the temporary names, but a file may stand under one (a
// rewrite interrupted half-way, on a copy of the data made meanwhile): once a rewrite is stored,
// what stands under the `names` in `folder` goes, a folder excepted. Nothing that names such a
// file may be left in a journal, so the last save's is settled first.
void removeTemporaryFiles(const std::filesystem::path& folder, const std::vector<std::string>& names);

// Removes record `number` (from 1); the records behind it move down by one. A number that names no
// record is refused (invalid_argument) and nothing is written.
std::error_code removeRecord(const SwapTarget& target, std::size_t number);

// Inserts `record` so that it becomes record `position` (from 1; record count + 1 appends); the
// records from there on move up by one.
std::error_code insertRecord(const SwapTarget& target, std::size_t position, std::span<const std::uint8_t> record);

}  // namespace core
