#include "bench/file_changes.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <iterator>
#include <optional>
#include <set>
#include <stdexcept>
#include <utility>

namespace bench {
namespace {

namespace fs = std::filesystem;

// Runs of equal bytes shorter than this between two changes count with them, as any writer of
// records would write them.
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

std::vector<ChangedRun> differingRuns(const std::string& before, const std::string& now) {
    std::vector<ChangedRun> runs;
    const std::uint64_t common = std::min(before.size(), now.size());
    for (std::uint64_t i = 0; i < common; ++i) {
        if (before[i] == now[i]) continue;
        std::uint64_t end = i + 1;
        while (end < common && before[end] != now[end]) ++end;
        if (!runs.empty() && i - (runs.back().offset + runs.back().length) < kJoinedGap)
            runs.back().length = end - runs.back().offset;
        else
            runs.push_back({i, end - i});
        i = end;
    }
    if (before.size() != now.size()) {
        const std::uint64_t longer = std::max(before.size(), now.size());
        runs.push_back({common, longer - common});
    }
    return runs;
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
    for (const fs::path& file : filesUnder(folders_)) contents_[file] = readWhole(file);
    // Beside the data, on the same disk.
    journal_ = folders_.front().parent_path() / ("borv-bench-journal-" + std::to_string(::getpid()));
}

FileSnapshot::~FileSnapshot() {
    std::error_code ignored;
    fs::remove(journal_, ignored);
}

FileChanges FileSnapshot::changes() const {
    FileChanges changes;
    std::set<fs::path> seen;
    for (const fs::path& file : filesUnder(folders_)) {
        const auto before = contents_.find(file);
        const std::string now = readWhole(file);
        if (before == contents_.end()) {
            changes.added.push_back(file);
            changes.bytes += now.size();
            continue;
        }
        seen.insert(file);
        std::vector<ChangedRun> runs = differingRuns(before->second, now);
        if (runs.empty()) continue;
        for (const ChangedRun& run : runs) changes.bytes += run.length;
        changes.runs[file] = std::move(runs);
        changes.lengthAfter[file] = now.size();
    }
    for (const auto& [file, content] : contents_) {
        if (seen.count(file)) continue;
        changes.removed.push_back(file);
        changes.bytes += content.size();
    }
    return changes;
}

double FileSnapshot::restore(const FileChanges& changes) const {
    // What a journal must keep: the old bytes of every run, and of every file removed.
    std::uint64_t oldBytes = 0;
    for (const auto& [file, runs] : changes.runs)
        for (const ChangedRun& run : runs)
            oldBytes += std::min(run.offset + run.length, contents_.at(file).size()) -
                        std::min<std::uint64_t>(run.offset, contents_.at(file).size());
    for (const fs::path& file : changes.removed) oldBytes += contents_.at(file).size();
    const std::string journal(oldBytes, '\0');
    std::vector<std::pair<fs::path, std::string>> added;
    for (const fs::path& file : changes.added) added.emplace_back(file, readWhole(file));

    const auto start = std::chrono::steady_clock::now();
    // `bytes` from `from` to `to` in one write, the file's length set (unless none), one flush.
    const auto writeAndFlush = [](const fs::path& file, const std::string& bytes, std::uint64_t from,
                                  std::uint64_t to, std::optional<std::uint64_t> length) {
        const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
        check(fd >= 0, file);
        to = std::min<std::uint64_t>(to, bytes.size());   // a tail the save added goes with the length
        if (from < to) check(::pwrite(fd, bytes.data() + from, to - from, static_cast<off_t>(from)) ==
                                 static_cast<ssize_t>(to - from),
                             file);
        if (length) check(::ftruncate(fd, static_cast<off_t>(*length)) == 0, file);
        check(::fdatasync(fd) == 0, file);
        ::close(fd);
    };
    // The journal file stays from round to round, as the program's own does.
    writeAndFlush(journal_, journal, 0, journal.size(), std::nullopt);
    for (const auto& [file, runs] : changes.runs) {
        const std::string& before = contents_.at(file);
        writeAndFlush(file, before, runs.front().offset, runs.back().offset + runs.back().length, before.size());
    }
    for (const fs::path& file : changes.removed) {
        const std::string& before = contents_.at(file);
        writeAndFlush(file, before, 0, before.size(), before.size());
    }
    // A file the save made costs the floor its one write and flush too; then it goes.
    for (const auto& [file, bytes] : added) writeAndFlush(file, bytes, 0, bytes.size(), bytes.size());
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    for (const fs::path& file : changes.added) fs::remove(file);
    return seconds;
}

}  // namespace bench
