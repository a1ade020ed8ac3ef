/*
 * Scans a decoded caption for the letter its access key uses.
 */
#include "platform/ui/captioned_control.h"

#include "core/utf8.h"

#include <cwctype>

namespace ui {

char32_t accessLetter(std::string_view caption) {
    const std::u32string text = core::utf8::decode(caption);
    for (std::size_t i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != U'&') continue;
        if (text[i + 1] == U'&') {
            // Passes the pair's second "&", so "A&&B&c" gives 'C', not 'B'.
            ++i;
            continue;
        }
        return static_cast<char32_t>(std::towupper(static_cast<wint_t>(text[i + 1])));
    }
    return 0;
}

}  // namespace ui
