#pragma once
// Copies of a few bytes, the most a field change takes: done in place with at most two loads and
// two stores, where a call to the library's copy costs more than the bytes themselves.
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace core {

// `size` bytes from `from` to `to`, which do not overlap.
inline void copyBytes(std::uint8_t* to, const std::uint8_t* from, std::size_t size) {
    if (size > 16) {
        std::memcpy(to, from, size);
    } else if (size >= 8) {
        std::uint64_t first, last;
        std::memcpy(&first, from, 8);
        std::memcpy(&last, from + size - 8, 8);
        std::memcpy(to, &first, 8);
        std::memcpy(to + size - 8, &last, 8);
    } else if (size >= 4) {
        std::uint32_t first, last;
        std::memcpy(&first, from, 4);
        std::memcpy(&last, from + size - 4, 4);
        std::memcpy(to, &first, 4);
        std::memcpy(to + size - 4, &last, 4);
    } else if (size > 0) {
        // One to three bytes: the first, the middle and the last cover them.
        const std::uint8_t a = from[0], b = from[size / 2], c = from[size - 1];
        to[0] = a;
        to[size / 2] = b;
        to[size - 1] = c;
    }
}

}  // namespace core
