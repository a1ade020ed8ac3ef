#include "core/save_journal.h"

#include "core/disk_gate.h"
#include "core/file_io.h"
#include "core/paths.h"
#include "core/read_only_data.h"
#include "core/save_journal_file.h"
#include "core/save_recovery.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <deque>
#include <fcntl.h>
#include <optional>
#include <set>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace core {
namespace {

// Staged changes are kept by pages of the file; the commit writes only the ranges that change.
constexpr std::uint64_t kPage = 4096;
constexpr std::uint64_t kPagesReadAhead = 64;
// The most one write call of the commit hands the disk, about: the changes of a save that moves a
// counter in every record go in a few calls a file, each no larger than this.
constexpr std::size_t kRunBytes = 1 << 20;
// A page keeps the old bytes of up to kMostSpans separate changes; beyond that, or once changes
// overlap, it keeps a copy of itself, and its changes closer than an extent's own header are
// journalled as one (more than kMostSpans of those: from its first change to its last).
constexpr std::size_t kMergeGap = 16;
constexpr std::size_t kMostSpans = 64;
// A journal file longer than the save's journal by more than this is cut back to it.
constexpr std::uint64_t kJournalSlack = 1 << 20;

SaveTransaction* currentSave = nullptr;

std::error_code step(SaveStep what, const fs::path& file) { return saveFaultAt(what, file); }

std::string keyOf(const fs::path& file) { return file.lexically_normal().string(); }

std::error_code flushFolderStep(const fs::path& folder) {
    if (std::error_code error = step(SaveStep::FolderFlush, folder)) return error;
    return flushFolder(folder);
}

// The first and one past the last byte where `a` and `b` differ, or nothing when they are equal;
// equal stretches are skipped 32 bytes, then 8, at a time.
std::optional<std::pair<std::size_t, std::size_t>> differingRange(const std::uint8_t* a, const std::uint8_t* b, std::size_t size) {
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

// Calls `changed(from, to)` for each stretch where `a` and `b` differ, in order; stretches closer
// than kMergeGap are one.
template <typename Changed>
void forEachDifference(const std::uint8_t* a, const std::uint8_t* b, std::size_t size, Changed&& changed) {
    std::size_t at = 0;
    while (at < size) {
        while (at + 8 <= size && std::memcmp(a + at, b + at, 8) == 0) at += 8;
        while (at < size && a[at] == b[at]) ++at;
        if (at == size) return;
        const std::size_t from = at;
        std::size_t end = ++at;
        for (; at < size && at - end < kMergeGap; ++at)
            if (a[at] != b[at]) end = at + 1;
        changed(from, end);
        at = end;
    }
}

// Appends `size` old bytes and then as many new ones, mostly a field of a few, to a store that
// grows by large steps.
void appendChange(std::vector<std::uint8_t>& to, const std::uint8_t* before, const std::uint8_t* after, std::size_t size) {
    const std::size_t at = to.size();
    if (to.capacity() - at < 2 * size) to.reserve(std::max<std::size_t>(2 * to.capacity(), at + 2 * size + 4096));
    to.resize(at + 2 * size);
    std::uint8_t* out = to.data() + at;
    for (std::size_t i = 0; i < size; ++i) out[i] = before[i];
    for (std::size_t i = 0; i < size; ++i) out[size + i] = after[i];
}

// A journal is emptied by wiping its mark in place: the file keeps its length, so the next save
// writing its journal over it changes no size the file system would have to flush.
std::error_code wipeJournalMark(int fd) {
    const std::uint8_t nothing[8] = {};
    return writeAt(fd, nothing, sizeof nothing, 0);
}

std::error_code clearJournal(int fd, const fs::path& journal) {
    if (std::error_code error = step(SaveStep::JournalRemove, journal)) return error;
    return wipeJournalMark(fd);
}

// An open file, closed when it goes.
class OpenFile {
public:
    explicit OpenFile(int fd) : fd_(fd) {}
    ~OpenFile() {
        if (fd_ >= 0) ::close(fd_);
    }
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;
    void reset(int fd) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = fd;
    }
    bool isOpen() const { return fd_ >= 0; }
    int get() const { return fd_; }

private:
    int fd_;
};

// Whether the journal holds a save to look at; false for a missing or wiped journal, or a folder.
bool journalMarked(const fs::path& journal) {
    const OpenFile file(::open(journal.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    std::uint8_t mark[8] = {};
    std::size_t got = 0;
    return file.isOpen() && !readAt(file.get(), mark, sizeof mark, 0, got) && journal::marked(mark, got);
}

}  // namespace

// ---- staged changes of one file ----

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

    fs::path path;
    int fd = -1;  // for reading what is not staged, and writing when it allows; -1 for a file that did not exist
    bool writable = false;
    bool existed = false;
    std::uint64_t originalLength = 0;
    // Bytes of the disk that still belong to the staged content: below every shorter length staged.
    std::uint64_t keptOnDisk = 0;
    std::uint64_t length = 0;
    std::map<std::uint64_t, Page> pages;

    ~File() {
        if (fd >= 0) ::close(fd);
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
        const std::uint64_t limit = next == pages.end() ? index + kPagesReadAhead : std::min(next->first, index + kPagesReadAhead);
        while (index + run < limit && (index + run) * kPage < originalLength) ++run;
        std::uint8_t* block = blocks.emplace_back(new std::uint8_t[run * kPage]).get();
        if ((error = readDisk(block, static_cast<std::size_t>(run * kPage), index * kPage))) return nullptr;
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
                if (page.spans.size() > kMostSpans) page.orderSpans();
                if (page.spans.size() > kMostSpans)
                    page.spans.assign(1, {page.spans.front().from, page.spans.back().to, kInBefore});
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
    void forEachWrite(Write&& write) {
        std::uint64_t end = 0;  // where the last range handed ends
        const Page* previous = nullptr;  // the last page that handed anything
        std::uint64_t previousIndex = 0;
        for (auto& [index, page] : pages) {
            const std::uint64_t start = index * kPage;
            if (start >= length) break;
            const std::size_t size = static_cast<std::size_t>(std::min(kPage, length - start));
            const std::size_t kept = keptOnDisk > start ? static_cast<std::size_t>(std::min<std::uint64_t>(keptOnDisk - start, size)) : 0;
            bool joins = previous && previousIndex + 1 == index;
            const auto hand = [&](std::size_t from, std::size_t to) {
                const std::uint64_t at = start + from;
                if (joins && at > end) {
                    if (end < start) write(end, previous->bytes + (end - previousIndex * kPage), static_cast<std::size_t>(start - end));
                    const std::uint64_t between = std::max(end, start);
                    write(between, page.bytes + (between - start), static_cast<std::size_t>(at - between));
                }
                write(at, page.bytes + from, to - from);
                end = start + to;
                joins = true;
                previous = &page;
                previousIndex = index;
            };
            if (kept > 0 && !page.spans.empty())
                for (const Span& span : page.orderSpans()) {
                    if (span.from >= kept) break;
                    hand(span.from, std::min<std::size_t>(span.to, kept));
                }
            if (kept < size) hand(kept, size);
        }
    }

    Page* remember(std::uint64_t index, Page* page) {
        lastIndex = index;
        lastPage = page;
        return page;
    }
    // Pages are dropped only by a shorter length; the one remembered goes with them.
    void forgetPages() { lastPage = nullptr; }

    std::uint64_t lastIndex = 0;
    Page* lastPage = nullptr;
    std::deque<std::unique_ptr<std::uint8_t[]>> blocks;  // the bytes the pages were read into
    std::deque<LargeBuffer> contents;                    // whole contents read, or taken as the pages' bytes
    std::vector<std::uint8_t> changes;                   // the old, then the new bytes of each span kept apart
};

StagedSave::StagedSave() = default;
StagedSave::~StagedSave() = default;

StagedSave* StagedSave::current() { return currentSave ? currentSave->staged_.get() : nullptr; }

void StagedSave::fail(std::error_code error, const fs::path& file) {
    if (error_) return;
    error_ = error;
    failedFile_ = file;
}

const StagedSave::File* StagedSave::find(const fs::path& file) const {
    // A save reads and writes one file record after record: the path as given is looked up once.
    if (file.native() == lastAsked_) return lastFound_;
    const auto found = files_.find(keyOf(file));
    if (found == files_.end()) return nullptr;
    lastAsked_ = file.native();
    lastFound_ = found->second.get();
    return lastFound_;
}

StagedSave::File* StagedSave::fileFor(const fs::path& file) {
    if (const File* known = find(file)) return const_cast<File*>(known);
    const std::string key = keyOf(file);
    if (const auto found = files_.find(key); found != files_.end()) return found->second.get();

    const fs::path root = dataRoot().lexically_normal();
    const fs::path relative = fs::path(key).lexically_relative(root);
    if (relative.empty() || *relative.begin() == ".." || relative.is_absolute()) {
        fail(std::make_error_code(std::errc::operation_not_permitted), file);
        return nullptr;
    }
    auto staged = std::make_unique<File>();
    staged->path = key;
    struct stat st {};
    if (::stat(key.c_str(), &st) == 0) {
        if (S_ISDIR(st.st_mode)) {
            fail(std::make_error_code(std::errc::is_a_directory), file);
            return nullptr;
        }
        staged->existed = true;
        staged->originalLength = static_cast<std::uint64_t>(st.st_size);
        // Opened for writing too where it may be, so that the commit writes through it.
        staged->reopen(openFile(key, O_RDWR | O_CLOEXEC), true);
        if (staged->fd < 0 && (errno == EACCES || errno == EROFS)) staged->reopen(::open(key.c_str(), O_RDONLY | O_CLOEXEC), false);
        if (staged->fd < 0) {
            fail(lastSystemError(), file);
            return nullptr;
        }
    } else if (errno != ENOENT) {
        fail(lastSystemError(), file);
        return nullptr;
    }
    staged->keptOnDisk = staged->originalLength;
    staged->length = staged->originalLength;
    return files_.emplace(key, std::move(staged)).first->second.get();
}

std::error_code StagedSave::write(const fs::path& file, std::uint64_t offset, ConstBytes bytes) {
    if (error_) return error_;
    File* staged = fileFor(file);
    if (!staged) return error_;
    if (std::error_code error = staged->stage(offset, bytes)) fail(error, file);
    return error_;
}

void StagedSave::RecordEdit::put(std::size_t offset, ConstBytes value) {
    changed_ = true;
    if (copy_) std::memcpy(copy_ + offset, value.data(), value.size());
    // A value put is one field: kept whole, so that a counter changed in every record is
    // journalled as one run of equal extents.
    if (std::error_code error = file_.stage(start_ + offset, value, true)) save_.fail(error, file_.path);
}

std::error_code StagedSave::editRecords(const fs::path& file, std::uint64_t offset, std::size_t recordLength,
                                        std::uint64_t count, const EditRecord& edit) {
    if (error_) return error_;
    File* staged = fileFor(file);
    if (!staged) return error_;
    std::vector<std::uint8_t> copy(recordLength);
    for (std::uint64_t i = 0; i < count && !error_;) {
        const std::uint64_t start = offset + i * recordLength;
        // The records lying whole in one piece of memory are handed where they are staged.
        const ConstBytes run = start + recordLength <= staged->length ? view(file, start, static_cast<std::size_t>((count - i) * recordLength))
                                                                      : ConstBytes();
        const std::size_t whole = run.size() / recordLength;
        for (std::size_t k = 0; k < whole && !error_; ++k, ++i) {
            RecordEdit record(*this, *staged, start + k * recordLength);
            record.bytes_ = run.subspan(k * recordLength, recordLength);
            if (!edit(i, record)) return error_;
        }
        if (whole > 0 || error_) continue;
        // Across two pieces, or past the end: a copy, kept up to date by put().
        RecordEdit record(*this, *staged, start);
        read(file, start, copy);
        record.bytes_ = copy;
        record.copy_ = copy.data();
        const bool more = edit(i++, record);
        // A record lying partly past the end is completed when it is written, as a whole write would.
        if (record.changed_ && start + recordLength > staged->length)
            if (std::error_code error = staged->stage(start, copy)) fail(error, file);
        if (!more) break;
    }
    return error_;
}

std::error_code StagedSave::resize(const fs::path& file, std::uint64_t length) {
    if (error_) return error_;
    File* staged = fileFor(file);
    if (!staged) return error_;
    if (length < staged->length) {
        staged->forgetPages();
        for (auto it = staged->pages.begin(); it != staged->pages.end();) {
            const std::uint64_t start = it->first * kPage;
            if (start >= length) {
                // Dropped whole; its original bytes stay journalled through the kept-on-disk mark.
                it = staged->pages.erase(it);
                continue;
            }
            if (start + kPage > length) {
                // What is cut lies past the kept-on-disk mark, which the journal keeps whole.
                std::memset(it->second.bytes + (length - start), 0, static_cast<std::size_t>(start + kPage - length));
            }
            ++it;
        }
        staged->keptOnDisk = std::min(staged->keptOnDisk, length);
    }
    staged->length = length;
    return {};
}

std::error_code StagedSave::replace(const fs::path& file, ConstBytes content) {
    if (error_) return error_;
    File* staged = fileFor(file);
    if (!staged) return error_;
    // Only the bytes that differ are staged, so rewriting a file whole journals and writes what
    // changed; a page of the file is read once, however often the save reads or rewrites it.
    for (std::uint64_t start = 0; start < content.size(); start += kPage) {
        const std::size_t count = static_cast<std::size_t>(std::min<std::uint64_t>(kPage, content.size() - start));
        std::error_code error;
        File::Page* page = staged->page(start / kPage, error);
        if (!page) {
            fail(error, file);
            return error_;
        }
        const std::uint8_t* now = content.data() + start;
        if (std::memcmp(page->bytes, now, count) == 0) continue;
        forEachDifference(page->bytes, now, count, [&](std::size_t from, std::size_t to) {
            staged->put(start / kPage, *page, from, now + from, to - from);
        });
    }
    return resize(file, content.size());
}

std::error_code StagedSave::load(const fs::path& file, std::vector<std::uint8_t>& content) {
    content.clear();
    if (error_) return error_;
    File* staged = fileFor(file);
    if (!staged) return error_;
    content.resize(static_cast<std::size_t>(staged->length));
    for (std::uint64_t start = 0; start < content.size(); start += kPage) {
        std::error_code error;
        const File::Page* page = staged->page(start / kPage, error);
        if (!page) {
            fail(error, file);
            return error_;
        }
        std::memcpy(content.data() + start, page->bytes, static_cast<std::size_t>(std::min<std::uint64_t>(kPage, content.size() - start)));
    }
    return {};
}

ConstBytes StagedSave::whole(const fs::path& file) {
    if (error_) return {};
    File* staged = fileFor(file);
    if (!staged || staged->length == 0) return {};
    const std::uint64_t pageCount = (staged->length + kPage - 1) / kPage;
    if (staged->pages.empty()) {
        // Read in one call into one block of large pages (see large_buffer.h): zeros past the end.
        LargeBuffer& block = staged->contents.emplace_back(static_cast<std::size_t>(pageCount * kPage));
        if (std::error_code error = staged->readDisk(block.data(), block.size(), 0)) {
            fail(error, file);
            return {};
        }
        for (std::uint64_t index = 0; index < pageCount; ++index) {
            File::Page fresh;
            fresh.bytes = block.data() + index * kPage;
            const std::uint64_t start = index * kPage;
            if (staged->keptOnDisk < start + kPage) {
                const std::uint64_t from = staged->keptOnDisk > start ? staged->keptOnDisk - start : 0;
                std::memset(fresh.bytes + from, 0, static_cast<std::size_t>(kPage - from));
            }
            staged->pages.emplace_hint(staged->pages.end(), index, std::move(fresh));
        }
    }
    return view(file, 0, static_cast<std::size_t>(staged->length));
}

std::error_code StagedSave::replace(const fs::path& file, LargeBuffer&& content) {
    if (error_) return error_;
    File* staged = fileFor(file);
    if (!staged) return error_;
    const std::uint64_t held = staged->keptOnDisk;
    const bool asRead = staged->existed && held > 0 && held == staged->originalLength && staged->length == held &&
                        std::all_of(staged->pages.begin(), staged->pages.end(),
                                    [](const auto& page) { return page.second.spans.empty(); }) &&
                        view(file, 0, static_cast<std::size_t>(held)).size() == held;
    if (!asRead) return replace(file, ConstBytes(content));
    // Padded to whole pages, as every page is (zeros past the end).
    const std::uint64_t length = content.size();
    content.resize(static_cast<std::size_t>((length + kPage - 1) / kPage * kPage));
    std::uint8_t* bytes = staged->contents.emplace_back(std::move(content)).data();
    for (std::uint64_t index = 0; index * kPage < length; ++index) {
        const std::uint64_t start = index * kPage;
        std::uint8_t* now = bytes + start;
        const auto found = staged->pages.find(index);
        if (found == staged->pages.end()) {  // past what the file held: written whole
            File::Page fresh;
            fresh.bytes = now;
            staged->pages.emplace(index, std::move(fresh));
            continue;
        }
        File::Page& page = found->second;
        const std::size_t compared = start < held ? static_cast<std::size_t>(std::min({kPage, held - start, length - start})) : 0;
        if (compared > 0 && std::memcmp(page.bytes, now, compared) != 0) {
            forEachDifference(page.bytes, now, compared, [&](std::size_t from, std::size_t to) {
                page.spans.push_back({static_cast<std::uint16_t>(from), static_cast<std::uint16_t>(to), File::kInBefore});
            });
            if (page.spans.size() > kMostSpans) page.spans.assign(1, {page.spans.front().from, page.spans.back().to, File::kInBefore});
            page.before = page.bytes;
            page.inOrder = false;
        }
        page.bytes = now;
    }
    return resize(file, length);
}

bool StagedSave::touches(const fs::path& file) const { return find(file) != nullptr; }

ConstBytes StagedSave::view(const fs::path& file, std::uint64_t offset, std::size_t size) {
    File* staged = const_cast<File*>(find(file));
    if (!staged || offset >= staged->length) return {};
    size = static_cast<std::size_t>(std::min<std::uint64_t>(size, staged->length - offset));
    std::uint64_t index = offset / kPage;
    std::error_code error;
    File::Page* page = staged->page(index, error);
    if (!page) {
        fail(error, file);
        return {};
    }
    const std::uint8_t* begin = page->bytes + offset % kPage;
    const std::uint8_t* end = page->bytes + kPage;
    // The pages read ahead with it lie one after another in memory.
    if (static_cast<std::size_t>(end - begin) < size)
        for (auto next = staged->pages.find(index + 1); static_cast<std::size_t>(end - begin) < size &&
                                                        next != staged->pages.end() && next->first == ++index &&
                                                        next->second.bytes == end;
             ++next)
            end += kPage;
    return {begin, std::min<std::size_t>(size, static_cast<std::size_t>(end - begin))};
}

std::uint64_t StagedSave::length(const fs::path& file) const {
    const File* staged = find(file);
    return staged ? staged->length : 0;
}

std::size_t StagedSave::read(const fs::path& file, std::uint64_t offset, Bytes out) {
    const File* staged = find(file);
    if (out.empty()) return 0;
    if (!staged || offset >= staged->length) {
        std::memset(out.data(), 0, out.size());
        return 0;
    }
    const std::size_t inside = static_cast<std::size_t>(std::min<std::uint64_t>(out.size(), staged->length - offset));
    std::memset(out.data() + inside, 0, out.size() - inside);
    std::size_t done = 0;
    while (done < inside) {
        const std::uint64_t at = offset + done;
        const std::uint64_t index = at / kPage;
        const std::size_t within = static_cast<std::size_t>(at % kPage);
        const std::size_t count = std::min<std::size_t>(inside - done, kPage - within);
        const auto page = staged->pages.lower_bound(index);
        if (page != staged->pages.end() && page->first == index) {
            std::memcpy(out.data() + done, page->second.bytes + within, count);
            done += count;
            continue;
        }
        // Up to the next staged page the bytes are the disk's: read in one go.
        const std::uint64_t runEnd = page == staged->pages.end() ? offset + inside : page->first * kPage;
        const std::size_t run = static_cast<std::size_t>(std::min<std::uint64_t>(offset + inside, runEnd) - at);
        if (run < kPage && at < staged->keptOnDisk) {
            // A few bytes, mostly a record of a walk over the file: its pages are read ahead and
            // kept, so that the walk reads the disk once in many records, not once a record.
            std::error_code error;
            const File::Page* ahead = const_cast<File*>(staged)->page(index, error);
            if (!ahead) {
                fail(error, file);
                std::memset(out.data() + done, 0, inside - done);
                return inside;
            }
            std::memcpy(out.data() + done, ahead->bytes + within, count);
            done += count;
            continue;
        }
        const std::size_t fromDisk =
            at < staged->keptOnDisk ? static_cast<std::size_t>(std::min<std::uint64_t>(run, staged->keptOnDisk - at)) : 0;
        if (fromDisk > 0)
            if (std::error_code error = staged->readDisk(out.data() + done, fromDisk, at)) fail(error, file);
        std::memset(out.data() + done + fromDisk, 0, run - fromDisk);
        done += run;
    }
    return inside;
}

// ---- the commit ----

// One store of a save's staged changes, in the steps docs/saving.md describes: the journal built,
// then written and flushed; the files written and flushed, and the folders of new files; the
// journal wiped. A failure once the journal is flushed puts every file back from it.
class SaveCommit {
public:
    explicit SaveCommit(StagedSave& save) : save_(save) {
        root_ = dataRoot().lexically_normal();
        if (!root_.has_filename()) root_ = root_.parent_path();
        journal_ = root_ / journal::kFileName;
    }

    std::error_code run() {
        if (buildJournal() || changing_.empty()) return save_.error_;
        if (changedUnderneath() || writeJournal()) return save_.error_;
        if (std::error_code error = writeFiles(); error) return undo(error);
        return wipeJournal();
    }

private:
    using File = StagedSave::File;

    std::error_code failed(std::error_code error, const fs::path& file) {
        save_.fail(error, file);
        return save_.error_;
    }

    // The journal: for each file that changes, the old bytes of the ranges that change and
    // whatever lay past the bytes kept on disk, with the fingerprint of its new content.
    std::error_code buildJournal() {
        for (auto& [key, staged] : save_.files_) {
            File& f = *staged;
            f.forgetPages();
            // Pages only read are dropped: a page is written for its changes among the bytes kept on
            // disk, or for the bytes it holds past them.
            for (auto it = f.pages.begin(); it != f.pages.end();) {
                const std::uint64_t start = it->first * kPage;
                const bool holdsTail = start + kPage > f.keptOnDisk && f.keptOnDisk < f.length && start < f.length;
                if (it->second.spans.empty() && !holdsTail) {
                    it = f.pages.erase(it);
                    continue;
                }
                ++it;
            }
            if (f.existed && f.pages.empty() && f.length == f.originalLength && f.keptOnDisk == f.originalLength) continue;
            // What identifies the file, so that a later start changes only this very file.
            FileIdentity identity;
            if (f.existed)
                if (std::error_code error = identifyFile(f.fd, identity)) return failed(error, f.path);
            journalWriter_.beginFile(fs::path(key).lexically_relative(root_).string(), f.existed, identity,
                                     f.originalLength, f.length, f.keptOnDisk);
            journal::Fingerprint fingerprint;
            for (auto& [index, page] : f.pages) {
                const std::uint64_t start = index * kPage;
                if (start >= f.keptOnDisk || page.spans.empty()) continue;
                // Only the bytes that change are journalled: a counter moved in every record costs its
                // two bytes a record, not the whole file.
                const std::size_t kept = static_cast<std::size_t>(std::min(start + kPage, f.keptOnDisk) - start);
                for (const File::Span& span : page.orderSpans()) {
                    if (span.from >= kept) break;
                    const std::size_t size = std::min<std::size_t>(span.to, kept) - span.from;
                    journalWriter_.extent(start + span.from, ConstBytes(f.oldOf(page, span), size));
                    fingerprint.add(ConstBytes(f.newOf(page, span), size));
                }
            }
            if (f.keptOnDisk < f.originalLength) {
                std::vector<std::uint8_t> lostTail(static_cast<std::size_t>(f.originalLength - f.keptOnDisk));
                if (std::error_code error = f.readDisk(lostTail.data(), lostTail.size(), f.keptOnDisk)) return failed(error, f.path);
                journalWriter_.extent(f.keptOnDisk, lostTail);
            }
            if (f.length > f.keptOnDisk) {
                std::vector<std::uint8_t> newTail(static_cast<std::size_t>(f.length - f.keptOnDisk));
                save_.read(f.path, f.keptOnDisk, newTail);
                fingerprint.add(newTail);
            }
            journalWriter_.endFile(fingerprint.value());
            changing_.push_back(&f);
        }
        return save_.error_;
    }

    // A file read at the start of a long save may have been replaced or removed since: the save
    // would write into what is no longer there.
    std::error_code changedUnderneath() {
        for (const File* f : changing_) {
            struct stat open {}, now {};
            if (f->fd < 0 || ::fstat(f->fd, &open) != 0) continue;
            if (::stat(f->path.c_str(), &now) != 0) return failed(lastSystemError(), f->path);
            if (now.st_dev != open.st_dev || now.st_ino != open.st_ino)
                return failed(std::make_error_code(S_ISDIR(now.st_mode) ? std::errc::is_a_directory : std::errc::no_such_file_or_directory),
                              f->path);
        }
        return {};
    }

    // 1. The journal, flushed before any file changes (with its folder when it is new): its head
    // and body at the start, its completion mark as the last bytes of the file, one flush for all.
    // A journal that cannot be written stops the save with every file untouched; it is told as the
    // save of the first file.
    std::error_code writeJournal() {
        journalBytes_ = &journalWriter_.finish();
        completionMark_ = journalWriter_.completionMark();
        journalFile_.reset(openFile(journal_, O_WRONLY | O_NOFOLLOW | O_CLOEXEC));
        const bool made = !journalFile_.isOpen() && errno == ENOENT;
        if (made) {
            std::error_code ignored;
            makeFolders(root_, ignored);
            journalFile_.reset(openFile(journal_, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
        }
        std::error_code error = journalFile_.isOpen() ? std::error_code() : lastSystemError();
        struct stat st {};
        if (!error && ::fstat(journalFile_.get(), &st) != 0) error = lastSystemError();
        if (!error && !S_ISREG(st.st_mode)) error = std::make_error_code(std::errc::invalid_argument);
        // The file keeps the length of the longest journal written into it, within a bound.
        const std::uint64_t needed = journalBytes_->size() + completionMark_.size();
        std::uint64_t fileLength = std::max<std::uint64_t>(static_cast<std::uint64_t>(st.st_size), needed);
        if (!error) error = step(SaveStep::JournalWrite, journal_);
        if (!error && fileLength > needed + kJournalSlack) {
            error = resizeFile(journalFile_.get(), needed);
            fileLength = needed;
        }
        if (!error) error = writeAt(journalFile_.get(), journalBytes_->data(), journalBytes_->size(), 0);
        if (!error) error = writeAt(journalFile_.get(), completionMark_.data(), completionMark_.size(), fileLength - completionMark_.size());
        if (!error) error = step(SaveStep::JournalFlush, journal_);
        if (!error) error = flushFile(journalFile_.get());
        if (!error && made) error = flushFolderStep(root_);
        if (!error) return {};
        // Nothing was changed yet: the journal must not undo anything later.
        if (journalFile_.isOpen()) wipeJournalMark(journalFile_.get());
        return failed(error, changing_.front()->path);
    }

    // 2. The changes, each file flushed, then the folders of the files new to them: from here the
    // save is stored.
    std::error_code writeFiles() {
        std::set<fs::path> newEntries;
        for (File* f : changing_) {
            if (std::error_code error = writeFile(*f)) return failed(error, f->path);
            // A file new to its folder: the folders from its own up to the data root are flushed, the
            // ones a first save into a new election made among them.
            if (!f->existed || f->originalLength == 0)
                for (fs::path folder = f->path.parent_path(); folder.has_relative_path() && newEntries.insert(folder).second;
                     folder = folder.parent_path())
                    if (folder == root_) break;
        }
        for (const fs::path& folder : newEntries)
            if (std::error_code error = flushFolderStep(folder)) return failed(error, folder);
        return {};
    }

    // One file: its new length where it is shorter, the bytes that change, its length, one flush.
    // Changes that follow one another in the file go in one call, up to kRunBytes.
    std::error_code writeFile(File& f) {
        std::error_code error = step(SaveStep::FileWrite, f.path);
        if (!error && !f.writable) {
            const int fd = openFile(f.path, O_RDWR | O_CREAT | O_CLOEXEC, 0666);
            if (fd < 0) return lastSystemError();
            f.reopen(fd, true);
        }
        // The length on the disk as the writes go, so that only a length still wrong is set.
        std::uint64_t onDisk = f.existed ? f.originalLength : 0;
        if (!error && f.keptOnDisk < f.originalLength) {
            error = step(SaveStep::FileResize, f.path);
            if (!error) error = resizeFile(f.fd, f.keptOnDisk);
            onDisk = f.keptOnDisk;
        }
        GatheredWrite run;
        std::uint64_t runStart = 0;
        const auto writeRun = [&] {
            if (error || run.size() == 0) return;
            error = step(SaveStep::FileWrite, f.path);
            if (!error) error = run.writeAt(f.fd, runStart);
            // The disk starts on a long run while the next is copied; the flush below waits for all.
            if (!error && run.size() >= kRunBytes)
                ::sync_file_range(f.fd, static_cast<off_t>(runStart), static_cast<off_t>(run.size()), SYNC_FILE_RANGE_WRITE);
            onDisk = std::max(onDisk, runStart + run.size());
            run.clear();
        };
        if (!error)
            f.forEachWrite([&](std::uint64_t offset, const std::uint8_t* data, std::size_t size) {
                if (error) return;
                if (run.size() > 0 && (offset != runStart + run.size() || run.size() >= kRunBytes)) writeRun();
                if (run.size() == 0) runStart = offset;
                run.add(data, size);
            });
        writeRun();
        if (!error && onDisk != f.length) {
            error = step(SaveStep::FileResize, f.path);
            if (!error) error = resizeFile(f.fd, f.length);
        }
        if (!error) error = step(SaveStep::FileFlush, f.path);
        if (!error) error = flushFile(f.fd);
        return error;
    }

    // 3. The save is stored: every file holds its new content, flushed. The journal is wiped with
    // no flush of its own: should the wipe not reach the disk, the journal found at the next start
    // names files that already hold what it fingerprints, and is not played back.
    std::error_code wipeJournal() {
        if (std::error_code error = clearJournal(journalFile_.get(), journal_)) return undo(error);
        step(SaveStep::Stored, journal_);
        return {};
    }

    // A failure once the journal is flushed puts every file back at once, from the journal just
    // written; should that fail too, the journal stays for the next start. The failure told is the
    // first one.
    std::error_code undo(std::error_code error) {
        failed(error, journal_);
        std::vector<std::uint8_t> written = *journalBytes_;
        written.insert(written.end(), completionMark_.begin(), completionMark_.end());
        const journal::Inspection inspection = journal::inspect(written);
        if (undoJournalledSave(root_, inspection.entries).empty()) clearJournal(journalFile_.get(), journal_);
        return save_.error_;
    }

    StagedSave& save_;
    fs::path root_;
    fs::path journal_;
    journal::Writer journalWriter_;
    std::vector<File*> changing_;
    const std::vector<std::uint8_t>* journalBytes_ = nullptr;
    std::vector<std::uint8_t> completionMark_;
    OpenFile journalFile_{-1};
};

std::error_code StagedSave::store() {
    if (error_) return error_;
    // Data opened read-only is never written: the save fails naming the first file it holds.
    if (dataReadOnly() && !files_.empty()) {
        fail(readOnlyRefusal(), files_.begin()->second->path);
        return error_;
    }
    return SaveCommit(*this).run();
}

// ---- the transaction ----

SaveTransaction::SaveTransaction() {
    if (currentSave) {
        outer_ = currentSave;
        return;
    }
    staged_ = std::make_unique<StagedSave>();
    currentSave = this;
}

SaveTransaction::~SaveTransaction() {
    if (outer_) {
        if (!finished_ && outer_->staged_)
            outer_->staged_->fail(std::make_error_code(std::errc::operation_canceled), {});
        return;
    }
    if (currentSave == this) currentSave = nullptr;
}

std::error_code SaveTransaction::commit() {
    if (outer_) {
        finished_ = true;
        return outer_->staged_->error();
    }
    if (finished_) return std::make_error_code(std::errc::operation_not_permitted);
    finished_ = true;
    // Reads during the store go to the disk, not to what is being stored.
    currentSave = nullptr;
    return staged_->store();
}

const fs::path& SaveTransaction::failedFile() const {
    return outer_ ? outer_->failedFile() : staged_->failedFile();
}

fs::path saveJournalPath() { return dataRoot() / journal::kFileName; }

bool saveJournalPending() { return journalMarked(saveJournalPath()); }

}  // namespace core
