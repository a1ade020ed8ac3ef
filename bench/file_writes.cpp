// The bytes the process hands to write calls on regular files, counted by taking the place of the C
// library's write calls for the whole program: a desktop action's event loop also writes to
// wake-up descriptors and may print warnings, which are no part of what a save stores.
#include "bench/file_changes.h"

#include <atomic>
#include <dlfcn.h>
#include <sys/stat.h>
#include <sys/types.h>

struct iovec;

namespace {

std::atomic<std::uint64_t> writtenToFiles{0};

// Counts `result` bytes written to `fd` when it is a regular file other than the bench's own output.
ssize_t counted(int fd, ssize_t result) {
    struct stat st {};
    if (result > 0 && fd > 2 && ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode))
        writtenToFiles += static_cast<std::uint64_t>(result);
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

}  // extern "C"

namespace bench {

std::uint64_t bytesWrittenToFiles() { return writtenToFiles.load(); }

}  // namespace bench
