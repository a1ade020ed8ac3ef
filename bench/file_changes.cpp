#include "bench/file_changes.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace bench {
namespace {

namespace fs = std::filesystem;

// Runs of equal bytes shorter than this between two changes are written with them, as any writer
// of records would.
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

FileSnapshot::FileSnapshot(std::vector<fs::path> folders) : folders_(std::move(folders)) {
    for (const fs::path& file : filesUnder(folders_)) contents_[file] = readWhole(file);
    extraFlush_ = fs::temp_directory_path() / ("borv-bench-flush-" + std::to_string(::getpid()));
}

FileChanges FileSnapshot::changes() const {
    FileChanges changes;
    std::map<fs::path, bool> seen;
    for (const fs::path& file : filesUnder(folders_)) {
        const auto before = contents_.find(file);
        const std::string now = readWhole(file);
        if (before == contents_.end()) {
            changes.added.push_back(file);
            changes.bytes += now.size();
            continue;
        }
        seen[file] = true;
        std::vector<ChangedRun> runs = differingRuns(before->second, now);
        if (runs.empty()) continue;
        for (const ChangedRun& run : runs) changes.bytes += run.length;
        changes.runs[file] = std::move(runs);
    }
    for (const auto& [file, content] : contents_) {
        if (seen.count(file)) continue;
        changes.runs[file] = {{0, content.size()}};   // removed: all of it comes back
        changes.bytes += content.size();
    }
    return changes;
}

double FileSnapshot::restore(const FileChanges& changes) const {
    const auto start = std::chrono::steady_clock::now();
    for (const auto& [file, runs] : changes.runs) {
        const std::string& before = contents_.at(file);
        const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
        check(fd >= 0, file);
        for (const ChangedRun& run : runs) {
            if (run.offset >= before.size()) continue;   // a tail the save added goes with the length
            const std::uint64_t length = std::min<std::uint64_t>(run.length, before.size() - run.offset);
            check(::pwrite(fd, before.data() + run.offset, length, static_cast<off_t>(run.offset)) ==
                      static_cast<ssize_t>(length),
                  file);
        }
        check(::ftruncate(fd, static_cast<off_t>(before.size())) == 0 && ::fdatasync(fd) == 0, file);
        ::close(fd);
    }
    for (const fs::path& file : changes.added) fs::remove(file);
    // The journal's flush.
    const int fd = ::open(extraFlush_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    check(fd >= 0 && ::write(fd, "journal", 7) == 7 && ::fdatasync(fd) == 0, extraFlush_);
    ::close(fd);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    fs::remove(extraFlush_);
    return seconds;
}

}  // namespace bench
