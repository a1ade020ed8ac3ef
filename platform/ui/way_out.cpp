/*
 * Judges a button by its caption alone: isWayOut lets only command buttons through, and
 * isWayOutCaption compares the first word, lowered, with a fixed list.
 */
#include "platform/ui/way_out.h"

#include "platform/ui/command_button.h"

#include <array>
#include <string>

namespace ui {
namespace {

constexpr std::array<std::string_view, 3> kWayOutWords{"annulla", "esci", "chiudi"};

}  // namespace

bool isWayOutCaption(std::string_view caption) {
    std::string word;
    for (const char c : caption) {
        if (c == '&') continue;
        // Leading blanks are skipped; the first blank after a letter ends the word, so " &Annulla
        // ricerca" gives "annulla".
        if (c == ' ') {
            if (word.empty()) continue;
            break;
        }
        word += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    }
    for (const std::string_view wayOut : kWayOutWords)
        if (word == wayOut) return true;
    return false;
}

bool isWayOut(const Control& control) {
    if (control.kind() != ControlKind::CommandButton) return false;
    return isWayOutCaption(static_cast<const CommandButton&>(control).caption());
}

}  // namespace ui
