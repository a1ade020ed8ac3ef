#pragma once
// The staged changes of one file of a save, kept by pages: what the staging of a save builds, the
// journal is made of and the commit writes. Only the save's own files include this.
#include "core/file_io.h"
#include "core/large_buffer.h"
#include "core/record_bytes.h"
#include "core/save_journal.h"
#include "core/save_journal_file.h"
#include "core/stream_worker.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <deque>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <system_error>
#include <unistd.h>
#include <utility>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace core {

// Staged changes are kept by pages of the file; the commit writes only the ranges that change.
inline constexpr std::uint64_t kPage = 4096;
inline constexpr std::uint64_t kPagesReadAhead = 64;
// A walk reading on from where the last read ended reads twice as far as that one, up to
// kPagesReadAheadMost pages; a block of kPagesInLargeBlock pages or more takes large pages
// (large_buffer.h). So a walk over a file of megabytes reads it in a few calls and touches few
// new pages, while a save reaching a record here and there reads no more than before.
inline constexpr std::uint64_t kPagesReadAheadMost = 2048;
inline constexpr std::uint64_t kPagesInLargeBlock = 256;
// A page keeps the old bytes of up to kMostSpans separate changes; beyond that, or once changes
// overlap, it keeps a copy of itself, and its changes closer than an extent's own head are
// journalled as one. That head takes two bytes or more, so fewer equal bytes than kMergeGap between
// two changes cost less journalled with them, and more cost more: a counter and a field a few bytes
// on, changed in every record, journal only their own bytes, not those between them in every
// record. Changes kMergeGap apart are fewer than kSpansMerged in a page, so merging them once that
// many are noted bounds a page's spans without journalling a byte that stays.
inline constexpr std::size_t kMergeGap = 3;
inline constexpr std::size_t kMostSpans = 64;
inline constexpr std::size_t kSpansMerged = kPage / kMergeGap;

// The first and one past the last byte where `a` and `b` differ, or nothing when they are equal;
// equal stretches are skipped 32 bytes, then 8, at a time.
inline std::optional<std::pair<std::size_t, std::size_t>> differingRange(const std::uint8_t* a, const std::uint8_t* b, std::size_t size) {
    const auto same = [&](std::size_t at, std::size_t width) { return std::memcmp(a + at, b + at, width) == 0; };
    std::size_t first = 0;
    while (first + 32 <= size && same(first, 32)) first += 32;
    while (first + 8 <= size && same(first, 8)) first += 8;
    while (first < size && a[first] == b[first]) ++first;
    if (first == size) return std::nullopt;
    std::size_t end = size;
    while (end >= first + 32 && same(end - 32, 32)) end -= 32;
    while (end >= first + 8 && same(end - 8, 8)) end -= 8;
    while (a[end - 1] == b[end - 1]) --end;
    return std::pair{first, end};
}

// The eight bytes at `p` as one word, the first of them lowest.
inline std::uint64_t wordAt(const std::uint8_t* p) {
    std::uint64_t word;
    std::memcpy(&word, p, 8);
    if constexpr (std::endian::native == std::endian::big) word = __builtin_bswap64(word);
    return word;
}

// One bit for each of the 64 bytes at `a` and `b`, set where they differ, the first byte lowest:
// no branch a byte, so that changes scattered through a record cost no more than the bytes they lie in.
inline std::uint64_t differingBytes64(const std::uint8_t* a, const std::uint8_t* b) {
#if defined(__SSE2__)
    // Sixteen bytes compared at once, their verdicts gathered a bit a byte.
    std::uint64_t mask = 0;
    for (std::size_t part = 0; part < 4; ++part) {
        const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(a + 16 * part));
        const __m128i y = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b + 16 * part));
        const auto equal = static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(x, y)));
        mask |= static_cast<std::uint64_t>(~equal & 0xFFFFu) << (16 * part);
    }
    return mask;
#else
    constexpr std::uint64_t kLow7 = 0x7F7F7F7F7F7F7F7FULL;
    constexpr std::uint64_t kHigh = 0x8080808080808080ULL;
    // Gathers the high bit of each byte into the top byte, the first byte's lowest.
    constexpr std::uint64_t kGather = 0x0102040810204080ULL;
    std::uint64_t mask = 0;
    for (std::size_t w = 0; w < 8; ++w) {
        const std::uint64_t x = wordAt(a + 8 * w) ^ wordAt(b + 8 * w);
        const std::uint64_t nonzero = (((x & kLow7) + kLow7) | x) & kHigh;
        mask |= (((nonzero >> 7) * kGather) >> 56) << (8 * w);
    }
    return mask;
#endif
}

// Calls `run(from, to)` for each run of bytes where `a` and `b` differ, in order: bytes are compared
// 64 at a time, and where some differ each run is found from their bits. A run going on past 64
// bytes is handed as one run for each 64 it lies in.
template <typename Run>
void forEachDifferingRun(const std::uint8_t* a, const std::uint8_t* b, std::size_t size, Run&& run) {
    const auto differing = [&](std::size_t base, std::uint64_t mask) {
        while (mask != 0) {
            const int first = std::countr_zero(mask);
            const int last = first + std::countr_zero(~(mask >> first));  // one past, at most 64
            mask = last >= 64 ? 0 : mask & (~std::uint64_t{0} << last);
            run(base + static_cast<std::size_t>(first), base + static_cast<std::size_t>(last));
        }
    };
    std::size_t base = 0;
    for (; base + 64 <= size; base += 64)
        if (const std::uint64_t mask = differingBytes64(a + base, b + base)) differing(base, mask);
    std::uint64_t mask = 0;
    for (std::size_t i = base; i < size; ++i)
        if (a[i] != b[i]) mask |= std::uint64_t{1} << (i - base);
    differing(base, mask);
}

// Calls `changed(from, to)` for each stretch where `a` and `b` differ, in order; stretches closer
// than `gap` are one.
template <typename Changed>
void forEachDifference(const std::uint8_t* a, const std::uint8_t* b, std::size_t size, Changed&& changed,
                       std::size_t gap = kMergeGap) {
    std::size_t from = 0, end = 0;
    bool open = false;
    forEachDifferingRun(a, b, size, [&](std::size_t at, std::size_t stop) {
        if (open && at - end < gap) {
            end = stop;
            return;
        }
        if (open) changed(from, end);
        from = at;
        end = stop;
        open = true;
    });
    if (open) changed(from, end);
}

// The most stretches forEachDifference() finds in `size` bytes: each of at least one byte, at least
// `gap` equal bytes apart.
inline std::size_t mostDifferingStretches(std::size_t size, std::size_t gap = kMergeGap) {
    return (size + gap) / (gap + 1) + 1;
}

// The stretches forEachDifference() finds, written in order to `out`, which has room for
// mostDifferingStretches(size, gap); how many. Whether a run joins the stretch before it follows no
// pattern the processor could guess: it is settled with no branch, each run written where the next
// stretch goes and kept there only if it starts one.
inline std::size_t differingStretches(const std::uint8_t* a, const std::uint8_t* b, std::size_t size,
                                      std::pair<std::size_t, std::size_t>* out, std::size_t gap = kMergeGap) {
    std::size_t count = 0, from = 0, end = 0;
    bool open = false;
    forEachDifferingRun(a, b, size, [&](std::size_t at, std::size_t stop) {
        const bool apart = !open || at - end >= gap;
        out[count] = {from, end};
        count += apart & open;
        from = apart ? at : from;
        end = stop;
        open = true;
    });
    if (open) out[count++] = {from, end};
    return count;
}

// The most one write call of the commit hands the disk, about: the changes of a save that moves a
// counter in every record go in a few calls a file, each no larger than this.
inline constexpr std::size_t kRunBytes = 1 << 20;

// The write calls of a file rewritten as a stream, noted as its changes are found, in the order of
// the file: a change in the page of the change before it, or in the page right after, is written
// with the bytes between them, as the staged pages' changes are (StagedSave::File::forEachWrite);
// a change alone in its pages alone. A call reaches no further than kRunBytes from the page its
// stretch of the file starts in, a stretch starting at the first change past the one before.
class StreamRuns {
public:
    // A change of `size` bytes at `at`, after every change noted before it.
    void note(std::uint64_t at, std::size_t size) {
        // Mostly a few bytes in the page of the change before or the next: joined to it.
        if (from_ != to_ && at + size <= stretchEnd_ && at / kPage <= (to_ - 1) / kPage + 1) {
            to_ = at + size;
            return;
        }
        noteApart(at, size);
    }
    // What to write, each [from, to) in the order of the file; no change is noted after.
    const std::vector<std::pair<std::uint64_t, std::uint64_t>>& ranges() {
        close();
        return ranges_;
    }

private:
    void close() {
        if (from_ != to_) ranges_.emplace_back(from_, to_);
        from_ = to_ = 0;
    }
    void noteApart(std::uint64_t at, std::size_t size) {
        while (size > 0) {
            if (stretchEnd_ == 0 || at >= stretchEnd_) {
                close();
                stretchEnd_ = at / kPage * kPage + kRunBytes;
            }
            const std::size_t here = static_cast<std::size_t>(std::min<std::uint64_t>(size, stretchEnd_ - at));
            if (from_ != to_ && at / kPage > (to_ - 1) / kPage + 1) close();
            if (from_ == to_) from_ = at;
            to_ = at + here;
            at += here;
            size -= here;
        }
    }

    std::vector<std::pair<std::uint64_t, std::uint64_t>> ranges_;
    std::uint64_t from_ = 0, to_ = 0;  // the changes not noted yet, joined
    std::uint64_t stretchEnd_ = 0;     // where the stretch of the last change ends
};

// The buffers of streamed files are kept from one save to the next: their pages stay in place, so
// that a save streaming about as much again touches no new memory, which costs far more than the
// bytes written into it. One holding room for at least `capacity` bytes, empty.
LargeBuffer spareBuffer(std::size_t capacity);
void keepSpareBuffer(LargeBuffer&& buffer);

// Appends `size` old bytes and then as many new ones, mostly a field of a few, to a store that
// grows by large steps.
inline void appendChange(std::vector<std::uint8_t>& to, const std::uint8_t* before, const std::uint8_t* after, std::size_t size) {
    const std::size_t at = to.size();
    if (to.capacity() - at < 2 * size) to.reserve(std::max<std::size_t>(2 * to.capacity(), at + 2 * size + 4096));
    to.resize(at + 2 * size);
    copyBytes(to.data() + at, before, size);
    copyBytes(to.data() + at + size, after, size);
}

struct StagedSave::File {
    // A range of a page that writes changed, with where its old bytes are kept: in the file's
    // store of old bytes, or (kInBefore) in the page's own copy of what it held.
    static constexpr std::size_t kInBefore = SIZE_MAX;
    struct Span {
        std::uint16_t from;
        std::uint16_t to;
        std::size_t old = kInBefore;
    };
    struct Page {
        std::uint8_t* bytes = nullptr;           // kPage bytes as staged (zeros past the end)
        const std::uint8_t* before = nullptr;    // what the page held, once its changes overlap
        std::vector<Span> spans;                 // where writes changed it
        bool inOrder = true;                     // each span after the one before it

        // Puts the spans in order; with a copy of the page, those that overlap or nearly touch are
        // merged.
        const std::vector<Span>& orderSpans() {
            const auto byStart = [](const Span& a, const Span& b) { return a.from < b.from; };
            if (!std::is_sorted(spans.begin(), spans.end(), byStart)) std::sort(spans.begin(), spans.end(), byStart);
            if (!before) return spans;
            std::size_t kept = 0;
            for (std::size_t i = 0; i < spans.size(); ++i) {
                if (kept > 0 && spans[i].from <= spans[kept - 1].to + kMergeGap)
                    spans[kept - 1].to = std::max(spans[kept - 1].to, spans[i].to);
                else
                    spans[kept++] = spans[i];
            }
            spans.resize(kept);
            return spans;
        }
    };

    // A file rewritten as a stream (StagedSave::beginStream): it keeps no page. Its new content is
    // kept as the stream gives it, up to the file's old end, with what differs from what it held
    // there as the journal holds it and the write calls that put it in; what the stream gives past
    // the file's old end is kept apart, whole.
    struct Stream {
        LargeBuffer journalled;
        journal::LargeExtentEncoder extents{journalled};
        LargeBuffer content;  // as long as the file was, filled as the stream goes
        LargeBuffer tail;
        journal::Fingerprint fingerprint;  // of the new bytes of the extents, in their order
        StreamRuns runs;
        std::uint64_t given = 0;           // how much of the new content the stream has given
        // Room for the stretches [from, to) of the piece being worked through that differ.
        std::vector<std::pair<std::size_t, std::size_t>> differing;
        bool ended = false;
        // For a long file, what compares its pieces and journals them (the extents, the
        // fingerprint and the runs are its own until it is done).
        std::unique_ptr<StreamWorker> worker;
    };

    std::filesystem::path path;
    std::unique_ptr<Stream> stream;
    int fd = -1;  // for reading what is not staged, and writing when it allows; -1 for a file that did not exist
    bool writable = false;
    bool existed = false;
    std::uint64_t originalLength = 0;
    // Bytes of the disk that still belong to the staged content: below every shorter length staged.
    std::uint64_t keptOnDisk = 0;
    std::uint64_t length = 0;
    std::map<std::uint64_t, Page> pages;

    ~File() {
        if (stream) stream->worker.reset();   // done with the stream's buffers and the file
        if (fd >= 0) ::close(fd);
        if (stream)
            for (LargeBuffer* buffer : {&stream->journalled, &stream->content, &stream->tail})
                keepSpareBuffer(std::move(*buffer));
    }
    void reopen(int other, bool forWriting) {
        if (fd >= 0) ::close(fd);
        fd = other;
        writable = forWriting;
    }

    // The disk's bytes at `offset`, zeros past the end of what it held.
    std::error_code readDisk(std::uint8_t* data, std::size_t size, std::uint64_t offset) const {
        std::size_t got = 0;
        std::error_code error;
        if (fd >= 0 && offset < originalLength)
            error = readAt(fd, data, static_cast<std::size_t>(std::min<std::uint64_t>(size, originalLength - offset)), offset, got);
        std::memset(data + got, 0, size - got);
        return error;
    }

    // The page as staged, read from the disk when first needed; a save writing one record after
    // another reads the pages ahead of it in one go.
    Page* page(std::uint64_t index, std::error_code& error) {
        if (lastPage && lastIndex == index) return lastPage;
        if (const auto found = pages.find(index); found != pages.end()) return remember(index, &found->second);
        std::uint64_t run = 1;
        const auto next = pages.upper_bound(index);
        const std::uint64_t ahead = index == readEnd ? std::min(2 * readAhead, kPagesReadAheadMost) : kPagesReadAhead;
        const std::uint64_t limit = next == pages.end() ? index + ahead : std::min(next->first, index + ahead);
        while (index + run < limit && (index + run) * kPage < originalLength) ++run;
        std::uint8_t* block = run >= kPagesInLargeBlock ? contents.emplace_back(static_cast<std::size_t>(run * kPage)).data()
                                                        : blocks.emplace_back(new std::uint8_t[run * kPage]).get();
        if ((error = readDisk(block, static_cast<std::size_t>(run * kPage), index * kPage))) return nullptr;
        readEnd = index + run;
        readAhead = ahead;
        for (std::uint64_t i = 0; i < run; ++i) {
            Page fresh;
            fresh.bytes = block + i * kPage;
            const std::uint64_t start = (index + i) * kPage;
            if (keptOnDisk < start + kPage) {
                const std::uint64_t from = keptOnDisk > start ? keptOnDisk - start : 0;
                std::memset(fresh.bytes + from, 0, static_cast<std::size_t>(kPage - from));
            }
            pages.emplace(index + i, std::move(fresh));
        }
        return remember(index, &pages.find(index)->second);
    }

    // Stages `count` bytes at `within` of page `index`; only the bytes that differ count as a change.
    // The old bytes the journal will need (those still on the disk) are kept as they change: a
    // few bytes a record while the changes lie apart, the whole page once they overlap.
    void put(std::uint64_t index, Page& page, std::size_t within, const std::uint8_t* data, std::size_t count,
             bool whole = false) {
        auto differ = differingRange(page.bytes + within, data, count);
        if (!differ) return;
        if (whole) differ = std::pair<std::size_t, std::size_t>{0, count};
        const std::size_t from = within + differ->first;
        const std::size_t to = within + differ->second;
        if (index * kPage < keptOnDisk) {
            // Changes made in the order of the page (a walk over records) cannot overlap the ones before.
            if (!page.before && !page.spans.empty() &&
                (from < page.spans.back().to || !page.inOrder || page.spans.size() >= kMostSpans)) {
                page.inOrder = false;
                const bool overlaps = std::any_of(page.spans.begin(), page.spans.end(),
                                                  [&](const Span& span) { return from < span.to && span.from < to; });
                if (overlaps || page.spans.size() >= kMostSpans) keepWholePage(page);
            }
            if (page.before) {
                page.spans.push_back({static_cast<std::uint16_t>(from), static_cast<std::uint16_t>(to), kInBefore});
                if (page.spans.size() >= kSpansMerged) page.orderSpans();
            } else {
                if (page.spans.empty()) page.spans.reserve(16);
                page.spans.push_back({static_cast<std::uint16_t>(from), static_cast<std::uint16_t>(to), changes.size()});
                appendChange(changes, page.bytes + from, data + differ->first, to - from);
            }
        }
        std::memcpy(page.bytes + from, data + differ->first, to - from);
    }

    // The page as it was before the save, from its staged bytes and the old bytes kept so far.
    void keepWholePage(Page& page) {
        std::uint8_t* before = blocks.emplace_back(new std::uint8_t[kPage]).get();
        std::memcpy(before, page.bytes, kPage);
        for (Span& span : page.spans) {
            std::memcpy(before + span.from, changes.data() + span.old, span.to - span.from);
            span.old = kInBefore;
        }
        page.before = before;
    }

    // The old and the new bytes of a span (the new ones of a span kept apart are read from the
    // copy made with it, which lies in memory in the order written).
    const std::uint8_t* oldOf(const Page& page, const Span& span) const {
        return span.old == kInBefore ? page.before + span.from : changes.data() + span.old;
    }
    const std::uint8_t* newOf(const Page& page, const Span& span) const {
        return span.old == kInBefore ? page.bytes + span.from : changes.data() + span.old + (span.to - span.from);
    }

    // Stages `data` at `offset`, page by page; the file grows as needed. With `whole`, a part that
    // differs at all is changed whole (a field of a record, not the one byte of it that differs).
    std::error_code stage(std::uint64_t offset, ConstBytes data, bool whole = false) {
        std::size_t done = 0;
        while (done < data.size()) {
            const std::uint64_t at = offset + done;
            std::error_code error;
            Page* staged = page(at / kPage, error);
            if (!staged) return error;
            const std::size_t within = static_cast<std::size_t>(at % kPage);
            const std::size_t count = std::min<std::size_t>(data.size() - done, kPage - within);
            put(at / kPage, *staged, within, data.data() + done, count, whole);
            done += count;
        }
        length = std::max(length, offset + data.size());
        return {};
    }

    // Hands `write(offset, data, size)` what the commit writes, in the order of the file: the
    // ranges that changed among the bytes kept on disk, and every byte past them. A range in the same
    // page as the one handed before it, or in the page right after that one, is handed with the
    // bytes between: they lie in pages the save writes anyway, which the disk receives whole, and a
    // call costs far more than those bytes. A change alone in its pages is handed alone.
    template <typename Write>
    void forEachWrite(Write&& write);

    Page* remember(std::uint64_t index, Page* page) {
        lastIndex = index;
        lastPage = page;
        return page;
    }
    // Pages are dropped only by a shorter length; the one remembered goes with them.
    void forgetPages() { lastPage = nullptr; }

    std::uint64_t lastIndex = 0;
    Page* lastPage = nullptr;
    // Where the last read from the disk ended, and how far ahead it read.
    std::uint64_t readEnd = 0;
    std::uint64_t readAhead = kPagesReadAhead / 2;
    std::deque<std::unique_ptr<std::uint8_t[]>> blocks;  // the bytes the pages were read into
    std::deque<LargeBuffer> contents;                    // whole contents read, or taken as the pages' bytes
    std::vector<std::uint8_t> changes;                   // the old, then the new bytes of each span kept apart
};

}  // namespace core
