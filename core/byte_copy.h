#pragma once
// Copies of a few bytes, the most a field change takes: done in place with at most two loads and
// two stores, where a call to the library's copy costs more than the bytes themselves.
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace core {

// The first and the last word of `size` bytes (at least one word, at most two), which between
// them cover all of it.
template <typename Word>
inline void copyFirstAndLastWord(std::uint8_t* to, const std::uint8_t* from, std::size_t size) {
    Word first, last;
    std::memcpy(&first, from, sizeof(Word));
    std::memcpy(&last, from + size - sizeof(Word), sizeof(Word));
    std::memcpy(to, &first, sizeof(Word));
    std::memcpy(to + size - sizeof(Word), &last, sizeof(Word));
}

// `size` bytes from `from` to `to`, which do not overlap.
inline void copyBytes(std::uint8_t* to, const std::uint8_t* from, std::size_t size) {
    if (size > 16) {
        std::memcpy(to, from, size);
    } else if (size >= 8) {
        copyFirstAndLastWord<std::uint64_t>(to, from, size);
    } else if (size >= 4) {
        copyFirstAndLastWord<std::uint32_t>(to, from, size);
    } else if (size > 0) {
        // One to three bytes: the first, the middle and the last cover them.
        const std::uint8_t a = from[0], b = from[size / 2], c = from[size - 1];
        to[0] = a;
        to[size / 2] = b;
        to[size - 1] = c;
    }
}

}  // namespace core
