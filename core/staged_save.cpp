#include "core/staged_file.h"

#include "core/byte_copy.h"
#include "core/disk_gate.h"
#include "core/file_io.h"
#include "core/paths.h"
#include "core/spare_save_memory.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <span>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace fs = std::filesystem;

namespace core {
namespace {

std::string keyOf(const fs::path& file) { return file.lexically_normal().string(); }

// As many as one save streams: an employee deletion streams six files, each with its journal and
// new bytes, and five of them with the room of the stretches the commit makes ahead.
constexpr std::size_t kMostSpareBuffers = 24;

std::vector<LargeBuffer>& spareBuffers() {
    thread_local std::vector<LargeBuffer> spares;
    return spares;
}

thread_local std::uint64_t buffersKept = 0;

// Files from this long are compared and journalled on a thread of their own.
constexpr std::uint64_t kWorkedApartFrom = std::uint64_t{1} << 20;

}  // namespace

LargeBuffer spareBuffer(std::size_t capacity) {
    std::vector<LargeBuffer>& spares = spareBuffers();
    // The smallest that holds as much, or else the largest, which grows.
    auto holds = spares.end(), largest = spares.end();
    for (auto it = spares.begin(); it != spares.end(); ++it) {
        if (it->capacity() >= capacity && (holds == spares.end() || it->capacity() < holds->capacity())) holds = it;
        if (largest == spares.end() || it->capacity() > largest->capacity()) largest = it;
    }
    const auto best = holds != spares.end() ? holds : largest;
    LargeBuffer buffer;
    if (best != spares.end()) {
        buffer = std::move(*best);
        spares.erase(best);
    }
    buffer.reserve(capacity);
    return buffer;
}

void keepSpareBuffer(LargeBuffer&& buffer) {
    if (buffer.capacity() == 0) return;
    buffer.clear();
    std::vector<LargeBuffer>& spares = spareBuffers();
    spares.push_back(std::move(buffer));
    ++buffersKept;
    if (spares.size() > kMostSpareBuffers)
        spares.erase(std::min_element(spares.begin(), spares.end(),
                                      [](const LargeBuffer& a, const LargeBuffer& b) { return a.capacity() < b.capacity(); }));
}

std::uint64_t spareSaveMemoryKept() { return buffersKept; }

std::size_t spareSaveMemoryHeld() {
    std::size_t held = 0;
    for (const LargeBuffer& buffer : spareBuffers()) held += buffer.capacity();
    return held;
}

void releaseSpareSaveMemory() { std::vector<LargeBuffer>().swap(spareBuffers()); }

StagedSave::StagedSave() = default;
StagedSave::~StagedSave() = default;

void StagedSave::fail(std::error_code error, const fs::path& file) {
    if (error_) return;
    error_ = error;
    failedFile_ = file;
}

const StagedSave::File* StagedSave::find(const fs::path& file) const {
    // A path as given is normalised and looked up once: the files of a save stay while it lasts.
    for (const Found& recent : recentlyFound_)
        if (recent.file && recent.asked == file.native()) return recent.file;
    const auto found = files_.find(keyOf(file));
    if (found == files_.end()) return nullptr;
    Found& recent = recentlyFound_[nextFound_++ % recentlyFound_.size()];
    recent = {file.native(), found->second.get()};
    return recent.file;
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

bool StagedSave::refusedAsStreamed(const File* staged, const fs::path& file) {
    if (!staged || !staged->stream) return false;
    fail(std::make_error_code(std::errc::operation_not_permitted), file);
    return true;
}

std::error_code StagedSave::write(const fs::path& file, std::uint64_t offset, ConstBytes bytes) {
    if (error_) return error_;
    File* staged = fileFor(file);
    if (!staged || refusedAsStreamed(staged, file)) return error_;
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
    if (!staged || refusedAsStreamed(staged, file)) return error_;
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
    if (!staged || refusedAsStreamed(staged, file)) return error_;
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
    if (!staged || refusedAsStreamed(staged, file)) return error_;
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
    if (!staged || refusedAsStreamed(staged, file)) return error_;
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
    if (!staged || refusedAsStreamed(staged, file) || staged->length == 0) return {};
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
    if (!staged || refusedAsStreamed(staged, file)) return error_;
    const std::uint64_t held = staged->keptOnDisk;
    const bool asRead = staged->existed && held > 0 && held == staged->originalLength && staged->length == held &&
                        std::all_of(staged->pages.begin(), staged->pages.end(),
                                    [](const auto& page) { return page.second.spans.empty(); }) &&
                        view(file, 0, static_cast<std::size_t>(held)).size() == held;
    // A file that holds nothing yet takes the buffer whole, with no copy into pages of its own.
    const bool empty = held == 0 && staged->length == 0 && staged->pages.empty();
    if (!asRead && !empty) return replace(file, ConstBytes(content));
    // Padded to whole pages, as every page is (zeros past the end).
    const std::uint64_t length = content.size();
    content.resize(static_cast<std::size_t>((length + kPage - 1) / kPage * kPage));
    std::uint8_t* bytes = staged->contents.emplace_back(std::move(content)).data();
    // A page's spans are gathered here first, so that each page keeps them in one block of their
    // own size: grown span by span they would leave thousands of blocks behind in fresh memory.
    std::vector<File::Span> gathered;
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
            gathered.clear();
            forEachDifference(page.bytes, now, compared, [&](std::size_t from, std::size_t to) {
                gathered.push_back({static_cast<std::uint16_t>(from), static_cast<std::uint16_t>(to), File::kInBefore});
            });
            page.spans.assign(gathered.begin(), gathered.end());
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
    if (refusedAsStreamed(staged, file) || !staged || offset >= staged->length) return {};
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
    if (refusedAsStreamed(staged, file) || !staged || offset >= staged->length) {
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

std::optional<std::uint64_t> StagedSave::beginStream(const fs::path& file) {
    if (error_) return std::nullopt;
    File* staged = fileFor(file);
    if (!staged || staged->stream || !staged->existed || staged->originalLength == 0 || !staged->pages.empty() ||
        staged->length != staged->originalLength || staged->keptOnDisk != staged->originalLength)
        return std::nullopt;
    staged->forgetPages();
    staged->stream = std::make_unique<File::Stream>();
    // Room for what can differ, taken only as it is used (see large_buffer.h): a change of every
    // byte journals each with little more than itself. The new content is as long as the file at
    // most where it is compared with it, and never moves: a long file's thread reads it there.
    const auto length = static_cast<std::size_t>(staged->originalLength);
    staged->stream->journalled = spareBuffer(2 * length + kPage);
    staged->stream->content = spareBuffer(length);
    staged->stream->content.resize(length);
    if (length >= kWorkedApartFrom) {
        try {
            staged->stream->worker = std::make_unique<StreamWorker>(
                [file = staged, old = std::vector<std::uint8_t>()](const std::vector<std::uint8_t>& held, std::uint64_t at,
                                                                   std::size_t size) mutable {
                    return workPiece(*file, held, at, size, old);
                });
        } catch (const std::system_error&) {
            // No thread to be had: the save's own thread works the pieces through.
        }
    }
    return staged->originalLength;
}

StagedSave::File* StagedSave::openStream(const fs::path& file) {
    File* staged = const_cast<File*>(find(file));
    if (staged && staged->stream && !staged->stream->ended) return staged;
    fail(std::make_error_code(std::errc::invalid_argument), file);
    return nullptr;
}

// A piece of `size` bytes of a stream's new content at `at`, inside what the file held and put in
// the stream's content: what differs from the bytes the file holds there (`held` where the caller
// has them, else read into `old`) is journalled, fingerprinted and noted for the writes.
std::error_code StagedSave::workPiece(File& file, ConstBytes held, std::uint64_t at, std::size_t size,
                                     std::vector<std::uint8_t>& old) {
    File::Stream& stream = *file.stream;
    const std::uint8_t* now = stream.content.data() + at;
    const std::uint8_t* before = held.data();
    if (held.size() < size) {
        if (old.size() < size) old.resize(size);
        before = old.data();
        if (std::error_code error = file.readDisk(old.data(), size, at)) return error;
    }
    // Found first, then journalled, fingerprinted and noted each in one go: a piece of a file that
    // moves by a record differs in thousands of small stretches.
    if (stream.differing.size() < mostDifferingStretches(size)) stream.differing.resize(mostDifferingStretches(size));
    const std::span differing(stream.differing.data(), differingStretches(before, now, size, stream.differing.data()));
    stream.extents.extentsOf(at, before, differing);
    stream.fingerprint.addEach(now, differing);
    for (const auto& [from, to] : differing) stream.runs.note(at + from, to - from);
    return {};
}

std::error_code StagedSave::streamPiece(const fs::path& file, std::vector<std::uint8_t>& piece, ConstBytes held) {
    if (File* staged = error_ ? nullptr : openStream(file)) {
        File::Stream& stream = *staged->stream;
        const std::uint64_t at = stream.given;
        stream.given += piece.size();
        // What lies inside the file's old end is compared with it; what lies past it is kept whole.
        const std::size_t compared =
            at < staged->originalLength ? static_cast<std::size_t>(std::min<std::uint64_t>(piece.size(), staged->originalLength - at)) : 0;
        stream.tail.insert(stream.tail.end(), piece.begin() + static_cast<std::ptrdiff_t>(compared), piece.end());
        if (compared > 0) {
            std::memcpy(stream.content.data() + at, piece.data(), compared);
            held = held.size() >= compared ? held.first(compared) : ConstBytes();
            if (stream.worker)
                stream.worker->hand(held, at, compared);
            else if (std::error_code error = workPiece(*staged, held, at, compared, buffer_))
                fail(error, file);
        }
    }
    piece.clear();
    return error_;
}

std::error_code StagedSave::endStream(const fs::path& file) {
    if (error_) return error_;
    File* staged = openStream(file);
    if (!staged) return error_;
    File::Stream& stream = *staged->stream;
    if (stream.worker) {
        const std::error_code error = stream.worker->finish();
        stream.worker.reset();
        if (error) {
            fail(error, file);
            return error_;
        }
    }
    stream.extents.flush();
    stream.ended = true;
    staged->length = stream.given;
    staged->keptOnDisk = std::min(staged->originalLength, stream.given);
    return {};
}

std::size_t StagedSave::readOriginal(const fs::path& file, std::uint64_t offset, Bytes out) {
    const File* staged = find(file);
    if (!staged || !staged->stream) {
        fail(std::make_error_code(std::errc::invalid_argument), file);
        std::memset(out.data(), 0, out.size());
        return 0;
    }
    if (std::error_code error = staged->readDisk(out.data(), out.size(), offset)) fail(error, file);
    return offset < staged->originalLength ? static_cast<std::size_t>(std::min<std::uint64_t>(out.size(), staged->originalLength - offset)) : 0;
}

}  // namespace core
