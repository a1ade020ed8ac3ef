#pragma once
// Reading and writing at an offset of an open file, whole, through interrupted and short calls, and
// flushing files and folders; the writes and cuts pass the disk gate (disk_gate.h).
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <sys/uio.h>
#include <system_error>
#include <vector>

namespace core {

// The error the last system call left in errno.
std::error_code lastSystemError();

// Reads up to `size` bytes at `offset` into `data`; `got` is what was there (less at the end).
std::error_code readAt(int fd, std::uint8_t* data, std::size_t size, std::uint64_t offset, std::size_t& got);
// Writes all `size` bytes at `offset`.
std::error_code writeAt(int fd, const std::uint8_t* data, std::size_t size, std::uint64_t offset);
// Sets the length of a file.
std::error_code resizeFile(int fd, std::uint64_t length);
// Flushes a file's bytes and length to the disk (fdatasync).
std::error_code flushFile(int fd);
// Starts the disk on `size` bytes just written at `offset`, without waiting for it: the flush that
// follows waits only for what is still on its way. A long run is worth it; a few pages are not.
void startWriteback(int fd, std::uint64_t offset, std::uint64_t size);
// The whole content of `file`; a folder is refused.
std::error_code readWholeFile(const std::filesystem::path& file, std::vector<std::uint8_t>& content);
// Flushes a folder's entries (the files made or removed in it).
std::error_code flushFolder(const std::filesystem::path& folder);

// Bytes that follow one another in the file, written with as few calls as they take from wherever
// they lie in memory; parts that follow one another in memory too are one.
class GatheredWrite {
public:
    void add(const std::uint8_t* data, std::size_t size);
    std::uint64_t size() const { return bytes_; }
    void clear();
    std::error_code writeAt(int fd, std::uint64_t offset);

private:
    std::vector<iovec> parts_;
    std::uint64_t bytes_ = 0;
};

}  // namespace core
