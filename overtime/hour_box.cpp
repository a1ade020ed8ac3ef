/*
 * Reads an hour box as a 16-bit count and words the refusal for text that gives none.
 */
#include "overtime/hour_box.h"

#include "core/blanks.h"
#include "core/number_readers.h"

#include <string>

namespace overtime {

std::optional<std::int16_t> readHourBox(std::string_view text) {
    // Blank text is settled as 0 here, before the number reader, whose empty result means a
    // refusal.
    if (core::trimBlanks(text).empty()) return std::int16_t{0};
    const auto hours = core::readWholeNumber16(text);
    if (!hours || *hours < 0) return std::nullopt;
    return hours;
}

Message hourBoxRefusal(std::string_view text, HourBoxKind kind) {
    const bool paid = kind == HourBoxKind::Paid;
    return {"Il valore ( " + std::string(text) + " ) non è valido. Le ore " + (paid ? "liquidate" : "autorizzate") +
                " devono essere un numero intero da 0 a 32767.",
            paid ? "Ore liquidate" : "Ore autorizzate"};
}

}  // namespace overtime
