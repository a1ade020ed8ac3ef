#pragma once
// Reading and writing at an offset of an open file, whole, through interrupted and short calls.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <system_error>
#include <vector>

namespace core {

// The error the last system call left in errno.
std::error_code lastSystemError();

// Reads up to `size` bytes at `offset` into `data`; `got` is what was there (less at the end).
std::error_code readAt(int fd, std::uint8_t* data, std::size_t size, std::uint64_t offset, std::size_t& got);
// Writes all `size` bytes at `offset`.
std::error_code writeAt(int fd, const std::uint8_t* data, std::size_t size, std::uint64_t offset);
// The whole content of `file`; a folder is refused.
std::error_code readWholeFile(const std::filesystem::path& file, std::vector<std::uint8_t>& content);
// Flushes a folder's entries (the files made or removed in it).
std::error_code flushFolder(const std::filesystem::path& folder);

}  // namespace core
