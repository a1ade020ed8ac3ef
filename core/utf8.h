#pragma once
// Text is UTF-8 in memory; the text boxes and the date boxes count characters, as a person sees them.
#include <string>
#include <string_view>

namespace core::utf8 {

// Malformed bytes become U+FFFD, so any input decodes.
std::u32string decode(std::string_view text);
std::string encode(std::u32string_view chars);
std::string encode(char32_t c);
std::size_t length(std::string_view text);   // in characters
// Plain ASCII, as nearly every name and number is: a character a byte, its own Windows-1252 and
// UTF-16 form, so that callers may skip decoding it.
bool isAscii(std::string_view text);
// The first `count` characters of `text`; all of it when it is shorter.
std::string firstCharacters(std::string_view text, std::size_t count);

}  // namespace core::utf8
