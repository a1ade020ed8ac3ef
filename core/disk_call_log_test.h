#pragma once
// For tests: the calls that changed or flushed a file, in the order the disk got them, watched
// where they are made (core/file_io), each named by its path below the data root (".journal" for
// the journal, "." for the data root itself).
#include "core/file_io.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace core::testing {

struct DiskCallSeen {
    DiskCall call;
    std::string path;
    std::uint64_t offset = 0;
    std::uint64_t size = 0;  // a write's bytes, a new length
};

// What one file got from the disk calls seen (its folder's flushes are not its own).
struct FileCalls {
    std::size_t writes = 0;
    std::uint64_t bytes = 0;
    std::size_t flushes = 0;
};

// The bytes of the 4 KiB pages of a file that differ between `before` and `after` (a page past
// the end of one counts as differing): what the disk receives whole when a save writes into them.
inline std::uint64_t pagesDirtied(const std::string& before, const std::string& after) {
    constexpr std::size_t kPage = 4096;
    std::uint64_t pages = 0;
    for (std::size_t at = 0; at < after.size(); at += kPage)
        if (at >= before.size() || before.compare(at, kPage, after, at, kPage) != 0) ++pages;
    return pages * kPage;
}

class DiskCallLog {
public:
    explicit DiskCallLog(const std::filesystem::path& root) : root_(std::filesystem::weakly_canonical(root)) {
        active_ = this;
        core::observeDiskCalls(note);
    }
    ~DiskCallLog() {
        core::observeDiskCalls(nullptr);
        active_ = nullptr;
    }
    DiskCallLog(const DiskCallLog&) = delete;
    DiskCallLog& operator=(const DiskCallLog&) = delete;

    const std::vector<DiskCallSeen>& calls() const { return calls_; }
    void clear() { calls_.clear(); }

    std::map<std::string, FileCalls> byFile() const {
        std::map<std::string, FileCalls> files;
        for (const DiskCallSeen& seen : calls_) {
            if (seen.call == DiskCall::FolderFlush) continue;
            FileCalls& file = files[seen.path];
            if (seen.call == DiskCall::Write) {
                ++file.writes;
                file.bytes += seen.size;
            }
            if (seen.call == DiskCall::FileFlush) ++file.flushes;
        }
        return files;
    }

private:
    static void note(DiskCall call, int fd, std::uint64_t offset, std::uint64_t size) {
        std::error_code error;
        const std::filesystem::path file = std::filesystem::read_symlink("/proc/self/fd/" + std::to_string(fd), error);
        active_->calls_.push_back({call, file.lexically_relative(active_->root_).generic_string(), offset, size});
    }

    static inline DiskCallLog* active_ = nullptr;
    std::filesystem::path root_;
    std::vector<DiskCallSeen> calls_;
};

}  // namespace core::testing
