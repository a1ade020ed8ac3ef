/*
 * Builds the text and key names a fuzz run enters from fixed tables, taking each choice from the
 * RandomSource passed in. Ordinary text is a few table pieces joined; long text is drawn character
 * by character from one alphabet. The order of the draws is part of the result: adding, removing
 * or reordering a draw or a table entry changes what a given seed produces.
 */
#include "testing/fuzz/random_text.h"

#include "core/utf8.h"

#include <vector>

namespace fuzz {
namespace {

const std::vector<std::string> kPieces = {
    // numbers and amounts
    "0", "1", "6", "12", "31", "32", "40", "99999", "2147483648", "-3", "12,50", "1.234,5", "16.375", "0,001",
    // dates, the excluded period and what comes near them
    "5/6/24", "05-06-24", "31/12/1999", "29-02-23", "1-4-", "//", "--", "1.2.3", "00-00-00", "32-13-99",
    // letters and names
    "a", "Rossi Mario", "ROMA", "xyz", "B8", "C4", "Comunali",
    // accented letters, as typed on an Italian keyboard
    "\u00e0", "\u00e8\u00e9", "\u00ec\u00f2\u00f9", "\u00c8", "Citt\u00e0", "\u00b0",
    // characters the date and amount boxes refuse or treat apart
    ".", ",", "(", ")", "[", "]", "#", "*", ":", ";", "'", "_", "\\", "\"", "/", "-", " ", "   ",
    // control characters
    "\t", "\r", "\n", "\r\n", "\x01", "\x08", "\x1b", "\x7f",
};

const std::vector<std::string> kLongAlphabets = {"0123456789", "abcdefghijklmnopqrstuvwxyz", "0123456789/-.", "\u00e8a1 "};

// Works on decoded characters, so the inserted piece cannot split a multi-byte one. The piece
// comes on top of `length`: 500 digits with "99999" put in make 505. `length` must be positive, as
// below() cannot take the size of an empty text.
std::string longText(RandomSource& random, std::size_t length) {
    const std::u32string alphabet = core::utf8::decode(random.oneOf(kLongAlphabets));
    std::u32string text;
    for (std::size_t i = 0; i < length; ++i) text += alphabet[random.below(alphabet.size())];
    if (random.percent(50)) text.insert(random.below(text.size()), core::utf8::decode(random.oneOf(kPieces)));
    return core::utf8::encode(text);
}

}  // namespace

std::string randomText(RandomSource& random, std::size_t longLength, const std::vector<std::string>& words) {
    // With no words the draw itself is skipped, so a seed gives other texts with and without them.
    // With words, long text comes up in 1.5% of calls (half of 3%).
    if (!words.empty() && random.percent(50)) return random.oneOf(words);
    if (random.percent(3)) return longText(random, longLength);
    if (random.percent(5)) return "";
    std::string text;
    const std::size_t pieces = 1 + random.below(3);
    for (std::size_t i = 0; i < pieces; ++i) text += random.oneOf(kPieces);
    return text;
}

std::string randomKeyName(RandomSource& random) {
    static const std::vector<std::string> named = {
        "Tab", "Shift+Tab", "Enter", "Esc", "Backspace", "Delete", "Space", "Left", "Right", "Up", "Down",
        "Home", "End", "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "Ctrl+F5", "Shift+F2",
    };
    static const std::vector<std::string> characters = {
        "0", "1", "5", "9", "a", "Z", "/", "-", ".", ",", "#", "(", "'", "\u00e8", "\u00e0", " ", "\"",
    };
    return random.percent(60) ? random.oneOf(named) : random.oneOf(characters);
}

}  // namespace fuzz
