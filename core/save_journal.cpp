#include "core/save_journal.h"

#include "core/paths.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <deque>
#include <climits>
#include <fcntl.h>
#include <optional>
#include <set>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace core {
namespace {

// Staged changes are kept by pages of the file: a page is journalled and written whole.
constexpr std::uint64_t kPage = 4096;
constexpr std::uint64_t kPagesReadAhead = 64;
constexpr std::size_t kRunBytes = 1 << 20;
constexpr char kJournalName[] = ".journal";
constexpr std::uint8_t kMagic[8] = {'B', 'O', 'R', 'V', 'J', 'R', 'N', '1'};

SaveTransaction* currentSave = nullptr;
SaveFaultHook faultHook = nullptr;

std::error_code lastError() { return {errno, std::generic_category()}; }

std::error_code step(SaveStep what, const fs::path& file) {
    return faultHook ? faultHook(what, file) : std::error_code();
}

std::string keyOf(const fs::path& file) { return file.lexically_normal().string(); }

std::error_code readAt(int fd, std::uint8_t* data, std::size_t size, std::uint64_t offset, std::size_t& got) {
    got = 0;
    while (got < size) {
        const ssize_t r = ::pread(fd, data + got, size - got, static_cast<off_t>(offset + got));
        if (r < 0 && errno == EINTR) continue;
        if (r < 0) return lastError();
        if (r == 0) break;
        got += static_cast<std::size_t>(r);
    }
    return {};
}

std::error_code writeAt(int fd, const std::uint8_t* data, std::size_t size, std::uint64_t offset) {
    std::size_t put = 0;
    while (put < size) {
        const ssize_t w = ::pwrite(fd, data + put, size - put, static_cast<off_t>(offset + put));
        if (w < 0 && errno == EINTR) continue;
        if (w < 0) return lastError();
        if (w == 0) return std::make_error_code(std::errc::io_error);
        put += static_cast<std::size_t>(w);
    }
    return {};
}

std::error_code flushFolder(const fs::path& folder) {
    if (std::error_code error = step(SaveStep::FolderFlush, folder)) return error;
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return lastError();
    std::error_code error;
    if (::fsync(fd) != 0 && errno != EINVAL) error = lastError();
    ::close(fd);
    return error;
}

// The journal's own content: what undoes one save.
struct JournalExtent {
    std::uint64_t offset = 0;
    std::vector<std::uint8_t> bytes;
};
struct JournalEntry {
    std::string relativePath;  // below the data root
    bool existed = false;
    std::uint64_t originalLength = 0;
    std::vector<JournalExtent> extents;
};

// Tells a journal written whole from one cut short or mixed with older bytes; eight bytes a step.
std::uint64_t checksum(const std::uint8_t* data, std::size_t size) {
    std::uint64_t hash = 1469598103934665603ULL ^ size;
    std::size_t i = 0;
    for (; i + 8 <= size; i += 8) {
        std::uint64_t word;
        std::memcpy(&word, data + i, 8);
        hash = (hash ^ word) * 0x9E3779B97F4A7C15ULL;
        hash ^= hash >> 29;
    }
    for (; i < size; ++i) hash = (hash ^ data[i]) * 1099511628211ULL;
    return hash;
}

// Calls `range(from, to)` for each run of bytes where `now` differs from `before`, runs closer than
// an extent's own header merged into one.
template <typename Range>
void forEachChangedRange(const std::uint8_t* before, const std::uint8_t* now, std::size_t size, Range&& range) {
    constexpr std::size_t kMergeGap = 16;
    std::size_t open = 0, end = 0;
    bool inRun = false;
    const auto changed = [&](std::size_t at) {
        if (inRun && at - end <= kMergeGap) {
            end = at + 1;
            return;
        }
        if (inRun) range(open, end);
        open = at;
        end = at + 1;
        inRun = true;
    };
    std::size_t i = 0;
    for (; i + 8 <= size; i += 8) {
        std::uint64_t a, b;
        std::memcpy(&a, before + i, 8);
        std::memcpy(&b, now + i, 8);
        // Each differing byte of the word, lowest address first (the words are read little-endian).
        std::uint64_t differ = a ^ b;
        while (differ != 0) {
            const std::size_t byte = static_cast<std::size_t>(__builtin_ctzll(differ)) / 8;
            changed(i + byte);
            differ &= ~(std::uint64_t{0xFF} << (8 * byte));
        }
    }
    for (; i < size; ++i)
        if (before[i] != now[i]) changed(i);
    if (inRun) range(open, end);
}

// Bytes written from many places at once, in order (pieces of the journal, runs of pages).
class Gather {
public:
    void add(const std::uint8_t* data, std::size_t size) {
        if (size > 0) parts_.push_back({const_cast<std::uint8_t*>(data), size});
        bytes_ += size;
    }
    std::uint64_t size() const { return bytes_; }
    void clear() {
        parts_.clear();
        bytes_ = 0;
    }

    std::error_code writeAt(int fd, std::uint64_t offset) {
        std::size_t first = 0;
        while (first < parts_.size()) {
            const int count = static_cast<int>(std::min<std::size_t>(parts_.size() - first, IOV_MAX));
            const ssize_t w = ::pwritev(fd, &parts_[first], count, static_cast<off_t>(offset));
            if (w < 0 && errno == EINTR) continue;
            if (w < 0) return lastError();
            if (w == 0) return std::make_error_code(std::errc::io_error);
            offset += static_cast<std::uint64_t>(w);
            for (std::size_t done = static_cast<std::size_t>(w); done > 0;) {
                iovec& part = parts_[first];
                const std::size_t taken = std::min(done, part.iov_len);
                part.iov_base = static_cast<std::uint8_t*>(part.iov_base) + taken;
                part.iov_len -= taken;
                done -= taken;
                if (part.iov_len == 0) ++first;
            }
            while (first < parts_.size() && parts_[first].iov_len == 0) ++first;
        }
        return {};
    }

private:
    std::vector<iovec> parts_;
    std::uint64_t bytes_ = 0;
};

void putU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
void putU64(std::vector<std::uint8_t>& out, std::uint64_t v) {
    for (int i = 0; i < 8; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

// Reads a journal back; nothing when it was not wholly written (or is not one of ours).
class JournalReader {
public:
    explicit JournalReader(const std::vector<std::uint8_t>& bytes) : bytes_(bytes) {}

    std::optional<std::vector<JournalEntry>> entries() {
        if (bytes_.size() < sizeof kMagic + 4 + 8) return std::nullopt;
        if (!std::equal(std::begin(kMagic), std::end(kMagic), bytes_.begin())) return std::nullopt;
        const std::size_t body = bytes_.size() - 8;
        std::uint64_t stored = 0;
        for (int i = 0; i < 8; ++i) stored |= std::uint64_t{bytes_[body + i]} << (8 * i);
        if (stored != checksum(bytes_.data(), body)) return std::nullopt;
        end_ = body;
        at_ = sizeof kMagic;
        std::vector<JournalEntry> entries;
        std::uint32_t count = 0;
        if (!u32(count)) return std::nullopt;
        for (std::uint32_t i = 0; i < count; ++i) {
            JournalEntry entry;
            std::uint32_t pathLength = 0, extents = 0;
            std::uint8_t existed = 0;
            if (!u32(pathLength) || !take(pathLength)) return std::nullopt;
            entry.relativePath.assign(bytes_.begin() + static_cast<std::ptrdiff_t>(at_ - pathLength),
                                      bytes_.begin() + static_cast<std::ptrdiff_t>(at_));
            if (!take(1)) return std::nullopt;
            existed = bytes_[at_ - 1];
            entry.existed = existed != 0;
            if (!u64(entry.originalLength) || !u32(extents)) return std::nullopt;
            for (std::uint32_t e = 0; e < extents; ++e) {
                JournalExtent extent;
                std::uint64_t size = 0;
                if (!u64(extent.offset) || !u64(size) || size > end_ - at_ || !take(static_cast<std::size_t>(size)))
                    return std::nullopt;
                extent.bytes.assign(bytes_.begin() + static_cast<std::ptrdiff_t>(at_ - size),
                                    bytes_.begin() + static_cast<std::ptrdiff_t>(at_));
                entry.extents.push_back(std::move(extent));
            }
            entries.push_back(std::move(entry));
        }
        if (at_ != end_) return std::nullopt;
        return entries;
    }

private:
    bool take(std::size_t n) {
        if (n > end_ - at_) return false;
        at_ += n;
        return true;
    }
    bool u32(std::uint32_t& v) {
        if (!take(4)) return false;
        v = 0;
        for (int i = 0; i < 4; ++i) v |= std::uint32_t{bytes_[at_ - 4 + i]} << (8 * i);
        return true;
    }
    bool u64(std::uint64_t& v) {
        if (!take(8)) return false;
        v = 0;
        for (int i = 0; i < 8; ++i) v |= std::uint64_t{bytes_[at_ - 8 + i]} << (8 * i);
        return true;
    }

    const std::vector<std::uint8_t>& bytes_;
    std::size_t at_ = 0;
    std::size_t end_ = 0;
};

// A file the journal names: only a plain path below the data root, never one that climbs out.
std::optional<fs::path> journalledFile(const fs::path& root, const std::string& relative) {
    const fs::path path(relative);
    if (relative.empty() || path.is_absolute()) return std::nullopt;
    for (const fs::path& part : path)
        if (part == ".." || part == ".") return std::nullopt;
    return root / path;
}

// Puts every file the journal names back as it was before its save; the journal itself stays.
std::error_code playBack(const fs::path& root, const std::vector<JournalEntry>& entries, fs::path& failedFile) {
    std::set<fs::path> folders;
    for (const JournalEntry& entry : entries) {
        const std::optional<fs::path> file = journalledFile(root, entry.relativePath);
        if (!file) continue;
        folders.insert(file->parent_path());
        if (!entry.existed) {
            if (::unlink(file->c_str()) != 0 && errno != ENOENT) {
                failedFile = *file;
                return lastError();
            }
            continue;
        }
        const int fd = ::open(file->c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
        std::error_code error = fd < 0 ? lastError() : std::error_code();
        for (const JournalExtent& extent : entry.extents)
            if (!error) error = writeAt(fd, extent.bytes.data(), extent.bytes.size(), extent.offset);
        if (!error && ::ftruncate(fd, static_cast<off_t>(entry.originalLength)) != 0) error = lastError();
        if (!error && ::fdatasync(fd) != 0) error = lastError();
        if (fd >= 0) ::close(fd);
        if (error) {
            failedFile = *file;
            return error;
        }
    }
    for (const fs::path& folder : folders) flushFolder(folder);
    return {};
}

// The journal file stays once made, so that a save flushes no folder: emptied, it undoes nothing.
std::error_code removeJournal(const fs::path& journal) {
    if (std::error_code error = step(SaveStep::JournalRemove, journal)) return error;
    const int fd = ::open(journal.c_str(), O_WRONLY | O_CLOEXEC);
    if (fd < 0) return errno == ENOENT ? std::error_code() : lastError();
    std::error_code error;
    if (::ftruncate(fd, 0) != 0 || ::fdatasync(fd) != 0) error = lastError();
    ::close(fd);
    return error;
}

bool readWholeFile(const fs::path& file, std::vector<std::uint8_t>& content) {
    content.clear();
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat st {};
    bool ok = ::fstat(fd, &st) == 0;
    if (ok) {
        content.resize(static_cast<std::size_t>(st.st_size));
        std::size_t got = 0;
        ok = !readAt(fd, content.data(), content.size(), 0, got);
        content.resize(got);
    }
    ::close(fd);
    return ok;
}

}  // namespace

// ---- staged changes of one file ----

struct StagedSave::File {
    struct Page {
        const std::uint8_t* original;       // kPage bytes as on disk before the save (zeros past its end)
        std::vector<std::uint8_t> current;  // as staged
        bool changed = false;               // written with other bytes than it held
    };

    fs::path path;
    int fd = -1;  // for reading what is not staged; -1 for a file that did not exist
    bool existed = false;
    std::uint64_t originalLength = 0;
    // Bytes of the disk that still belong to the staged content: below every shorter length staged.
    std::uint64_t keptOnDisk = 0;
    std::uint64_t length = 0;
    std::map<std::uint64_t, Page> pages;

    ~File() {
        if (fd >= 0) ::close(fd);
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
            const std::uint8_t* original = block + i * kPage;
            Page fresh{original, std::vector<std::uint8_t>(original, original + kPage)};
            const std::uint64_t start = (index + i) * kPage;
            if (keptOnDisk < start + kPage) {
                const std::uint64_t from = keptOnDisk > start ? keptOnDisk - start : 0;
                std::fill(fresh.current.begin() + static_cast<std::ptrdiff_t>(from), fresh.current.end(), 0);
                fresh.changed = fresh.changed || from < kPage;
            }
            pages.emplace(index + i, std::move(fresh));
        }
        return remember(index, &pages.find(index)->second);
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
    std::deque<std::unique_ptr<std::uint8_t[]>> blocks;  // the old content the pages were read from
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
        staged->fd = ::open(key.c_str(), O_RDONLY | O_CLOEXEC);
        if (staged->fd < 0) {
            fail(lastError(), file);
            return nullptr;
        }
    } else if (errno != ENOENT) {
        fail(lastError(), file);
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
    std::size_t done = 0;
    while (done < bytes.size()) {
        const std::uint64_t at = offset + done;
        std::error_code error;
        File::Page* page = staged->page(at / kPage, error);
        if (!page) {
            fail(error, file);
            return error_;
        }
        const std::size_t within = static_cast<std::size_t>(at % kPage);
        const std::size_t count = std::min<std::size_t>(bytes.size() - done, kPage - within);
        if (std::memcmp(page->current.data() + within, bytes.data() + done, count) != 0) {
            std::memcpy(page->current.data() + within, bytes.data() + done, count);
            page->changed = true;
        }
        done += count;
    }
    staged->length = std::max(staged->length, offset + bytes.size());
    return {};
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
                std::fill(it->second.current.begin() + static_cast<std::ptrdiff_t>(length - start), it->second.current.end(), 0);
                it->second.changed = true;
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
    // Only the pages that differ are staged, so rewriting a file whole journals what changed.
    std::vector<std::uint8_t> now(kPage);
    for (std::uint64_t start = 0; start < content.size(); start += kPage) {
        const std::size_t count = static_cast<std::size_t>(std::min<std::uint64_t>(kPage, content.size() - start));
        read(file, start, Bytes(now.data(), count));
        if (std::memcmp(now.data(), content.data() + start, count) != 0)
            if (std::error_code error = write(file, start, content.subspan(static_cast<std::size_t>(start), count))) return error;
    }
    return resize(file, content.size());
}

bool StagedSave::touches(const fs::path& file) const { return find(file) != nullptr; }

std::uint64_t StagedSave::length(const fs::path& file) const {
    const File* staged = find(file);
    return staged ? staged->length : 0;
}

std::size_t StagedSave::read(const fs::path& file, std::uint64_t offset, Bytes out) {
    std::memset(out.data(), 0, out.size());
    const File* staged = find(file);
    if (!staged || offset >= staged->length) return 0;
    const std::size_t inside = static_cast<std::size_t>(std::min<std::uint64_t>(out.size(), staged->length - offset));
    std::size_t done = 0;
    while (done < inside) {
        const std::uint64_t at = offset + done;
        const std::uint64_t index = at / kPage;
        const std::size_t within = static_cast<std::size_t>(at % kPage);
        const std::size_t count = std::min<std::size_t>(inside - done, kPage - within);
        const auto page = staged->pages.lower_bound(index);
        if (page != staged->pages.end() && page->first == index) {
            std::memcpy(out.data() + done, page->second.current.data() + within, count);
            done += count;
            continue;
        }
        // Up to the next staged page the bytes are the disk's: read in one go.
        const std::uint64_t runEnd = page == staged->pages.end() ? offset + inside : page->first * kPage;
        const std::size_t run = static_cast<std::size_t>(std::min<std::uint64_t>(offset + inside, runEnd) - at);
        if (at < staged->keptOnDisk) {
            const std::size_t fromDisk = static_cast<std::size_t>(std::min<std::uint64_t>(run, staged->keptOnDisk - at));
            if (std::error_code error = staged->readDisk(out.data() + done, fromDisk, at)) fail(error, file);
        }
        done += run;
    }
    return inside;
}

std::error_code StagedSave::store() {
    if (error_) return error_;
    const fs::path root = dataRoot().lexically_normal();

    // The journal: what each file loses, the pages that change and whatever lay past the bytes
    // kept on disk, gathered straight from the pages' old content.
    struct Loss {
        std::vector<std::uint8_t> header;  // path, existed, old length, count of extents
        std::vector<std::uint8_t> heads;   // offset and size of each extent, 16 bytes each
        std::vector<ConstBytes> extents;
        std::vector<std::uint8_t> lostTail;
    };
    std::deque<Loss> losses;  // a deque never moves what the gathered parts point into
    std::vector<File*> changing;
    for (auto& [key, staged] : files_) {
        File& f = *staged;
        f.forgetPages();
        for (auto it = f.pages.begin(); it != f.pages.end();) {
            const bool beyondOriginal = it->first * kPage >= f.originalLength;
            if (!it->second.changed && !beyondOriginal && it->first * kPage + kPage <= f.keptOnDisk) {
                it = f.pages.erase(it);
                continue;
            }
            ++it;
        }
        if (f.existed && f.pages.empty() && f.length == f.originalLength && f.keptOnDisk == f.originalLength) continue;
        Loss& loss = losses.emplace_back();
        const auto extent = [&](std::uint64_t offset, ConstBytes bytes) {
            putU64(loss.heads, offset);
            putU64(loss.heads, bytes.size());
            loss.extents.push_back(bytes);
        };
        for (const auto& [index, page] : f.pages) {
            const std::uint64_t start = index * kPage;
            if (start >= f.keptOnDisk) continue;
            // Only the bytes that change are journalled: a counter moved in every record costs its
            // two bytes a record, not the whole file.
            const std::size_t kept = static_cast<std::size_t>(std::min(start + kPage, f.keptOnDisk) - start);
            forEachChangedRange(page.original, page.current.data(), kept, [&](std::size_t from, std::size_t to) {
                extent(start + from, ConstBytes(page.original + from, to - from));
            });
        }
        if (f.keptOnDisk < f.originalLength) {
            loss.lostTail.resize(static_cast<std::size_t>(f.originalLength - f.keptOnDisk));
            if (std::error_code error = f.readDisk(loss.lostTail.data(), loss.lostTail.size(), f.keptOnDisk)) {
                fail(error, f.path);
                return error_;
            }
            extent(f.keptOnDisk, ConstBytes(loss.lostTail));
        }
        const std::string relative = fs::path(key).lexically_relative(root).string();
        putU32(loss.header, static_cast<std::uint32_t>(relative.size()));
        loss.header.insert(loss.header.end(), relative.begin(), relative.end());
        loss.header.push_back(f.existed ? 1 : 0);
        putU64(loss.header, f.originalLength);
        putU32(loss.header, static_cast<std::uint32_t>(loss.extents.size()));
        changing.push_back(&f);
    }
    if (changing.empty()) return {};

    // One buffer: the pieces are many and mostly small (a few changed bytes a record).
    std::size_t journalSize = sizeof kMagic + 4 + 8;
    for (const Loss& loss : losses) {
        journalSize += loss.header.size() + loss.heads.size();
        for (const ConstBytes& bytes : loss.extents) journalSize += bytes.size();
    }
    std::vector<std::uint8_t> journalBytes;
    journalBytes.reserve(journalSize);
    journalBytes.insert(journalBytes.end(), std::begin(kMagic), std::end(kMagic));
    putU32(journalBytes, static_cast<std::uint32_t>(losses.size()));
    for (const Loss& loss : losses) {
        journalBytes.insert(journalBytes.end(), loss.header.begin(), loss.header.end());
        for (std::size_t e = 0; e < loss.extents.size(); ++e) {
            journalBytes.insert(journalBytes.end(), loss.heads.begin() + 16 * static_cast<std::ptrdiff_t>(e),
                                loss.heads.begin() + 16 * static_cast<std::ptrdiff_t>(e + 1));
            journalBytes.insert(journalBytes.end(), loss.extents[e].begin(), loss.extents[e].end());
        }
    }
    putU64(journalBytes, checksum(journalBytes.data(), journalBytes.size()));

    // 1. The journal, flushed before any file changes (with its folder when it is new). A journal
    // that cannot be written stops the save with every file untouched; it is told as the save of
    // the first file.
    const fs::path journal = root / kJournalName;
    {
        std::error_code error;
        fs::create_directories(root, error);
        error.clear();
        struct stat st {};
        const bool made = ::stat(journal.c_str(), &st) != 0;
        const int fd = ::open(journal.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
        if (fd < 0) error = lastError();
        if (!error) error = step(SaveStep::JournalWrite, journal);
        if (!error) error = writeAt(fd, journalBytes.data(), journalBytes.size(), 0);
        if (!error && ::ftruncate(fd, static_cast<off_t>(journalBytes.size())) != 0) error = lastError();
        if (!error) error = step(SaveStep::JournalFlush, journal);
        if (!error && ::fdatasync(fd) != 0) error = lastError();
        if (fd >= 0) ::close(fd);
        if (!error && made) error = flushFolder(root);
        if (error) {
            // Nothing was changed yet: the journal must not undo anything later.
            ::truncate(journal.c_str(), 0);
            fail(error, changing.front()->path);
            return error_;
        }
    }
    // A failure from here on puts every file back at once, from the journal just written.
    const auto undo = [&](std::error_code error, const fs::path& file) {
        fail(error, file);
        std::vector<std::uint8_t> written;
        fs::path ignored;
        if (readWholeFile(journal, written))
            if (const auto entries = JournalReader(written).entries(); entries && !playBack(root, *entries, ignored))
                removeJournal(journal);
        return error_;
    };

    // 2. The changes, each file flushed; runs of pages one after another written in one go.
    std::set<fs::path> newEntries;
    Gather run;
    for (File* f : changing) {
        std::error_code error = step(SaveStep::FileWrite, f->path);
        const int fd = error ? -1 : ::open(f->path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
        if (!error && fd < 0) error = lastError();
        if (!error && f->keptOnDisk < f->originalLength) {
            error = step(SaveStep::FileResize, f->path);
            if (!error && ::ftruncate(fd, static_cast<off_t>(f->keptOnDisk)) != 0) error = lastError();
        }
        for (auto it = f->pages.begin(); !error && it != f->pages.end() && it->first * kPage < f->length;) {
            const std::uint64_t start = it->first * kPage;
            run.clear();
            for (std::uint64_t next = it->first;
                 it != f->pages.end() && it->first == next && next * kPage < f->length && run.size() < kRunBytes; ++it, ++next)
                run.add(it->second.current.data(), static_cast<std::size_t>(std::min<std::uint64_t>(kPage, f->length - next * kPage)));
            error = step(SaveStep::FileWrite, f->path);
            if (!error) error = run.writeAt(fd, start);
        }
        if (!error) {
            struct stat st {};
            if (::fstat(fd, &st) != 0) error = lastError();
            else if (static_cast<std::uint64_t>(st.st_size) != f->length) {
                error = step(SaveStep::FileResize, f->path);
                if (!error && ::ftruncate(fd, static_cast<off_t>(f->length)) != 0) error = lastError();
            }
        }
        if (!error) error = step(SaveStep::FileFlush, f->path);
        if (!error && ::fdatasync(fd) != 0) error = lastError();
        if (fd >= 0) ::close(fd);
        if (!f->existed || f->originalLength == 0) newEntries.insert(f->path.parent_path());
        if (error) return undo(error, f->path);
    }
    for (const fs::path& folder : newEntries)
        if (std::error_code error = flushFolder(folder)) return undo(error, folder);

    // 3. The journal is emptied: from here the save is stored.
    if (std::error_code error = removeJournal(journal)) return undo(error, journal);
    step(SaveStep::Stored, journal);
    return {};
}

// ---- the transaction ----

SaveTransaction::SaveTransaction() {
    if (currentSave) {
        outer_ = currentSave;
        return;
    }
    staged_ = std::make_unique<StagedSave>();
    if (std::error_code error = recoverInterruptedSave(true)) staged_->fail(error, saveJournalPath());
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

fs::path saveJournalPath() { return dataRoot() / kJournalName; }

bool saveJournalPending() {
    struct stat st {};
    return ::stat(saveJournalPath().c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0;
}

std::error_code recoverInterruptedSave(bool always) {
    static std::string recoveredRoot;
    const fs::path root = dataRoot().lexically_normal();
    if (!always && recoveredRoot == root.string()) return {};
    const fs::path journal = root / kJournalName;
    struct stat st {};
    // An empty journal undoes nothing; a folder standing at its name is no journal, and the next
    // save fails to write its own.
    if (::stat(journal.c_str(), &st) != 0 || S_ISDIR(st.st_mode) || st.st_size == 0) {
        recoveredRoot = root.string();
        return {};
    }
    std::vector<std::uint8_t> bytes;
    if (!readWholeFile(journal, bytes)) return lastError();
    JournalReader reader(bytes);
    if (const std::optional<std::vector<JournalEntry>> entries = reader.entries()) {
        fs::path failed;
        if (std::error_code error = playBack(root, *entries, failed)) return error;
    }
    if (std::error_code error = removeJournal(journal)) return error;
    recoveredRoot = root.string();
    return {};
}

void setSaveFaultHook(SaveFaultHook hook) { faultHook = hook; }

}  // namespace core
