/*
 * Builds Key values from a typed character, from a key code or from a written name. The name
 * parser strips the modifier prefixes first, then tries the named keys, the function keys and
 * finally a single character. It finishes through the other two builders, so a key given by name
 * gets its code and character by the same rules, with the modifiers added.
 */
#include "platform/ui/keys.h"

#include "core/text_case.h"
#include "core/utf8.h"

#include <array>
#include <cctype>
#include <string_view>
#include <utility>

namespace ui {

namespace {

// Key codes of the punctuation keys of the usual keyboard; other characters report code 0.
int punctuationCode(char32_t c) {
    static constexpr std::array<std::pair<char32_t, int>, 11> table{{
        {U';', 186}, {U'=', 187}, {U',', 188}, {U'-', 189}, {U'.', 190}, {U'/', 191},
        {U'`', 192}, {U'[', 219}, {U'\\', 220}, {U']', 221}, {U'\'', 222},
    }};
    for (auto [ch, code] : table)
        if (ch == c) return code;
    // The caller still keeps the character: "+" becomes a key with code 0 that types "+".
    return 0;
}

}  // namespace

Key Key::forCharacter(char32_t c) {
    Key k;
    k.character = c;
    if (c >= U'a' && c <= U'z') {
        // Both cases share the upper-case code: "c" gives 67 without Shift, "C" gives 67 with it.
        k.code = static_cast<int>(c - U'a' + 'A');
    } else if (c >= U'A' && c <= U'Z') {
        k.code = static_cast<int>(c);
        k.shiftState = shift::Shift;
    } else if (c >= U'0' && c <= U'9') {
        k.code = static_cast<int>(c);
    } else if (c == U' ') {
        k.code = keys::Space;
    } else if (c == U'\r' || c == U'\n') {
        k.code = keys::Return;
        // A line feed becomes a carriage return, so Enter types the same character here as through
        // forCode.
        k.character = U'\r';
    } else if (c == U'\t') {
        k.code = keys::Tab;
    } else if (c == 8) {
        k.code = keys::Back;
    } else if (c == 27) {
        k.code = keys::Escape;
    } else {
        k.code = punctuationCode(c);
    }
    return k;
}

Key Key::forCode(int code, int shiftState) {
    Key k;
    k.code = code;
    k.shiftState = shiftState;
    switch (code) {
    case keys::Return: k.character = U'\r'; break;
    case keys::Escape: k.character = 27; break;
    case keys::Back: k.character = 8; break;
    case keys::Tab: k.character = U'\t'; break;
    case keys::Space: k.character = U' '; break;
    case keys::Decimal: k.character = U','; break;
    // Other codes leave the character 0, letters included: code 65 alone types nothing.
    default: break;
    }
    return k;
}

// `key` is written only on success; a false return leaves it as the caller had it.
bool Key::parse(const std::string& name, Key& key) {
    std::string_view rest = name;
    int state = shift::None;
    // A single character, "+" included, is a character key even when it looks like a prefix.
    for (;;) {
        const auto plus = rest.find('+');
        // In "Ctrl++" the first pass takes "Ctrl" and leaves "+", whose plus at position 0 ends
        // the loop as the key itself.
        if (plus == std::string_view::npos || plus == 0 || rest.size() == 1) break;
        const std::string_view prefix = rest.substr(0, plus);
        if (core::equalIgnoringCase(prefix, "shift")) state |= shift::Shift;
        else if (core::equalIgnoringCase(prefix, "ctrl")) state |= shift::Ctrl;
        else if (core::equalIgnoringCase(prefix, "alt")) state |= shift::Alt;
        else break;
        rest.remove_prefix(plus + 1);
    }
    // A prefix with nothing after it, such as "Ctrl+", names no key.
    if (rest.empty()) return false;

    static constexpr std::array<std::pair<std::string_view, int>, 17> named{{
        {"tab", keys::Tab}, {"enter", keys::Return}, {"esc", keys::Escape},
        {"backspace", keys::Back}, {"delete", keys::Delete}, {"space", keys::Space},
        {"left", keys::Left}, {"right", keys::Right}, {"up", keys::Up}, {"down", keys::Down},
        {"home", keys::Home}, {"end", keys::End}, {"escape", keys::Escape},
        {"pageup", keys::PageUp}, {"pagedown", keys::PageDown}, {"alt", keys::Menu},
        {"decimal", keys::Decimal},
    }};
    for (auto [n, code] : named) {
        if (core::equalIgnoringCase(rest, n)) {
            key = forCode(code, state);
            return true;
        }
    }
    if (rest.size() >= 2 && rest.size() <= 3 && (rest[0] == 'f' || rest[0] == 'F')) {
        const std::string digits(rest.substr(1));
        for (int n = 1; n <= 12; ++n) {
            // Comparing with the number's plain spelling refuses "F05" and "F13"; "F5" gives 112 +
            // 5 - 1 = 116.
            if (digits == std::to_string(n)) {
                key = forCode(keys::F1 + n - 1, state);
                return true;
            }
        }
        if (std::isdigit(static_cast<unsigned char>(digits[0]))) return false;
    }
    // Decoded first so that a letter of several bytes, such as "è", counts as one character.
    const std::u32string chars = core::utf8::decode(rest);
    if (chars.size() != 1) return false;
    // For "Ctrl+c" this gives code 67; the steps below then set the shift state to 2 and the
    // character to 67 - 65 + 1 = 3. A plain "A" keeps the Shift that forCharacter gave it.
    key = forCharacter(chars[0]);
    // With Shift, Ctrl or Alt named, a letter is its key with those alone ("Ctrl+A" is not Shift).
    if (state != shift::None && key.code >= 'A' && key.code <= 'Z') key.shiftState = state;
    else key.shiftState |= state;
    // Ctrl with a letter types the control character of that letter.
    if ((state & shift::Ctrl) && key.code >= 'A' && key.code <= 'Z') key.character = static_cast<char32_t>(key.code - 'A' + 1);
    return true;
}

}  // namespace ui
