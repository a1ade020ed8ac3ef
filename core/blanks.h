#pragma once
// Blanks around typed and stored texts. Only the blank itself counts: fixed-width fields are
// padded with it, and a tab or a line end typed into a box is part of the text.
#include <string_view>

namespace core {

// A typed name without the blanks around it, as the pickers' texts are taken.
std::string_view trimBlanks(std::string_view text);
std::string_view trimLeadingBlanks(std::string_view text);
std::string_view trimTrailingBlanks(std::string_view text);

}  // namespace core
