#pragma once
// For tests: the system calls that change or flush the files of a data root, as the kernel got
// them. A test program that includes this header links core/disk_call_log_test.cpp, which puts
// itself in front of the C library's calls (pwrite, pwritev, write, ftruncate, fdatasync, fsync,
// rename, renameat2, link, unlink, rmdir, remove): each call is noted once it has returned, with its result, so a
// flush that never reaches the kernel is never seen. A call may also be made to fail as the disk
// would, in place of the call itself.
#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace core::testing {

enum class DiskCall { Write, Resize, FileFlush, FolderFlush, Rename, Link, Remove };

// One call, its file named by its path below the data root (".journal" for the journal, "." for
// the data root itself).
struct DiskCallSeen {
    DiskCall call;
    std::string path;
    std::uint64_t offset = 0;
    std::uint64_t size = 0;  // the bytes a write wrote, a new length
    int error = 0;           // what the call failed with, 0 when it worked
    std::string to;          // where a rename moved the file, or the new name a link gave it
};

// The `nth` call (from 0) of kind `call` on `path` fails with `error`, and is not made.
struct DiskFault {
    DiskCall call;
    std::string path;
    int nth = 0;
    int error = EIO;
};

// What one file got from the disk calls that worked (its folder's flushes are not its own).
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

// Notes the calls on the files below `root` while it lives; `listener` (if any) is told of each as
// it is noted, while the disk holds what the call left.
class DiskCallLog {
public:
    using Listener = std::function<void(const DiskCallSeen&)>;
    explicit DiskCallLog(const std::filesystem::path& root, Listener listener = {});
    ~DiskCallLog();
    DiskCallLog(const DiskCallLog&) = delete;
    DiskCallLog& operator=(const DiskCallLog&) = delete;

    const std::vector<DiskCallSeen>& calls() const { return calls_; }
    void clear() { calls_.clear(); }
    void fail(const DiskFault& fault) { faults_.push_back(fault); }

    std::map<std::string, FileCalls> byFile() const;

    // For the calls put in front of the C library's.
    static DiskCallLog* active() { return active_; }
    const std::filesystem::path& root() const { return root_; }
    // The error a call about to be made must fail with instead, or 0; counts the call.
    int faultFor(DiskCall call, const std::string& path);
    void note(DiskCallSeen seen);

private:
    static inline DiskCallLog* active_ = nullptr;
    std::filesystem::path root_;
    Listener listener_;
    std::vector<DiskCallSeen> calls_;
    std::vector<DiskFault> faults_;
    std::map<std::pair<DiskCall, std::string>, int> counted_;
};

}  // namespace core::testing
