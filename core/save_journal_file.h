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
//     next extent counts from the run's last; a size of 0 there stands for a run of groups of a
//     few extents at one stride (two fields changed in every record): how many extents a group
//     holds, the first one's size, then for each other how far it starts from the group's start
//     and its size, then the old bytes of each extent of each group in turn;
//   completion mark (40 bytes), the last bytes of the journal file: "BORVEND4", the journal's
//     number, where the body ends, the body's checksum, the checksum of these first 32 bytes.
// Head, body and mark are written together and flushed once, before any file changes. The file
// keeps the length of the longest journal written into it; the bytes between the body and the
// mark mean nothing. The wipe zeroes the first eight bytes of the head.
//
// Journals of the earlier layouts are still read: the third ("BORVJRN3", "BORVDONE": the device
// and inode alone), and the first two ("BORVJRN1", "BORVJRN2": no head nor completion mark, no
// identity), these only where nothing of a head or a mark is there.
#include "core/byte_copy.h"
#include "core/file_identity.h"
#include "core/large_buffer.h"
#include "core/record_bytes.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

namespace core::journal {

// The fingerprint of a file's new content: the new bytes of each extent the journal names, then
// those from where the file is fingerprinted whole, added in that order when the journal is
// written and when it is checked. Small pieces (a counter a record) are checksummed together.
class Fingerprint {
public:
    void add(ConstBytes bytes) {
        // Mostly a change of a few bytes: copied in after those gathered, with room for it.
        if (!following_.empty() || bytes.size() >= kGathered || gathered_.empty()) return addAndFold(bytes);
        copyBytes(gathered_.data() + gatheredSize_, bytes.data(), bytes.size());
        gatheredSize_ += bytes.size();
        if (gatheredSize_ >= kGathered) fold();
    }
    // The same as add() for each [from, to) of `spans` in `base`, in order.
    template <class Spans>
    void addEach(const std::uint8_t* base, const Spans& spans) {
        for (const auto& [from, to] : spans) add(ConstBytes(base + from, to - from));
    }
    // The same as add() for pieces that lie one right after another in one buffer, which must stay
    // where it is until value(): they are gathered where they lie, not copied. Pieces added so are
    // added before any added otherwise.
    void addFollowing(ConstBytes bytes) {
        // Mostly a change of a few bytes right after the last: the gathered span grows over it.
        if (!following_.empty() && following_.size() + bytes.size() < kGathered) {
            following_ = ConstBytes(following_.data(), following_.size() + bytes.size());
            return;
        }
        addFollowingAndFold(bytes);
    }
    std::uint64_t value();

private:
    // Bytes are checksummed this many at a time, at least.
    static constexpr std::size_t kGathered = 1 << 16;

    void addAndFold(ConstBytes bytes);
    void addFollowingAndFold(ConstBytes bytes);
    void fold();

    std::uint64_t value_ = 0x6A09E667F3BCC908ULL;
    // Room for less than kGathered bytes and one piece shorter than that, never grown; the first
    // `gatheredSize_` bytes are gathered.
    LargeBuffer gathered_;
    std::size_t gatheredSize_ = 0;
    ConstBytes following_;  // the pieces gathered where they lie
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

// Seven-bit groups, lowest first, the high bit set on all but the last: the bytes written (at most
// ten) or read (nothing when they run past `end` or past 64 bits).
inline std::size_t putVarint(std::uint8_t* out, std::uint64_t v) {
    std::size_t n = 0;
    while (v >= 0x80) {
        out[n++] = static_cast<std::uint8_t>(v | 0x80);
        v >>= 7;
    }
    out[n++] = static_cast<std::uint8_t>(v);
    return n;
}
inline bool getVarint(const std::uint8_t*& at, const std::uint8_t* end, std::uint64_t& v) {
    v = 0;
    for (int shift = 0; shift < 64 && at < end; shift += 7) {
        const std::uint8_t group = *at++;
        v |= std::uint64_t{group & 0x7Fu} << shift;
        if ((group & 0x80) == 0) return true;
    }
    return false;
}

// Hands `visit(offset, oldBytes)` each extent of `count` encoded as the journal holds them, from
// `at` (moved on past them) to `end` at most, in the order of the file, a run's one by one. False
// when they do not read as extents.
template <typename Visit>
bool decodeExtents(const std::uint8_t*& at, const std::uint8_t* end, std::uint32_t count, Visit&& visit) {
    // Far beyond the few fields of a record a group of changes lies in.
    constexpr std::uint64_t kMostInGroup = 64;
    std::uint64_t offset = 0, delta = 0, size = 0;
    for (std::uint32_t e = 0; e < count; ++e) {
        if (!getVarint(at, end, delta) || delta > UINT64_MAX - offset || !getVarint(at, end, size)) return false;
        offset += delta;
        if (size != 0) {
            if (size > static_cast<std::uint64_t>(end - at)) return false;
            visit(offset, ConstBytes(at, static_cast<std::size_t>(size)));
            at += size;
            continue;
        }
        std::uint64_t runCount = 0, stride = 0, members = 1;
        std::uint64_t where[kMostInGroup], sizes[kMostInGroup];
        if (!getVarint(at, end, runCount) || !getVarint(at, end, stride) || !getVarint(at, end, sizes[0])) return false;
        where[0] = 0;
        if (sizes[0] == 0) {
            // Groups of extents at one stride: how many a group holds, the first one's size, then
            // where each other starts in the group and its size.
            if (!getVarint(at, end, members) || members < 2 || members > kMostInGroup || !getVarint(at, end, sizes[0]))
                return false;
            for (std::uint64_t m = 1; m < members; ++m)
                if (!getVarint(at, end, where[m]) || !getVarint(at, end, sizes[m]) ||
                    where[m] < where[m - 1] + sizes[m - 1] || sizes[m] == 0)
                    return false;
        }
        const std::uint64_t span = where[members - 1] + sizes[members - 1];
        std::uint64_t groupBytes = 0;
        for (std::uint64_t m = 0; m < members; ++m) groupBytes += sizes[m];
        if (runCount == 0 || sizes[0] == 0 || stride < span || (runCount - 1) > (UINT64_MAX - span - offset) / stride ||
            runCount > static_cast<std::uint64_t>(end - at) / groupBytes)
            return false;
        for (std::uint64_t k = 0; k < runCount; ++k)
            for (std::uint64_t m = 0; m < members; ++m) {
                visit(offset + k * stride + where[m], ConstBytes(at, static_cast<std::size_t>(sizes[m])));
                at += sizes[m];
            }
        offset += (runCount - 1) * stride + where[members - 1];
    }
    return true;
}

// Hands `visit(offset, oldBytes)` each extent of `count` encoded by an ExtentEncoder, in the order
// of the file. False when they do not read as extents, or do not end the bytes.
template <typename Visit>
bool forEachEncodedExtent(ConstBytes encoded, std::uint32_t count, Visit&& visit) {
    const std::uint8_t* at = encoded.data();
    const std::uint8_t* end = at + encoded.size();
    return decodeExtents(at, end, count, visit) && at == end;
}

// Encodes the extents of one file as the journal holds them, in the order of the file, into a
// buffer of the caller's. Each is written as it comes; where the last three times a few extents
// (up to kGroup) repeat at one stride, of the same sizes at the same places (a field or two changed
// in every record), they are taken back into a run, which gathers the rest of its extents: their
// old bytes, with no place or size of their own.
template <class Buffer>
class ExtentEncoderOf {
public:
    static constexpr std::size_t kGroup = 4;

    explicit ExtentEncoderOf(Buffer& out) : out_(&out) {}

    // Extents come in the order of their offsets, none overlapping the one before.
    void extent(std::uint64_t offset, ConstBytes oldBytes) {
        const std::size_t size = oldBytes.size();
        if (size == 0) return;
        if (runCount_ > 0) {
            if (offset == runNext_ && size == group_[member_].size) {
                copyBytes(grownBy(runBytes_, size), oldBytes.data(), size);
                runLast_ = offset;
                if (++member_ == groupSize_) {
                    member_ = 0;
                    ++runCount_;
                }
                runNext_ = runFirst_ + runCount_ * runStride_ + group_[member_].offset;
                return;
            }
            flush();
        }
        std::uint8_t head[20];
        std::size_t length = putVarint(head, offset - (count_ == 0 ? 0 : lastOffset_));
        length += putVarint(head + length, size);
        const std::size_t at = out_->size();
        // Mostly a few bytes: grown once and copied in, not inserted piece by piece.
        std::uint8_t* to = grownBy(*out_, length + size);
        copyBytes(to, head, length);
        copyBytes(to + length, oldBytes.data(), size);
        history_[(historyEnd_++) % kHistory] = {offset, size, at, at + length, count_, lastOffset_};
        if (historyHeld_ < kHistory) ++historyHeld_;
        const std::size_t k = groupRepeated(streaks_, historyHeld_, offset, size, lastOffset_);
        ++count_;
        lastOffset_ = offset;
        if (k != 0) startRun(k);
    }
    // The same as extent() for each [from, to) of `spans` in `old`, which holds the file's old
    // bytes from `base`: a stretch of a file compared at once (a piece of a stream). The buffer is
    // grown once for them all, by room it does not fill first (a LargeBuffer).
    template <class Spans>
    void extentsOf(std::uint64_t base, const std::uint8_t* old, const Spans& spans) {
        std::size_t most = 0;  // room for the extents not written yet, at most
        for (const auto& [from, to] : spans) most += kMostHead + (to - from);
        for (std::size_t i = 0; i < std::size(spans);) {
            if (runCount_ == 0) {
                i = writeApart(base, old, spans, i, most);
                continue;
            }
            // A run goes on, or mostly ends at once: one extent at a time until it does.
            const auto& [from, to] = spans[i++];
            most -= kMostHead + (to - from);
            extent(base + from, ConstBytes(old + from, to - from));
        }
    }
    // Writes out the run being gathered; extents may follow.
    void flush();
    // Encoded extents so far (a run counts as one), and where the last one starts.
    std::uint32_t count() const { return count_; }
    std::uint64_t lastOffset() const { return lastOffset_; }
    // Goes on after `count` extents encoded elsewhere, the last starting at `lastOffset`.
    void follow(std::uint32_t count, std::uint64_t lastOffset);

private:
    // The most an extent's head takes: two varints.
    static constexpr std::size_t kMostHead = 20;

    // Writes the extents of `spans` from the `first` on, each apart, until one of them makes the
    // last ones a run (which it starts) or they end; where the next one to write is. `most` is
    // the room the extents from the `first` on take at most, and goes down by those written. What
    // the writing changes is kept in locals meanwhile, the bytes written being free to lie anywhere.
    template <class Spans>
    std::size_t writeApart(std::uint64_t base, const std::uint8_t* old, const Spans& spans, std::size_t first,
                           std::size_t& most) {
        Buffer& out = *out_;
        std::size_t used = out.size();
        std::uint8_t* const data = grownBy(out, most) - used;
        std::uint32_t count = count_;
        std::uint64_t last = lastOffset_;
        std::size_t end = historyEnd_, held = historyHeld_;
        Streaks streaks = streaks_;
        std::size_t repeated = 0, i = first;
        while (i < std::size(spans) && repeated == 0) {
            const auto& [from, to] = spans[i++];
            const std::size_t size = to - from;
            most -= kMostHead + size;
            if (size == 0) continue;
            const std::uint64_t offset = base + from;
            std::uint8_t* const at = data + used;
            std::size_t length = putVarint(at, offset - (count == 0 ? 0 : last));
            length += putVarint(at + length, size);
            copyBytes(at + length, old + from, size);
            history_[end++ % kHistory] = {offset, size, used, used + length, count, last};
            used += length + size;
            if (held < kHistory) ++held;
            repeated = groupRepeated(streaks, held, offset, size, last);
            ++count;
            last = offset;
        }
        out.resize(used);
        count_ = count;
        lastOffset_ = last;
        historyEnd_ = end;
        historyHeld_ = held;
        streaks_ = streaks;
        if (repeated != 0) startRun(repeated);
        return i;
    }
    // Three groups of the largest size, rounded up to a power of two so that it is walked by a mask.
    static constexpr std::size_t kHistory = std::bit_ceil(3 * kGroup);
    // An extent written as it came: where and its size, where its encoding and its old bytes start
    // in the buffer, and the count and last offset before it.
    struct Written {
        std::uint64_t offset = 0;
        std::size_t size = 0;
        std::size_t at = 0;
        std::size_t oldAt = 0;
        std::uint32_t countBefore = 0;
        std::uint64_t lastBefore = 0;
    };
    // The extent written `back` extents before the last (0: the last).
    const Written& written(std::size_t back) const { return history_[(historyEnd_ - 1 - back) % kHistory]; }
    // What tells, extent after extent, when the last ones make three groups of some size k at one
    // stride: for each k, how many extents in a row repeat the one k before them, of its size and
    // lying as far after the extent before them as it did (so that all of them lie one stride after
    // the extent k before). With the sizes and those distances of the last kGroup extents.
    struct Streaks {
        std::uint64_t lengths = 0;  // in 16-bit lanes, k = 1 lowest; never above 2k
        std::size_t size[kGroup] = {};
        std::uint64_t step[kGroup] = {};
        std::size_t next = 0;  // where the next extent's size and step go, modulo kGroup
    };
    // Notes the extent just written (at `offset`, of `size`, after one at `previous`; `held` extents
    // written since the last run, it among them; an extent counts only against one of those): the
    // smallest k for which 2k extents in a row now repeat the one k before them, the last 3k being
    // three groups of k at one stride, or 0. With no branch, and the counts of all the k in one
    // word, since whether an extent repeats another follows no pattern the processor could guess.
    static std::size_t groupRepeated(Streaks& streaks, std::size_t held, std::uint64_t offset, std::size_t size,
                                     std::uint64_t previous) {
        // The 16-bit lanes of the bits of a k-bit mask, all ones for each bit set.
        static constexpr auto kLanes = [] {
            std::array<std::uint64_t, 1 << kGroup> lanes{};
            for (std::size_t bits = 0; bits < lanes.size(); ++bits)
                for (std::size_t k = 0; k < kGroup; ++k)
                    if (bits >> k & 1) lanes[bits] |= std::uint64_t{0xFFFF} << (16 * k);
            return lanes;
        }();
        static_assert(kGroup == 4, "the counts take the four 16-bit lanes of a word");
        constexpr std::uint64_t kOnes = 0x0001000100010001ULL;
        constexpr std::uint64_t kTops = 0x8000800080008000ULL;
        // Added to the counts, lane k reaches its top bit once it counts 2k.
        constexpr std::uint64_t kReached = [] {
            std::uint64_t reached = 0;
            for (std::size_t k = 1; k <= kGroup; ++k) reached |= (0x8000 - 2 * std::uint64_t{k}) << (16 * (k - 1));
            return reached;
        }();
        const std::uint64_t step = offset - previous;
        unsigned same = 0, along = 0;
        for (std::size_t k = 1; k <= kGroup; ++k) {
            const std::size_t back = (streaks.next - k) % kGroup;
            same |= static_cast<unsigned>(streaks.size[back] == size) << (k - 1);
            along |= static_cast<unsigned>(streaks.step[back] == step) << (k - 1);
        }
        same &= (1u << std::min(held - 1, kGroup)) - 1;  // the extent k before is held
        streaks.size[streaks.next % kGroup] = size;
        streaks.step[streaks.next % kGroup] = step;
        ++streaks.next;
        streaks.lengths = ((streaks.lengths & kLanes[along]) + kOnes) & kLanes[same];
        const std::uint64_t reached = (streaks.lengths + kReached) & kTops;
        return reached == 0 ? 0 : static_cast<std::size_t>(std::countr_zero(reached)) / 16 + 1;
    }
    // Room for `more` bytes at the end of `bytes`, grown by doubling.
    template <class Bytes>
    static std::uint8_t* grownBy(Bytes& bytes, std::size_t more) {
        const std::size_t at = bytes.size();
        if (bytes.capacity() - at < more) bytes.reserve(std::max(2 * bytes.capacity(), at + more));
        bytes.resize(at + more);
        return bytes.data() + at;
    }
    // The last 3k extents written are three groups of a run: taken back out of the buffer into it.
    void startRun(std::size_t k);

    Buffer* out_;
    Written history_[kHistory];
    std::size_t historyEnd_ = 0;   // extents written since the start, modulo nothing
    std::size_t historyHeld_ = 0;  // of them, those written since the last run, at most kHistory
    Streaks streaks_;
    struct Member {
        std::uint64_t offset = 0;  // from the group's start
        std::size_t size = 0;
    };
    Member group_[kGroup];
    std::size_t groupSize_ = 0;
    std::size_t member_ = 0;              // the member the next extent of the run is
    std::vector<std::uint8_t> runBytes_;  // the old bytes of the run being gathered
    std::vector<std::uint8_t> partBytes_;  // room for the members of a group a run did not finish
    std::uint64_t runFirst_ = 0;          // where the run starts
    std::uint64_t runNext_ = 0;           // where its next extent starts
    std::uint64_t runLast_ = 0;           // where its last extent starts
    std::uint64_t runStride_ = 0;
    std::uint64_t runCount_ = 0;          // whole groups gathered
    std::uint32_t count_ = 0;
    std::uint64_t lastOffset_ = 0;
};
using ExtentEncoder = ExtentEncoderOf<std::vector<std::uint8_t>>;
// For the extents of a file rewritten whole, megabytes of them (see large_buffer.h).
using LargeExtentEncoder = ExtentEncoderOf<LargeBuffer>;

// Builds a journal, file after file: in one buffer, but for the extents of files encoded apart,
// which stay where they are and are written from there.
class Writer {
public:
    Writer();
    Writer(const Writer&) = delete;
    Writer& operator=(const Writer&) = delete;
    // `identity` names the file as it is now; zeros for a file the save creates.
    void beginFile(const std::string& relativePath, bool existed, const FileIdentity& identity,
                   std::uint64_t originalLength, std::uint64_t finalLength, std::uint64_t wholeFrom);
    // The journal will hold about `bytes` more: its buffer is sized once for them, not grown by
    // doubling through fresh memory, which costs more than the bytes themselves.
    void expect(std::size_t bytes);
    // Extents of a file come in the order of their offsets.
    void extent(std::uint64_t offset, ConstBytes oldBytes);
    // The extents of the file begun, `count` of them encoded apart into `encoded` (which must
    // outlast the writer), the last starting at `lastOffset`: the first of the file. Later extents
    // of the file go on after them.
    void encodedExtents(ConstBytes encoded, std::uint32_t count, std::uint64_t lastOffset);
    void endFile(std::uint64_t fingerprint);
    // The head and the body, checksummed; the writer is spent. Without extents encoded apart, the
    // journal as it is written; otherwise its own part of it (see pieces()).
    std::vector<std::uint8_t>& finish();
    // Ends the body: from here pieces(), less the head's kHeadSize bytes at their start, are the
    // body as the journal holds it, to be written while finish() makes the head's checksum of it.
    void endBody();
    // After finish(): the head and the body in the order they are written, extents encoded apart
    // among them.
    std::vector<ConstBytes> pieces() const;
    // The completion mark, to be written as the last bytes of the journal file (after finish()).
    std::vector<std::uint8_t> completionMark() const;

private:
    void putU32(std::uint32_t v);
    void putU64(std::uint64_t v);
    void patchU32(std::size_t at, std::uint32_t v);
    void patchU64(std::size_t at, std::uint64_t v);

    std::vector<std::uint8_t> bytes_;
    ExtentEncoder extents_{bytes_};
    // Extents encoded apart, and where in `bytes_` each goes.
    std::vector<std::pair<std::size_t, ConstBytes>> apart_;
    std::uint64_t number_ = 0;
    std::uint32_t files_ = 0;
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

// The number of bytes the head takes, at the start of the journal, and a completion mark.
inline constexpr std::size_t kHeadSize = 40;
inline constexpr std::size_t kCompletionMarkSize = 40;
// The journal's file in the data root.
inline constexpr char kFileName[] = ".journal";

// What a file holds where the save's new bytes go, fingerprinted as the journal did.
std::uint64_t fingerprintOf(const Entry& entry, const std::vector<std::uint8_t>& content);

}  // namespace core::journal
