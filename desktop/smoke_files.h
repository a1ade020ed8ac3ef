#pragma once
// The data files a desktop smoke test sets up, field by field as the program stores them.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace desktop::smoke {

// Writes bytes into a data file at `offset`, growing it with zeros as needed.
inline void poke(const std::filesystem::path& file, std::size_t offset, const std::string& bytes) {
    std::string content;
    if (std::ifstream in(file, std::ios::binary); in) content.assign(std::istreambuf_iterator<char>(in), {});
    if (content.size() < offset + bytes.size()) content.resize(offset + bytes.size(), '\0');
    content.replace(offset, bytes.size(), bytes);
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary | std::ios::trunc) << content;
}

// A currency field: ten-thousandths in eight little-endian bytes.
inline std::string currency(double value) {
    auto units = static_cast<std::uint64_t>(std::llround(value * 10000));
    std::string bytes;
    for (int i = 0; i < 8; ++i, units >>= 8) bytes += static_cast<char>(units & 0xFF);
    return bytes;
}

// A text field padded with blanks to its width.
inline std::string text(std::string value, std::size_t width) {
    value.resize(width, ' ');
    return value;
}

}  // namespace desktop::smoke
