#pragma once
// The journal file of a save: for every file the save changes, the bytes it is about to lose and
// a fingerprint of what it will hold once the save is stored.
//
// Layout (little-endian), described with the order of a save's writes in docs/saving.md:
//   head (40 bytes): "BORVJRN4", a number drawn for this journal alone, where the body ends, the
//     body's checksum, the checksum of these first 32 bytes;
//   body: the count of files (u32); for each file its path below the data root (u32 length,
//     bytes), whether it existed (u8), its identity (device, inode, file system id, birth time:
//     u64 each; zeros for a file the save creates), its length before and after the save (u64,
//     u64), the offset from which its new content is fingerprinted whole (u64), the fingerprint
//     (u64), the count of extents (u32) and each extent, in the order of the file: how far it
//     starts from the start of the one before it and its size (both in seven-bit groups, lowest
//     first, the high bit set on all but the last), then its old bytes; a size of 0 stands for a
//     run of extents of one size at one stride (a counter changed in every record): the count, the
//     stride and the size follow (seven-bit groups), then the old bytes of each in turn, and the
//     next extent counts from the run's last;
//   completion mark (40 bytes), the last bytes of the journal file: "BORVEND4", the journal's
//     number, where the body ends, the body's checksum, the checksum of these first 32 bytes.
// Head, body and mark are written together and flushed once, before any file changes. The file
// keeps the length of the longest journal written into it; the bytes between the body and the
// mark mean nothing. The wipe zeroes the first eight bytes of the head.
//
// Journals of the earlier layouts are still read: the third ("BORVJRN3", "BORVDONE": the device
// and inode alone), and the first two ("BORVJRN1", "BORVJRN2": no head nor completion mark, no
// identity), these only where nothing of a head or a mark is there.
#include "core/file_identity.h"
#include "core/record_bytes.h"

#include <cstdint>
#include <filesystem>
#include <functional>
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

struct Entry {
    std::string relativePath;  // below the data root
    bool existed = false;
    // Which file it was when the journal was written; unknown for a file the save creates, and in
    // the first two layouts (the third knew only its device and inode).
    bool identified = false;
    FileIdentity identity;
    std::uint64_t originalLength = 0;
    // What the file holds once its save is stored; unknown for a journal of the first layout.
    bool fingerprinted = false;
    std::uint64_t finalLength = 0;
    std::uint64_t wholeFrom = 0;
    std::uint64_t fingerprint = 0;
    // The old bytes of the ranges the save changes, as the journal holds them (read through
    // forEachExtent(); they lie in the journal's bytes and last as long as those), and one past
    // the farthest byte they name (UINT64_MAX when that would not fit).
    int layout = 0;
    ConstBytes extents;
    std::uint32_t extentCount = 0;
    std::uint64_t extentsReach = 0;
};

// Hands `visit` each extent of `entry` in the order of the file: where it starts and its old bytes.
void forEachExtent(const Entry& entry, const std::function<void(std::uint64_t offset, ConstBytes oldBytes)>& visit);

// Builds a journal in one buffer, file after file.
class Writer {
public:
    Writer();
    // `identity` names the file as it is now; zeros for a file the save creates.
    void beginFile(const std::string& relativePath, bool existed, const FileIdentity& identity,
                   std::uint64_t originalLength, std::uint64_t finalLength, std::uint64_t wholeFrom);
    // The journal will hold about `bytes` more: its buffer is sized once for them, not grown by
    // doubling through fresh memory, which costs more than the bytes themselves.
    void expect(std::size_t bytes);
    // Extents of a file come in the order of their offsets.
    void extent(std::uint64_t offset, ConstBytes oldBytes);
    void endFile(std::uint64_t fingerprint);
    // The head and the body, checksummed; the writer is spent.
    std::vector<std::uint8_t>& finish();
    // The completion mark, to be written as the last bytes of the journal file (after finish()).
    std::vector<std::uint8_t> completionMark() const;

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
    std::uint64_t number_ = 0;
    std::uint32_t files_ = 0;
    std::uint32_t extents_ = 0;
    std::uint64_t lastOffset_ = 0;
    std::size_t fileFingerprintAt_ = 0;
    std::size_t fileExtentsAt_ = 0;
};

// What a journal file holds.
struct Inspection {
    enum class State {
        Nothing,   // no journal, or a wiped one
        Torn,      // not wholly written: its save changed no file yet
        Damaged,   // changed since it was written, or not a journal of the program: not to be used
        Whole,     // wholly written and intact: `entries` are the files it names
    };
    State state = State::Nothing;
    std::vector<Entry> entries;
    // For a damaged journal, the paths it seems to name (its checksum does not vouch for them).
    std::vector<std::string> namedPaths;
};
// The entries point into `journal`, which must outlast them.
Inspection inspect(ConstBytes journal);

// True when the first bytes of `journal` mark a journal that may undo a save: not wiped.
bool marked(const std::uint8_t* data, std::size_t size);

// The number of bytes a completion mark takes.
inline constexpr std::size_t kCompletionMarkSize = 40;
// The journal's file in the data root.
inline constexpr char kFileName[] = ".journal";

// What a file holds where the save's new bytes go, fingerprinted as the journal did.
std::uint64_t fingerprintOf(const Entry& entry, const std::vector<std::uint8_t>& content);

}  // namespace core::journal
