/*
 * Turns the type and date texts of an election into the words of a report header.
 */
#include "payments/election_captions.h"

#include "core/blanks.h"
#include "core/number_readers.h"
#include "core/number_writers.h"

#include <array>
#include <cmath>

namespace payments {

std::string electionTypeCaption(std::string_view type) {
    std::string caption;
    for (char c : core::trimBlanks(type)) {
        if (c == '_')
            caption += " e ";
        else
            caption += c;
    }
    return caption;
}

std::optional<std::string> electionDateCaption(std::string_view date) {
    static constexpr std::array<const char*, 12> months{
        " Gennaio ", " Febbraio ", " Marzo ",     " Aprile ",  " Maggio ",   " Giugno ",
        " Luglio ",  " Agosto ",   " Settembre ", " Ottobre ", " Novembre ", " Dicembre "};
    // The year stands at positions 6 and 7; a shorter text would cut it off or make substr throw.
    if (date.size() < 8) return std::nullopt;
    const double month = core::leadingNumber(date.substr(3, 2));
    // Letters such as "ab" give no month, and a fraction fails the floor check, so the index below
    // is whole and within 0 to 11.
    if (month < 1 || month > 12 || month != std::floor(month)) return std::nullopt;
    // Drops the leading zero: "05" becomes "5".
    const std::string day = core::formatNumber(core::leadingNumber(date.substr(0, 2)), core::NumberPattern::WholeOrBlank);
    return "del " + day + months[static_cast<std::size_t>(month) - 1] + "20" + std::string(date.substr(6, 2));
}

}  // namespace payments
