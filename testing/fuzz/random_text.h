#pragma once
// What the fuzz driver types and pastes: digits, dates and the excluded-period mark "//",
// letters, accented letters, amounts, the characters the date and amount boxes refuse, control
// characters, and now and then a long string: `longLength` characters. Half the time, where the
// run has some, one of `words`: the types, dates, names and numbers of its own set-up, so that a
// search finds something and a box takes what it expects.
#include "testing/fuzz/random_source.h"

#include <string>
#include <vector>

namespace fuzz {

std::string randomText(RandomSource& random, std::size_t longLength, const std::vector<std::string>& words);

// A long string is pasted at its full length; typed, it is cut to this: each key re-encodes the
// whole text of the box, so 10,000 keys take most of a minute under the sanitizers, which says
// nothing of a person's key.
inline constexpr std::size_t kLongPaste = 10000;
inline constexpr std::size_t kLongTyping = 500;

// One character to press as a key, in the form the scenario's `key` statement takes it.
std::string randomKeyName(RandomSource& random);

}  // namespace fuzz
