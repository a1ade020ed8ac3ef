#include "bench/file_changes.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <optional>
#include <set>
#include <string_view>
#include <stdexcept>
#include <utility>

namespace bench {
namespace {

namespace fs = std::filesystem;

// Runs of equal bytes shorter than this between two changes are joined into one run (the floor
// writes the pages that hold them anyway); they are not counted as changed.
constexpr std::uint64_t kJoinedGap = 16;

std::vector<fs::path> filesUnder(const std::vector<fs::path>& folders) {
    std::vector<fs::path> files;
    for (const fs::path& folder : folders)
        for (const auto& entry : fs::recursive_directory_iterator(folder))
            if (entry.is_regular_file()) files.push_back(entry.path());
    return files;
}

// An open file, closed when it goes.
struct OpenFile {
    int fd = -1;
    explicit OpenFile(const fs::path& file, int flags = O_RDONLY) : fd(::open(file.c_str(), flags | O_CLOEXEC, 0644)) {}
    ~OpenFile() {
        if (fd >= 0) ::close(fd);
    }
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;
};

// Reads up to `size` bytes from `offset`, to the end of the file at most.
std::size_t readAt(int fd, char* out, std::size_t size, std::uint64_t offset) {
    std::size_t done = 0;
    while (done < size) {
        const ssize_t got = ::pread(fd, out + done, size - done, static_cast<off_t>(offset + done));
        if (got <= 0) break;
        done += static_cast<std::size_t>(got);
    }
    return done;
}

// The runs of bytes that differ between two files, read side by side a piece at a time; a length's
// change is a run from the shorter length to the longer. `differing` counts the bytes that differ
// (the length's change included), not the equal ones a run joins across.
std::vector<ChangedRun> differingRuns(const fs::path& before, std::uint64_t beforeLength, const fs::path& now,
                                      std::uint64_t nowLength, std::uint64_t& differing) {
    constexpr std::size_t kPiece = std::size_t{1} << 20;
    // Kept for the whole run: freed and taken again each round they would come and go as memory
    // the process holds.
    static std::vector<char> beforePiece(kPiece), nowPiece(kPiece);
    const OpenFile beforeFile(before), nowFile(now);
    std::vector<ChangedRun> runs;
    const std::uint64_t common = std::min(beforeLength, nowLength);
    for (std::uint64_t at = 0; at < common; at += kPiece) {
        const std::size_t size = static_cast<std::size_t>(std::min<std::uint64_t>(kPiece, common - at));
        if (readAt(beforeFile.fd, beforePiece.data(), size, at) != size || readAt(nowFile.fd, nowPiece.data(), size, at) != size)
            throw std::runtime_error("the snapshot could not compare " + now.string());
        for (std::size_t i = 0; i < size; ++i) {
            if (beforePiece[i] == nowPiece[i]) continue;
            std::size_t end = i + 1;
            while (end < size && beforePiece[end] != nowPiece[end]) ++end;
            differing += end - i;
            // A run cut by the end of a piece joins the one that goes on at the start of the next.
            const std::uint64_t offset = at + i;
            if (!runs.empty() && offset - (runs.back().offset + runs.back().length) < kJoinedGap)
                runs.back().length = at + end - runs.back().offset;
            else
                runs.push_back({offset, end - i});
            i = end;
        }
    }
    if (beforeLength != nowLength) {
        runs.push_back({common, std::max(beforeLength, nowLength) - common});
        differing += runs.back().length;
    }
    return runs;
}

// Memory of the process's own, in place before the clock starts and handed back to the system when
// it goes: not from the heap, so that the memory the program takes for its next action, measured
// in the same process, does not include what the restore left there.
struct AnonymousBytes {
    char* bytes = nullptr;
    std::size_t length = 0;
    explicit AnonymousBytes(std::size_t size) : length(size) {
        if (length == 0) return;
        void* mapped = ::mmap(nullptr, length, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_POPULATE, -1, 0);
        if (mapped == MAP_FAILED) throw std::runtime_error("the snapshot found no memory for its restore");
        bytes = static_cast<char*>(mapped);
    }
    ~AnonymousBytes() {
        if (bytes) ::munmap(bytes, length);
    }
    AnonymousBytes(const AnonymousBytes&) = delete;
    AnonymousBytes& operator=(const AnonymousBytes&) = delete;
};

// The stretches of whole pages that hold a changed byte, within the first `length` bytes of a file.
std::vector<ChangedRun> pagesHolding(const std::vector<ChangedRun>& runs, std::uint64_t length) {
    const auto page = static_cast<std::uint64_t>(::sysconf(_SC_PAGESIZE));
    std::vector<ChangedRun> pages;
    for (const ChangedRun& run : runs) {
        const std::uint64_t from = run.offset / page * page;
        const std::uint64_t to = std::min(length, (run.offset + run.length + page - 1) / page * page);
        if (from >= to) continue;
        if (!pages.empty() && from <= pages.back().offset + pages.back().length)
            pages.back().length = std::max(pages.back().offset + pages.back().length, to) - pages.back().offset;
        else
            pages.push_back({from, to - from});
    }
    return pages;
}

void check(bool done, const fs::path& file) {
    if (!done) throw std::runtime_error("the snapshot could not restore " + file.string());
}

}  // namespace

std::uint64_t FileChanges::dirtiedPageBytes(std::uint64_t pageSize) const {
    std::uint64_t pages = 0;
    for (const auto& [file, fileRuns] : runs) {
        const std::uint64_t length = lengthAfter.at(file);
        std::set<std::uint64_t> dirtied;
        for (const ChangedRun& run : fileRuns) {
            // Bytes a shorter file no longer holds dirty no page.
            const std::uint64_t end = std::min(run.offset + run.length, length);
            for (std::uint64_t page = run.offset / pageSize; page * pageSize < end; ++page) dirtied.insert(page);
        }
        pages += dirtied.size();
    }
    for (const fs::path& file : added) pages += (fs::file_size(file) + pageSize - 1) / pageSize;
    return pages * pageSize;
}

FileSnapshot::FileSnapshot(std::vector<fs::path> folders) : folders_(std::move(folders)) {
    // In memory the system keeps for files where there is such (nothing is written to the disk
    // that the saves measured flush to), yet not in this process's own.
    std::error_code noShared;
    const fs::path place = fs::is_directory("/dev/shm", noShared) ? fs::path("/dev/shm") : fs::temp_directory_path();
    std::string pattern = (place / "borv-bench-snapshot-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("the snapshot found no folder for its copies");
    copies_ = pattern;
    for (const fs::path& file : filesUnder(folders_)) {
        Copy copy{copies_ / std::to_string(copied_.size()), 0};
        fs::copy_file(file, copy.path);   // by the kernel, from file to file
        copy.length = fs::file_size(copy.path);
        copied_.emplace(file, std::move(copy));
    }
    // Beside the data, on the same disk, outside the folders watched; it goes with the data root.
    journal_ = folders_.front().parent_path() / ("borv-bench-journal-" + std::to_string(::getpid()));
}

FileSnapshot::~FileSnapshot() {
    // The floor's journal stays for the next snapshot's floor, as the program's own journal file
    // stays from save to save: a journal made anew each round would cost the floor a file's making.
    std::error_code ignored;
    fs::remove_all(copies_, ignored);
}

FileChanges FileSnapshot::changes() const {
    FileChanges changes;
    std::set<fs::path> seen;
    for (const fs::path& file : filesUnder(folders_)) {
        const auto before = copied_.find(file);
        const std::uint64_t length = fs::file_size(file);
        if (before == copied_.end()) {
            changes.added.push_back(file);
            changes.bytes += length;
            continue;
        }
        seen.insert(file);
        std::vector<ChangedRun> runs = differingRuns(before->second.path, before->second.length, file, length, changes.bytes);
        if (runs.empty()) continue;
        changes.runs[file] = std::move(runs);
        changes.lengthAfter[file] = length;
    }
    for (const auto& [file, copy] : copied_) {
        if (seen.count(file)) continue;
        changes.removed.push_back(file);
        changes.bytes += copy.length;
    }
    return changes;
}

namespace {

// One file's part of a floor or of a putting back: its stretches of pages, their bytes side by side
// in memory (read before any clock starts), and the length it is set to where that changes; or the
// file removed.
struct FileWrite {
    fs::path file;
    std::vector<ChangedRun> stretches;
    std::unique_ptr<AnonymousBytes> bytes;
    std::optional<std::uint64_t> length;
    bool remove = false;

    // The stretches' bytes read from `from` (none: zeros).
    FileWrite(fs::path target, std::vector<ChangedRun> pages, const fs::path& from, std::optional<std::uint64_t> newLength)
        : file(std::move(target)), stretches(std::move(pages)), length(newLength) {
        std::uint64_t total = 0;
        for (const ChangedRun& stretch : stretches) total += stretch.length;
        bytes = std::make_unique<AnonymousBytes>(static_cast<std::size_t>(total));
        if (from.empty()) return;
        const OpenFile in(from);
        check(in.fd >= 0, file);
        char* at = bytes->bytes;
        for (const ChangedRun& stretch : stretches) {
            check(readAt(in.fd, at, stretch.length, stretch.offset) == stretch.length, file);
            at += stretch.length;
        }
    }
    static FileWrite removal(fs::path target) {
        FileWrite gone(std::move(target), {}, fs::path(), std::nullopt);
        gone.remove = true;
        return gone;
    }

    // The stretches written to `fd`, one call each.
    void writeTo(int fd) const {
        const char* at = bytes->bytes;
        for (const ChangedRun& stretch : stretches) {
            check(::pwrite(fd, at, stretch.length, static_cast<off_t>(stretch.offset)) ==
                      static_cast<ssize_t>(stretch.length),
                  file);
            at += stretch.length;
        }
    }
};

// The floor's calls, in the order a safe save makes them: the first file (the journal, where there
// is one) written and flushed before any other is touched; then every other file opened (made if
// need be), its stretches written and its length set where it changes, or removed; then each of
// those flushed once, so that one commit of the file system's own journal can carry every length.
void writeWithFloorCalls(const std::vector<FileWrite>& writes, bool firstIsJournal) {
    const auto writeOne = [](const FileWrite& write) -> std::unique_ptr<OpenFile> {
        if (write.remove) {
            check(::unlink(write.file.c_str()) == 0, write.file);
            return nullptr;
        }
        auto out = std::make_unique<OpenFile>(write.file, O_WRONLY | O_CREAT);
        check(out->fd >= 0, write.file);
        write.writeTo(out->fd);
        if (write.length) check(::ftruncate(out->fd, static_cast<off_t>(*write.length)) == 0, write.file);
        return out;
    };
    std::size_t first = 0;
    if (firstIsJournal && !writes.empty()) {
        const auto journal = writeOne(writes.front());
        check(::fdatasync(journal->fd) == 0, writes.front().file);
        first = 1;
    }
    std::vector<std::pair<std::unique_ptr<OpenFile>, const FileWrite*>> open;
    for (std::size_t i = first; i < writes.size(); ++i)
        if (auto out = writeOne(writes[i])) open.emplace_back(std::move(out), &writes[i]);
    for (const auto& [out, write] : open) check(::fdatasync(out->fd) == 0, write->file);
}

}  // namespace

void FileSnapshot::putBack(const FileChanges& changes) const {
    std::vector<FileWrite> writes;
    for (const auto& [file, runs] : changes.runs) {
        const Copy& copy = copied_.at(file);
        const std::uint64_t now = changes.lengthAfter.at(file);
        writes.emplace_back(file, pagesHolding(runs, copy.length), copy.path,
                            now != copy.length ? std::optional<std::uint64_t>(copy.length) : std::nullopt);
    }
    for (const fs::path& file : changes.removed) {
        const Copy& copy = copied_.at(file);
        writes.emplace_back(file, std::vector<ChangedRun>{{0, copy.length}}, copy.path, copy.length);
    }
    for (const fs::path& file : changes.added) writes.push_back(FileWrite::removal(file));
    writeWithFloorCalls(writes, false);
}

FileSnapshot::FloorTimes FileSnapshot::floor(const FileChanges& changes, const std::function<void()>& insideFloor) const {
    // What a journal must keep: the old bytes of every run, and of every file removed.
    std::uint64_t oldBytes = 0;
    for (const auto& [file, runs] : changes.runs) {
        const std::uint64_t length = copied_.at(file).length;
        for (const ChangedRun& run : runs)
            oldBytes += std::min(run.offset + run.length, length) - std::min<std::uint64_t>(run.offset, length);
    }
    for (const fs::path& file : changes.removed) oldBytes += copied_.at(file).length;
    // The save's new bytes in memory, read from the files as it left them; the journal's, zeros.
    // The journal file stays from round to round, as the program's own does.
    std::vector<FileWrite> writes;
    writes.emplace_back(journal_, std::vector<ChangedRun>{{0, oldBytes}}, fs::path(), std::nullopt);
    for (const auto& [file, runs] : changes.runs) {
        const std::uint64_t now = changes.lengthAfter.at(file);
        writes.emplace_back(file, pagesHolding(runs, now), file,
                            now != copied_.at(file).length ? std::optional<std::uint64_t>(now) : std::nullopt);
    }
    // A file the save made costs the floor its one write and flush too.
    for (const fs::path& file : changes.added) {
        const std::uint64_t length = fs::file_size(file);
        writes.emplace_back(file, std::vector<ChangedRun>{{0, length}}, file, length);
    }
    for (const fs::path& file : changes.removed) writes.push_back(FileWrite::removal(file));

    // The plain write: the files as before the save, each open before the clock starts.
    putBack(changes);
    std::vector<std::unique_ptr<OpenFile>> open;
    for (const FileWrite& write : writes) {
        open.push_back(write.remove ? nullptr : std::make_unique<OpenFile>(write.file, O_WRONLY | O_CREAT));
        if (open.back()) check(open.back()->fd >= 0, write.file);
    }
    const auto plainStart = std::chrono::steady_clock::now();
    for (std::size_t i = 0; i < writes.size(); ++i) {
        if (writes[i].remove) {
            check(::unlink(writes[i].file.c_str()) == 0, writes[i].file);
            continue;
        }
        writes[i].writeTo(open[i]->fd);
        if (writes[i].length) check(::ftruncate(open[i]->fd, static_cast<off_t>(*writes[i].length)) == 0, writes[i].file);
    }
    for (std::size_t i = 0; i < writes.size(); ++i)
        if (open[i]) check(::fdatasync(open[i]->fd) == 0, writes[i].file);
    const auto plainEnd = std::chrono::steady_clock::now();
    open.clear();

    // The floor, from the same files.
    putBack(changes);
    const auto start = std::chrono::steady_clock::now();
    if (insideFloor) insideFloor();
    writeWithFloorCalls(writes, true);
    const auto floorEnd = std::chrono::steady_clock::now();
    putBack(changes);
    return {std::chrono::duration<double>(floorEnd - start).count(),
            std::chrono::duration<double>(plainEnd - plainStart).count()};
}

}  // namespace bench
