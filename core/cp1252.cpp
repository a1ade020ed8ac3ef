/*
 * Converts text both ways through one table, searched by code point when encoding and indexed by
 * byte when decoding. Outside 0x80–0x9F a byte and its code point are the same number.
 */
#include "core/cp1252.h"

#include "core/utf8.h"

#include <array>
#include <cstdint>

namespace core {
namespace {

// Code points of bytes 0x80–0x9F; 0 where the code page defines nothing.
constexpr std::array<char32_t, 32> kHighControls = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

char encodeCodePoint(char32_t cp) {
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return static_cast<char>(cp);
    // The position found gives the byte: 0x20AC is at 0 and becomes 0x80, 0x017D is at 14 and
    // becomes 0x8E.
    for (std::size_t i = 0; i < kHighControls.size(); ++i)
        if (kHighControls[i] == cp && cp != 0) return static_cast<char>(0x80 + i);
    return '?';
}

}  // namespace

std::string toCp1252(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char32_t cp : utf8::decode(text)) out += encodeCodePoint(cp);  // a malformed byte is '?'
    return out;
}

std::string fromCp1252(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    for (char c : bytes) {
        // Where char is signed, bytes from 0x80 up are negative and would pass the test for plain
        // ASCII.
        const auto b = static_cast<std::uint8_t>(c);
        if (b < 0x80 || b >= 0xA0) out += utf8::encode(b);
        else if (char32_t cp = kHighControls[b - 0x80]) out += utf8::encode(cp);
        else out += '?';
    }
    return out;
}

}  // namespace core
