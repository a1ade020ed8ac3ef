#pragma once
// The journal file of a save: for every file the save changes, the bytes it is about to lose and
// a fingerprint of what it will hold once the save is stored.
//
// Layout (little-endian): "BORVJRN2", the length of everything before the checksum (u64), the
// count of files (u32); for each file its path below the data root (u32 length, bytes), whether it
// existed (u8), its length before and after the save (u64, u64), the offset from which its new
// content is fingerprinted whole (u64), the fingerprint (u64), the count of extents (u32) and each
// extent, in the order of the file: how far it starts from the start of the one before it and its
// size (both in seven-bit groups, lowest first, the high bit set on all but the last), then its
// old bytes. A size of 0 stands for a run of extents of one size at one stride (a counter changed
// in every record): the count, the stride and the size follow (seven-bit groups), then the old
// bytes of each in turn, and the next extent counts from the run's last; then the checksum (u64).
// Bytes past the
// checksum are left over from a longer journal and mean nothing. A journal whose first eight bytes
// are not the mark undoes nothing.
//
// Journals of the first layout ("BORVJRN1", the checksum at the end of the file, no lengths after
// the save nor fingerprints) are still read, and always played back.
#include "core/record_bytes.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

namespace core::journal {

// The fingerprint of a file's new content: the new bytes of each extent the journal names, then
// those from where the file is fingerprinted whole, added in that order when the journal is
// written and when it is checked. Small pieces (a counter a record) are checksummed together.
class Fingerprint {
public:
    void add(ConstBytes bytes);
    std::uint64_t value();

private:
    void fold();

    std::uint64_t value_ = 0x6A09E667F3BCC908ULL;
    std::vector<std::uint8_t> gathered_;
};

// Tells bytes written whole from bytes cut short or mixed with older ones.
std::uint64_t checksum(const std::uint8_t* data, std::size_t size);

struct Extent {
    std::uint64_t offset = 0;
    std::vector<std::uint8_t> bytes;
};

struct Entry {
    std::string relativePath;  // below the data root
    bool existed = false;
    std::uint64_t originalLength = 0;
    std::vector<Extent> extents;
    // What the file holds once its save is stored; unknown for a journal of the first layout.
    bool fingerprinted = false;
    std::uint64_t finalLength = 0;
    std::uint64_t wholeFrom = 0;
    std::uint64_t fingerprint = 0;
};

// Builds a journal in one buffer, file after file.
class Writer {
public:
    Writer();
    void beginFile(const std::string& relativePath, bool existed, std::uint64_t originalLength,
                   std::uint64_t finalLength, std::uint64_t wholeFrom);
    // Extents of a file come in the order of their offsets.
    void extent(std::uint64_t offset, ConstBytes oldBytes);
    void endFile(std::uint64_t fingerprint);
    // The journal, checksummed; the writer is spent.
    std::vector<std::uint8_t>& finish();

private:
    void putU32(std::uint32_t v);
    void putU64(std::uint64_t v);
    void patchU32(std::size_t at, std::uint32_t v);
    void patchU64(std::size_t at, std::uint64_t v);

    // Extents of one size at one stride are gathered into a run before they are written.
    void flushRun();
    void putExtent(std::uint64_t delta, ConstBytes oldBytes);

    std::vector<std::uint8_t> bytes_;
    std::vector<std::uint8_t> runBytes_;  // the old bytes of the run being gathered
    std::uint64_t runFirst_ = 0;          // where the run starts
    std::uint64_t runStride_ = 0;
    std::size_t runSize_ = 0;
    std::uint64_t runCount_ = 0;
    std::uint32_t files_ = 0;
    std::uint32_t extents_ = 0;
    std::uint64_t lastOffset_ = 0;
    std::size_t fileFingerprintAt_ = 0;
    std::size_t fileExtentsAt_ = 0;
};

// The files a journal names, or nothing when it was not wholly written or is no journal.
std::optional<std::vector<Entry>> read(const std::vector<std::uint8_t>& journal);
// True when the first bytes of `journal` mark a journal that may undo a save.
bool marked(const std::uint8_t* data, std::size_t size);

// True when every file the journal names already holds what its save stored: the save finished
// and only the journal was not yet emptied.
bool alreadyStored(const std::filesystem::path& root, const std::vector<Entry>& entries);
// Puts every file the journal names back as it was before its save, each flushed.
std::error_code playBack(const std::filesystem::path& root, const std::vector<Entry>& entries,
                         std::filesystem::path& failedFile);

}  // namespace core::journal
