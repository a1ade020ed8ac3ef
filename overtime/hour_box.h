#pragma once
// The hour boxes take whole hours: the one reading of a box that the totals, the checks, the
// pricing and the save all use, so that what is checked is what is stored.
#include "overtime/message.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace overtime {

// A whole number from 0 to 32767, blanks around it allowed; the empty box counts 0. Anything else
// ("12abc", "-60", "7,5") has no value.
std::optional<std::int16_t> readHourBox(std::string_view text);

// Which hours a box holds: the refusal names them.
enum class HourBoxKind { Authorised, Paid };

// Shown when a box that does not read is left; the box keeps the focus.
Message hourBoxRefusal(std::string_view text, HourBoxKind kind = HourBoxKind::Authorised);

}  // namespace overtime
