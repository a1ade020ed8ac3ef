#include "overtime/hour_box.h"

#include "core/blanks.h"

#include <string>

namespace overtime {

std::optional<std::int16_t> readHourBox(std::string_view text) {
    text = core::trimBlanks(text);
    if (text.empty()) return std::int16_t{0};
    if (text.size() > 5) return std::nullopt;
    int value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    if (value > 32767) return std::nullopt;
    return static_cast<std::int16_t>(value);
}

Message hourBoxRefusal(std::string_view text, HourBoxKind kind) {
    const bool paid = kind == HourBoxKind::Paid;
    return {"Il valore ( " + std::string(text) + " ) non è valido. Le ore " + (paid ? "liquidate" : "autorizzate") +
                " devono essere un numero intero da 0 a 32767.",
            paid ? "Ore liquidate" : "Ore autorizzate"};
}

}  // namespace overtime
