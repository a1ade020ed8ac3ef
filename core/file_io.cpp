/*
 * Wraps the system calls for whole reads, writes, cuts and flushes, and turns their failures into
 * error codes. Calls cut short by a signal or by length go on from where they stopped. Each
 * function that changes a file's bytes or length asks the disk gate before its first system call.
 * Offsets are passed explicitly, so the descriptor's own file position is neither used nor moved.
 */
#include "core/file_io.h"

#include "core/disk_gate.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

namespace core {

// Must be called straight after the failed call, before anything else can overwrite errno.
std::error_code lastSystemError() {
    // The disk gate refuses an open with EROFS: told as the refusal it is.
    if (errno == EROFS) {
        // Without a refusal from the gate, the read-only error is reported as it stands.
        if (std::error_code refused = diskChangeRefusal()) return refused;
    }
    return {errno, std::generic_category()};
}

std::error_code readAt(int fd, std::uint8_t* data, std::size_t size, std::uint64_t offset, std::size_t& got) {
    got = 0;
    while (got < size) {
        const ssize_t r = ::pread(fd, data + got, size - got, static_cast<off_t>(offset + got));
        if (r < 0 && errno == EINTR) continue;
        if (r < 0) return lastSystemError();
        // End of file is no error; the caller sees it as `got` smaller than `size`.
        if (r == 0) break;
        got += static_cast<std::size_t>(r);
    }
    return {};
}

std::error_code writeAt(int fd, const std::uint8_t* data, std::size_t size, std::uint64_t offset) {
    if (std::error_code refused = diskChangeRefusal()) return refused;
    std::size_t put = 0;
    while (put < size) {
        const ssize_t w = ::pwrite(fd, data + put, size - put, static_cast<off_t>(offset + put));
        if (w < 0 && errno == EINTR) continue;
        if (w < 0) return lastSystemError();
        // Zero bytes written would repeat the same call for ever, so it ends as an I/O error.
        if (w == 0) return std::make_error_code(std::errc::io_error);
        put += static_cast<std::size_t>(w);
    }
    return {};
}

std::error_code resizeFile(int fd, std::uint64_t length) {
    if (std::error_code refused = diskChangeRefusal()) return refused;
    if (::ftruncate(fd, static_cast<off_t>(length)) != 0) return lastSystemError();
    return {};
}

std::error_code flushFile(int fd) {
    if (::fdatasync(fd) != 0) return lastSystemError();
    return {};
}

void startWriteback(int fd, std::uint64_t offset, std::uint64_t size) {
    // Only a hint: whatever it meets, the flush after it tells.
    ::sync_file_range(fd, static_cast<off_t>(offset), static_cast<off_t>(size), SYNC_FILE_RANGE_WRITE);
}

std::error_code readWholeFile(const std::filesystem::path& file, std::vector<std::uint8_t>& content) {
    content.clear();
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return lastSystemError();
    struct stat st {};
    std::error_code error;
    if (::fstat(fd, &st) != 0) error = lastSystemError();
    else if (S_ISDIR(st.st_mode)) error = std::make_error_code(std::errc::is_a_directory);
    if (!error) {
        // The size is a snapshot: bytes appended after it are not read, and a file cut meanwhile
        // is trimmed to `got` below.
        content.resize(static_cast<std::size_t>(st.st_size));
        std::size_t got = 0;
        error = readAt(fd, content.data(), content.size(), 0, got);
        content.resize(got);
    }
    ::close(fd);
    return error;
}

std::error_code flushFolder(const std::filesystem::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return lastSystemError();
    std::error_code error;
    // Some file systems answer EINVAL because they cannot sync a folder; that counts as done.
    if (::fsync(fd) != 0 && errno != EINVAL) error = lastSystemError();
    ::close(fd);
    return error;
}

// Keeps only the pointer, so the bytes must stay in place and unchanged until writeAt() is done.
void GatheredWrite::add(const std::uint8_t* data, std::size_t size) {
    // Empty parts are dropped, so a call that writes 0 bytes can be taken as a failure.
    if (size == 0) return;
    bytes_ += size;
    // Only the last part is compared: 50 bytes at address 100 followed by data at 150 become one
    // longer part.
    if (!parts_.empty() && static_cast<std::uint8_t*>(parts_.back().iov_base) + parts_.back().iov_len == data) {
        parts_.back().iov_len += size;
        return;
    }
    parts_.push_back({const_cast<std::uint8_t*>(data), size});
}

void GatheredWrite::clear() {
    parts_.clear();
    bytes_ = 0;
}

// Uses up the parts as it writes, moving their starts and lengths, while size() keeps the full
// total. Call clear() before gathering another run.
std::error_code GatheredWrite::writeAt(int fd, std::uint64_t offset) {
    if (std::error_code refused = diskChangeRefusal()) return refused;
    std::size_t first = 0;
    while (first < parts_.size()) {
        // One pwritev takes at most IOV_MAX parts; the outer loop sends the rest.
        const int count = static_cast<int>(std::min<std::size_t>(parts_.size() - first, IOV_MAX));
        const ssize_t w = ::pwritev(fd, &parts_[first], count, static_cast<off_t>(offset));
        if (w < 0 && errno == EINTR) continue;
        if (w < 0) return lastSystemError();
        if (w == 0) return std::make_error_code(std::errc::io_error);
        offset += static_cast<std::uint64_t>(w);
        // A short write may end inside a part. With parts of 10 and 20 bytes and 15 written, the
        // first is used up and the second keeps its last 15, where the next call begins.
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

}  // namespace core
