/*
 * Converts between UTF-8 bytes and code points, and counts and cuts text by code point rather than
 * by byte. Decoding and encoding both turn surrogates and values above 0x10FFFF into U+FFFD, so
 * what is encoded is well formed whatever comes in. Counting and cutting decode only when isAscii
 * finds a byte of 0x80 or more.
 */
#include "core/utf8.h"

#include <algorithm>

namespace core::utf8 {

namespace {
constexpr char32_t kReplacement = 0xFFFD;
}

bool isAscii(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

std::u32string decode(std::string_view text) {
    std::u32string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const auto b0 = static_cast<unsigned char>(text[i]);
        int extra = 0;
        char32_t c = 0;
        if (b0 < 0x80) { c = b0; }
        else if ((b0 & 0xE0) == 0xC0) { c = b0 & 0x1F; extra = 1; }
        else if ((b0 & 0xF0) == 0xE0) { c = b0 & 0x0F; extra = 2; }
        else if ((b0 & 0xF8) == 0xF0) { c = b0 & 0x07; extra = 3; }
        else { out.push_back(kReplacement); ++i; continue; }
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            if (i + k >= text.size()) { ok = false; break; }
            const auto b = static_cast<unsigned char>(text[i + k]);
            if ((b & 0xC0) != 0x80) { ok = false; break; }
            // Each continuation byte adds six low bits: for C3 8C, c goes from 3 to (3 << 6) |
            // 0x0C = 0xCC, "Ì".
            c = (c << 6) | (b & 0x3F);
        }
        // Only the lead byte is consumed, so the bytes after it are read afresh: C3 41 gives
        // U+FFFD and then "A".
        if (!ok) { out.push_back(kReplacement); ++i; continue; }
        // A complete sequence with a forbidden value is consumed whole and gives one U+FFFD: C0 AF
        // yields 0x2F, below 0x80.
        const bool overlong = (extra == 1 && c < 0x80) || (extra == 2 && c < 0x800) || (extra == 3 && c < 0x10000);
        if (overlong || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = kReplacement;
        out.push_back(c);
        i += static_cast<std::size_t>(extra) + 1;
    }
    return out;
}

std::string encode(char32_t c) {
    std::string out;
    if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = kReplacement;
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
    return out;
}

std::string encode(std::u32string_view chars) {
    std::string out;
    out.reserve(chars.size());
    for (char32_t c : chars) out += encode(c);
    return out;
}

std::size_t length(std::string_view text) { return isAscii(text) ? text.size() : decode(text).size(); }

std::string firstCharacters(std::string_view text, std::size_t count) {
    if (isAscii(text)) return std::string(text.substr(0, count));
    const std::u32string chars = decode(text);
    // Uncut text keeps its bytes, malformed ones included; a cut re-encodes them as U+FFFD.
    return count >= chars.size() ? std::string(text) : encode(std::u32string_view(chars).substr(0, count));
}

}  // namespace core::utf8
