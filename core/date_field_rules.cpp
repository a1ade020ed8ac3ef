/*
 * Decides what becomes of the text in a date box, while it changes and when the box is left, and
 * checks a start date against two reference dates. The answers are returned as values: the text to
 * keep, an Italian message if one is due, and flags for the caller. No state is kept between
 * calls, so each decision rests on the arguments alone. Whether a text is a date is settled by
 * readDate, and the rewriting by formatDateText.
 */
#include "core/date_field_rules.h"

#include "core/blanks.h"
#include "core/date.h"
#include "core/number_readers.h"
#include "core/utf8.h"

#include <algorithm>

namespace core {
namespace {

constexpr std::string_view kFilterTitle = "formato data";
constexpr std::string_view kPeriodDatesTitle = "Date periodi";
constexpr std::string_view kCancelTitle = "Annullamento periodo";
constexpr std::string_view kIncompleteText = "inserite la data per intero";
constexpr std::string_view kIncompleteTitle = "data errata";
constexpr std::string_view kStartTitle = "Data errata";
constexpr std::string_view kFromDecree = "AUTORIZZARE dalla data del decreto o successive";
constexpr std::string_view kFromDetermination = "AUTORIZZARE dalla data della determinazione o successive";
// A determination up to this many days after the decree still lets overtime start from the decree.
constexpr int kDecreeGraceDays = 10;

std::string ordinal(int period) { return std::to_string(period) + "\u00b0"; }

}  // namespace

// The message names only the first refused character, but all of them are taken out, so one pass
// leaves a text that this filter accepts.
std::optional<DateFieldRules::Refusal> DateFieldRules::characterFilter(std::string_view text, std::size_t caret) {
    const std::string_view trimmed = trimBlanks(text);
    if (trimmed.empty()) return std::nullopt;
    const auto culprit = trimmed.find_first_of(kRefusedCharacters);
    if (culprit == std::string_view::npos) return std::nullopt;

    Refusal refusal;
    refusal.culprit = trimmed[culprit];
    refusal.message = {std::string("Il formato ( ") + refusal.culprit +
                           " ) non \u00e8 esatto. Inserire il simbolo  ( / )  oppure  ( - )  ",
                       std::string(kFilterTitle), Message::Buttons::Ok, Icon::Question};
    // Refused characters are plain ASCII, never part of a multi-byte character, so they are taken
    // out byte by byte; the caret counts characters (the bytes that start one).
    std::size_t characters = 0, removedBeforeCaret = 0;
    for (const char c : text) {
        // UTF-8 continuation bytes have the form 10xxxxxx; any other byte starts a character.
        const bool startsCharacter = (static_cast<unsigned char>(c) & 0xC0) != 0x80;
        if (kRefusedCharacters.find(c) == std::string_view::npos) refusal.keptText += c;
        else if (characters < caret) ++removedBeforeCaret;
        if (startsCharacter) ++characters;
    }
    // The caret is first held to the end of the text, then moved back by what was removed before
    // it. If x is refused, 1x2x3 with the caret at 4 keeps 123 and puts the caret at 2, still
    // after the 2.
    refusal.caretAfter = std::min(caret, characters) - removedBeforeCaret;
    return refusal;
}

std::string DateFieldRules::formatOnLeaving(std::string_view text) { return formatDateText(text); }

std::string DateFieldRules::noDateText(std::string_view text) {
    return "Data non valida: " + std::string(trimBlanks(text));
}

DateFieldRules::Leave DateFieldRules::leaveDateBox(std::string_view text) {
    const std::string_view trimmed = trimBlanks(text);
    // The mark is compared untrimmed, so two slashes with a single blank after them get the
    // message.
    if (trimmed.empty() || isExcludedMark(text) || readDate(text)) return {formatOnLeaving(text), std::nullopt};
    return {std::string(text), Message{noDateText(text), std::string(kStartTitle)}};
}

DateFieldRules::PeriodBoxChange DateFieldRules::periodBoxChange(std::string_view text, int period) {
    PeriodBoxChange change;
    // No day exceeds 31. The warning does not end the function, so one change can carry it
    // together with the cancel hint or the filter flag.
    if (leadingNumber(text) > 31) change.valueWarning = Message{"valore non  valido", std::string(kPeriodDatesTitle)};
    if (text.empty()) return change;
    // Returning here leaves runFilter unset, so the hint comes without a request for the filter.
    if (text == "--") {
        change.cancelHint = Message{"Per annullare il " + ordinal(period) + " periodo inserire ( // )",
                                    std::string(kCancelTitle), Message::Buttons::Ok, Icon::Question};
        return change;
    }
    change.runFilter = true;
    return change;
}

DateFieldRules::PeriodBoxLeave DateFieldRules::periodStartBoxLeave(std::string_view text) {
    const std::string_view trimmed = trimBlanks(text);
    if (text.empty() || trimmed == kExcludedMark) return {std::string(text), std::nullopt, false};
    // The shortest readable date, such as 5/3/9, has five characters, so anything shorter is
    // reported as incomplete rather than invalid. A box holding only blanks also ends here, since
    // the test above looks for a truly empty text.
    if (utf8::length(trimmed) < 5) {
        return {std::string(text), Message{std::string(kIncompleteText), std::string(kIncompleteTitle)}, false};
    }
    if (!readDate(text)) return {std::string(text), Message{noDateText(text), std::string(kStartTitle)}, false};
    return {formatOnLeaving(text), std::nullopt, true};
}

DateFieldRules::PeriodBoxLeave DateFieldRules::periodEndBoxLeave(std::string_view startText, std::string_view endText) {
    // Without a start the end is not judged at all; its text goes back untouched, with no message.
    if (startText.empty() || endText.empty()) return {std::string(endText), std::nullopt, false};
    return periodStartBoxLeave(endText);
}

std::optional<DateFieldRules::Message> DateFieldRules::authorisationStartCheck(std::string_view start, std::string_view decree,
                                                                               std::string_view determination) {
    const auto startDate = readDate(start);
    const auto decreeDate = readDate(decree);
    const auto determinationDate = readDate(determination);
    if (!startDate || !decreeDate || !determinationDate) return std::nullopt;

    // With a decree of 01-03-09, a determination of 11-03-09 is 10 days later and the decree still
    // counts; one of 12-03-09 makes 11 and becomes the reference. A determination before the
    // decree gives a negative count, so the decree stays.
    const bool fromDetermination = daysBetween(*decreeDate, *determinationDate) > kDecreeGraceDays;
    const Date& reference = fromDetermination ? *determinationDate : *decreeDate;
    // A start on the reference day itself gives 0 and is accepted.
    if (daysBetween(reference, *startDate) >= 0) return std::nullopt;
    return Message{std::string(fromDetermination ? kFromDetermination : kFromDecree), std::string(kStartTitle)};
}

}  // namespace core
