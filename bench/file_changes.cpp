#include "bench/file_changes.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <iterator>
#include <optional>
#include <set>
#include <string_view>
#include <stdexcept>
#include <utility>

namespace bench {
namespace {

namespace fs = std::filesystem;

// Runs of equal bytes shorter than this between two changes are put back with them (the floor
// writes each file's changed stretch in one call anyway); they are not counted as changed.
constexpr std::uint64_t kJoinedGap = 16;

std::string readWhole(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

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

// A file mapped whole for reading, its pages in place, unmapped when it goes.
struct MappedFile {
    const char* bytes = nullptr;
    std::size_t length = 0;
    MappedFile(const fs::path& file, std::uint64_t size) : length(static_cast<std::size_t>(size)) {
        if (length == 0) return;
        const OpenFile open(file);
        void* mapped = open.fd < 0 ? MAP_FAILED
                                   : ::mmap(nullptr, length, PROT_READ, MAP_PRIVATE | MAP_POPULATE, open.fd, 0);
        if (mapped == MAP_FAILED) throw std::runtime_error("the snapshot could not read its copy of " + file.string());
        bytes = static_cast<const char*>(mapped);
    }
    ~MappedFile() {
        if (bytes) ::munmap(const_cast<char*>(bytes), length);
    }
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;
};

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
    // Beside the data, on the same disk.
    journal_ = folders_.front().parent_path() / ("borv-bench-journal-" + std::to_string(::getpid()));
}

FileSnapshot::~FileSnapshot() {
    std::error_code ignored;
    fs::remove(journal_, ignored);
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

double FileSnapshot::restore(const FileChanges& changes) const {
    // What a journal must keep: the old bytes of every run, and of every file removed.
    std::uint64_t oldBytes = 0;
    for (const auto& [file, runs] : changes.runs) {
        const std::uint64_t length = copied_.at(file).length;
        for (const ChangedRun& run : runs)
            oldBytes += std::min(run.offset + run.length, length) - std::min<std::uint64_t>(run.offset, length);
    }
    for (const fs::path& file : changes.removed) oldBytes += copied_.at(file).length;
    const std::string journal(oldBytes, '\0');
    std::vector<std::pair<fs::path, std::string>> added;
    for (const fs::path& file : changes.added) added.emplace_back(file, readWhole(file));
    // The old bytes in memory before the clock starts, as a save has them.
    std::map<fs::path, MappedFile> old;
    for (const auto& [file, runs] : changes.runs) old.try_emplace(file, copied_.at(file).path, copied_.at(file).length);
    for (const fs::path& file : changes.removed) old.try_emplace(file, copied_.at(file).path, copied_.at(file).length);

    const auto start = std::chrono::steady_clock::now();
    // `bytes` from `from` to `to` in one write, the file's length set (unless none), one flush.
    const auto writeAndFlush = [](const fs::path& file, std::string_view bytes, std::uint64_t from, std::uint64_t to,
                                  std::optional<std::uint64_t> length) {
        const OpenFile out(file, O_WRONLY | O_CREAT);
        check(out.fd >= 0, file);
        to = std::min<std::uint64_t>(to, bytes.size());   // a tail the save added goes with the length
        if (from < to) check(::pwrite(out.fd, bytes.data() + from, to - from, static_cast<off_t>(from)) ==
                                 static_cast<ssize_t>(to - from),
                             file);
        if (length) check(::ftruncate(out.fd, static_cast<off_t>(*length)) == 0, file);
        check(::fdatasync(out.fd) == 0, file);
    };
    // The journal file stays from round to round, as the program's own does.
    writeAndFlush(journal_, journal, 0, journal.size(), std::nullopt);
    for (const auto& [file, runs] : changes.runs) {
        const MappedFile& before = old.at(file);
        writeAndFlush(file, {before.bytes, before.length}, runs.front().offset, runs.back().offset + runs.back().length,
                      before.length);
    }
    for (const fs::path& file : changes.removed) {
        const MappedFile& before = old.at(file);
        writeAndFlush(file, {before.bytes, before.length}, 0, before.length, before.length);
    }
    // A file the save made costs the floor its one write and flush too; then it goes.
    for (const auto& [file, bytes] : added) writeAndFlush(file, bytes, 0, bytes.size(), bytes.size());
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    for (const fs::path& file : changes.added) fs::remove(file);
    return seconds;
}

}  // namespace bench
