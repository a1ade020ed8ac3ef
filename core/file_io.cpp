#include "core/file_io.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace core {

std::error_code lastSystemError() { return {errno, std::generic_category()}; }

std::error_code readAt(int fd, std::uint8_t* data, std::size_t size, std::uint64_t offset, std::size_t& got) {
    got = 0;
    while (got < size) {
        const ssize_t r = ::pread(fd, data + got, size - got, static_cast<off_t>(offset + got));
        if (r < 0 && errno == EINTR) continue;
        if (r < 0) return lastSystemError();
        if (r == 0) break;
        got += static_cast<std::size_t>(r);
    }
    return {};
}

std::error_code writeAt(int fd, const std::uint8_t* data, std::size_t size, std::uint64_t offset) {
    std::size_t put = 0;
    while (put < size) {
        const ssize_t w = ::pwrite(fd, data + put, size - put, static_cast<off_t>(offset + put));
        if (w < 0 && errno == EINTR) continue;
        if (w < 0) return lastSystemError();
        if (w == 0) return std::make_error_code(std::errc::io_error);
        put += static_cast<std::size_t>(w);
    }
    return {};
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
    if (::fsync(fd) != 0 && errno != EINVAL) error = lastSystemError();
    ::close(fd);
    return error;
}

}  // namespace core
