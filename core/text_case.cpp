#include "core/text_case.h"

#include <algorithm>
#include <cstdint>

namespace core {
namespace {

// Lower-case letters of the code page outside ASCII and Latin-1, as UTF-8 pairs led by 0xC5,
// with the second byte of their capitals.
struct Pair { std::uint8_t lower; std::uint8_t upper; };
constexpr Pair kLatinExtendedA[] = {{0x93, 0x92} /* œ Œ */, {0xA1, 0xA0} /* š Š */, {0xBE, 0xBD} /* ž Ž */};

}  // namespace

std::string upperCase(std::string_view utf8) {
    std::string out(utf8);
    for (std::size_t i = 0; i < out.size(); ++i) {
        auto& c = reinterpret_cast<unsigned char&>(out[i]);
        if (c >= 'a' && c <= 'z') {
            c = static_cast<unsigned char>(c - 'a' + 'A');
            continue;
        }
        if (i + 1 >= out.size()) break;
        auto& next = reinterpret_cast<unsigned char&>(out[i + 1]);
        if (c == 0xC3 && next >= 0xA0 && next <= 0xBE && next != 0xB7) {  // à … þ, not ÷
            next = static_cast<unsigned char>(next - 0x20);
            ++i;
        } else if (c == 0xC3 && next == 0xBF) {  // ÿ → Ÿ
            c = 0xC5;
            next = 0xB8;
            ++i;
        } else if (c == 0xC5) {
            for (const Pair& p : kLatinExtendedA)
                if (next == p.lower) next = p.upper;
            ++i;
        }
    }
    return out;
}

char lowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

std::string lowerAscii(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = lowerAscii(c);
    return out;
}

bool equalIgnoringCase(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) { return lowerAscii(x) == lowerAscii(y); });
}

bool lessIgnoringCase(std::string_view a, std::string_view b) {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return static_cast<unsigned char>(lowerAscii(x)) < static_cast<unsigned char>(lowerAscii(y));
    });
}

}  // namespace core
