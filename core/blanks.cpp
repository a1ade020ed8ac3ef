/*
 * Trims by narrowing views, so nothing is copied and the results point into the caller's text;
 * only withoutPadding hands back a string of its own.
 */
#include "core/blanks.h"

namespace core {

std::string_view trimBlanks(std::string_view text) { return trimTrailingBlanks(trimLeadingBlanks(text)); }

std::string_view trimLeadingBlanks(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    return text;
}

std::string_view trimTrailingBlanks(std::string_view text) {
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    return text;
}

std::string withoutPadding(std::string text) {
    text.resize(trimTrailingBlanks(text).size());
    return text;
}

}  // namespace core
