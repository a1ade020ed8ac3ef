/*
 * Turns stored election keys into the wording shown to people: a type with underscores becomes a
 * phrase, and a date cut by character position becomes day, month name and year.
 */
#include "forms_common/election_captions.h"

#include "core/blanks.h"
#include "core/number_readers.h"

#include <array>

namespace forms_common {

// "Provinciali_Comunali" becomes "Provinciali e Comunali".
std::string electionCaption(std::string_view type) {
    std::string caption;
    for (char c : core::trimBlanks(type)) {
        if (c == '_') caption += " e ";
        else caption += c;
    }
    return caption;
}

std::optional<std::string> dateCaption(std::string_view date) {
    static constexpr std::array<std::string_view, 12> kMonths = {
        " Gennaio ", " Febbraio ", " Marzo ",     " Aprile ",  " Maggio ",   " Giugno ",
        " Luglio ",  " Agosto ",   " Settembre ", " Ottobre ", " Novembre ", " Dicembre ",
    };
    // Shorter texts have no full month at positions 3 and 4, and the cuts below need them.
    if (date.size() < 5) return std::nullopt;
    const double month = core::leadingNumber(date.substr(3, 2));
    if (month < 1 || month > 12 || month != static_cast<int>(month)) return std::nullopt;
    const int day = static_cast<int>(core::leadingNumber(date.substr(0, 2)));
    // The year is taken as two digits after "20": "26-05-24" gives "del 26 Maggio 2024".
    const std::string_view year = date.size() > 6 ? date.substr(6) : std::string_view();
    return "del " + std::to_string(day) + std::string(kMonths[static_cast<std::size_t>(month) - 1]) + "20" +
           std::string(year);
}

}  // namespace forms_common
