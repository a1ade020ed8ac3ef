#pragma once
// Text is UTF-8 in memory; the text boxes count positions in characters, as a person sees them.
#include <string>
#include <string_view>

namespace ui::utf8 {

// Malformed bytes become U+FFFD, so any input decodes.
std::u32string decode(std::string_view text);
std::string encode(std::u32string_view chars);
std::string encode(char32_t c);
std::size_t length(std::string_view text);   // in characters

}  // namespace ui::utf8
