/*
 * Decides whether typed dates can be taken and hands back the message to show instead of showing
 * it. The two functions keep no state and do not call each other: decideDecreeDates gives a kind
 * with an optional message, while checkCalendar gives nothing when the calendar is complete.
 */
#include "overtime/decree_dates.h"

#include "core/blanks.h"
#include "core/date.h"

namespace overtime {

DecreeDecision decideDecreeDates(std::string_view type, std::string_view electionDate, std::string_view decree,
                                 std::string_view determination) {
    using Kind = DecreeDecision::Kind;
    // Tested before the format, so that a missing date gets its own message.
    if (decree.empty() || determination.empty()) return {Kind::Refused, Message{"Date incomplete", "Errore"}};
    const auto election = core::readDate(electionDate);
    const auto determined = core::readDate(determination);
    if (!election || !determined || !core::readDate(decree))
        return {Kind::Refused, Message{"Le date devono essere nel formato gg-mm-aa.", "Errore"}};
    // Placed after the format check, so the exempt type still needs readable dates, and before the
    // 55-day limit, which it skips.
    if (core::trimBlanks(type) == "Politiche_Regionali")
        return {Kind::AcceptedAsException,
                Message{"IN CASO ECCEZIONALE E' STATA DATA LA POSSIBILITA' DI\rAUTORIZZARE OLTRE 10 GIORNI LA DATA DI "
                        "PUBBLICAZIONE DEL DECRETO",
                        "AUTORIZZAZIONE ELEZIONI " + std::string(core::trimBlanks(type))}};
    // From 11-04-24 to an election on 05-06-24 is 55 days and passes; from 10-04-24 it is 56 and
    // is refused. A determination after the election gives a negative difference and passes. The
    // decree date takes no part in the comparison.
    if (core::daysBetween(*determined, *election) > 55)
        return {Kind::Refused, Message{"data autorizzazione oltre i termini di gg 55 dalla data delle elezioni.", "Errore"}};
    return {Kind::Accepted, std::nullopt};
}

std::optional<CalendarRefusal> checkCalendar(const std::array<std::string, 6>& boxes) {
    static constexpr std::array<std::string_view, 3> kLines = {
        "Date del 1° periodo incomplete.", "Date del 2° periodo incomplete.", "Date del 3° periodo incomplete."};
    std::string text;
    int first = 0;
    for (int period = 0; period < 3; ++period) {
        // Boxes alternate start and end, so period index 1 uses boxes 2 and 3.
        const bool incomplete = boxes[2 * period].empty() || boxes[2 * period + 1].empty();
        // Periods are numbered from 1 here, which leaves 0 free to mean that none is incomplete.
        if (incomplete && first == 0) first = period + 1;
        // A complete period still adds its "\r", so each period keeps its own line in the message.
        text += std::string(incomplete ? kLines[period] : "") + "\r";
    }
    if (first == 0) return std::nullopt;
    text += "Inserire le date del periodo. Altrimenti se si deve escludere il periodo dal conteggio, inserire nelle "
            "caselle delle date [ // ] senza spazi.";
    return CalendarRefusal{Message{text, "Date periodi", Message::Buttons::Ok, Message::Icon::Question}, first};
}

}  // namespace overtime
