// The write calls and flushes on regular files, counted by taking the place of the C library's
// calls for the whole program: a desktop action's event loop also writes to wake-up descriptors
// and may print warnings, which are no part of what a save stores.
#include "bench/file_writes.h"

#include <dlfcn.h>
#include <sys/stat.h>

#include <atomic>
#include <mutex>

struct iovec;

namespace {

std::mutex countsMutex;
bench::WriteCounts counts;
std::atomic<bool> counting{false};

// Counts a write of `result` bytes on `fd` when it is a regular file.
ssize_t counted(int fd, ssize_t result) {
    if (!counting.load(std::memory_order_relaxed)) return result;
    struct stat st {};
    if (result > 0 && ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
        const std::lock_guard lock(countsMutex);
        bench::WritesToFile& file = counts.files[{st.st_dev, st.st_ino}];
        ++file.calls;
        file.bytes += static_cast<std::uint64_t>(result);
    }
    return result;
}

int countedFlush(int fd, int result) {
    if (!counting.load(std::memory_order_relaxed)) return result;
    struct stat st {};
    if (result == 0 && ::fstat(fd, &st) == 0) {
        const std::lock_guard lock(countsMutex);
        if (S_ISREG(st.st_mode)) ++counts.files[{st.st_dev, st.st_ino}].flushes;
        else if (S_ISDIR(st.st_mode)) ++counts.folderFlushes;
    }
    return result;
}

template <typename Function>
Function next(const char* name) {
    return reinterpret_cast<Function>(::dlsym(RTLD_NEXT, name));
}

}  // namespace

extern "C" {

ssize_t write(int fd, const void* data, size_t size) {
    static const auto real = next<ssize_t (*)(int, const void*, size_t)>("write");
    return counted(fd, real(fd, data, size));
}

ssize_t pwrite(int fd, const void* data, size_t size, off_t offset) {
    static const auto real = next<ssize_t (*)(int, const void*, size_t, off_t)>("pwrite");
    return counted(fd, real(fd, data, size, offset));
}

ssize_t pwrite64(int fd, const void* data, size_t size, off_t offset) {
    static const auto real = next<ssize_t (*)(int, const void*, size_t, off_t)>("pwrite64");
    return counted(fd, real(fd, data, size, offset));
}

ssize_t writev(int fd, const struct iovec* parts, int count) {
    static const auto real = next<ssize_t (*)(int, const struct iovec*, int)>("writev");
    return counted(fd, real(fd, parts, count));
}

ssize_t pwritev(int fd, const struct iovec* parts, int count, off_t offset) {
    static const auto real = next<ssize_t (*)(int, const struct iovec*, int, off_t)>("pwritev");
    return counted(fd, real(fd, parts, count, offset));
}

ssize_t pwritev64(int fd, const struct iovec* parts, int count, off_t offset) {
    static const auto real = next<ssize_t (*)(int, const struct iovec*, int, off_t)>("pwritev64");
    return counted(fd, real(fd, parts, count, offset));
}

int fsync(int fd) {
    static const auto real = next<int (*)(int)>("fsync");
    return countedFlush(fd, real(fd));
}

int fdatasync(int fd) {
    static const auto real = next<int (*)(int)>("fdatasync");
    return countedFlush(fd, real(fd));
}

}  // extern "C"

namespace bench {

void startCountingWrites() {
    const std::lock_guard lock(countsMutex);
    counts = {};
    counting.store(true);
}

WriteCounts stopCountingWrites() {
    const std::lock_guard lock(countsMutex);
    counting.store(false);
    return std::exchange(counts, {});
}

std::optional<FileId> fileIdOf(const std::filesystem::path& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return std::nullopt;
    return FileId{st.st_dev, st.st_ino};
}

}  // namespace bench
