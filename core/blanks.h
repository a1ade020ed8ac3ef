#pragma once
// Blanks around typed and stored texts. Only the blank itself counts: fixed-width fields are
// padded with it, and a tab or a line end typed into a box is part of the text.
#include <string>
#include <string_view>

namespace core {

// A typed name without the blanks around it, as the pickers' texts are taken.
std::string_view trimBlanks(std::string_view text);
std::string_view trimLeadingBlanks(std::string_view text);
std::string_view trimTrailingBlanks(std::string_view text);
// A stored fixed-width text as the person sees it: in a box, a list or a message, without the
// blanks that pad it to its width.
std::string withoutPadding(std::string text);

}  // namespace core
