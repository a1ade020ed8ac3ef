#pragma once
// The decree and determination dates of a new election, and the confirmation of its period
// calendar.
#include "overtime/message.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace overtime {

// "Conferma" of the decree step. The determination may lie at most 55 days before the election;
// "Politiche_Regionali" is exempt and only informed, and then keeps period 3 open.
struct DecreeDecision {
    enum class Kind { Refused, Accepted, AcceptedAsException };
    Kind kind = Kind::Refused;
    std::optional<Message> message;
};
DecreeDecision decideDecreeDates(std::string_view type, std::string_view electionDate, std::string_view decree,
                                 std::string_view determination);

// "Conferma" of the calendar: a period is incomplete when either of its boxes is empty ("//"
// counts as filled). The message and the period (1 to 3) whose start box takes the focus.
struct CalendarRefusal {
    Message message;
    int firstIncompletePeriod = 1;
};
std::optional<CalendarRefusal> checkCalendar(const std::array<std::string, 6>& boxes);

}  // namespace overtime
