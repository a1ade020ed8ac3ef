#pragma once
// DateFieldRules: how every date box of the program is typed and left, as pure functions. A form
// binds its boxes to them and does what the result says (show the message, set the text, move
// the focus); the steps a form adds after them belong to that form.
//
// Which box takes which rule:
//   election date boxes (txtDataEle) of the entry, revision, deletion, date-change, statement,
//   station, printout and payment forms: characterFilter on Change, formatOnLeaving on LostFocus
//   (the revision form runs its LostFocus operation at once when characterFilter passes); an
//   election date that is no date is refused by the election's own check, with the form's message;
//   decree/determination, new period dates, payment dates, the parameters form's txtDataEle:
//   leaveDateBox on LostFocus only; the date-change form's decree/determination and the members'
//   birth date only take its refusal, the first keeping the text as typed, the second shown
//   "dd/mm/yyyy";
//   the period calendar of frmCompStraord: periodBoxChange / periodStartBoxLeave / periodEndBoxLeave.
#include "core/message.h"

#include <optional>
#include <string>
#include <string_view>

namespace core {

class DateFieldRules {
public:
    // Every message of a date box has the OK button.
    using Message = core::Message;
    using Icon = Message::Icon;

    // The 13 characters the filter refuses, in the order it knows them.
    static constexpr std::string_view kRefusedCharacters = "()[]#.,*:;'_\\";

    // What the filter does to a text that holds a refused character: one message naming the
    // first such character, then the box is emptied and given `keptText`, the text with every
    // refused character taken out and every other character kept. Both assignments run the box's
    // Change again: the first stops at the empty text, the second passes, so one change of the
    // text brings one message whatever its length. For a character typed at the end this is the
    // plain cut of the last character. The caret stays after the characters that were before it.
    struct Refusal {
        char culprit = 0;
        Message message;
        std::string keptText;
        std::size_t caretAfter = 0;  // in characters
    };

    // The character filter run by a date box's Change; `caret` is where the caret stood, in
    // characters (at the end when larger than the text). No value: the text passes (an empty or
    // blank text always passes).
    static std::optional<Refusal> characterFilter(std::string_view text, std::size_t caret = std::string_view::npos);

    // The rewrite run by a date box's LostFocus: a date becomes "dd-mm-yy", any other text stays.
    static std::string formatOnLeaving(std::string_view text);

    // A date box being left: a date is rewritten "dd-mm-yy"; the empty box, blanks and the "//"
    // mark stay as they are. Any other text ("123", "31-02-24", "ab") is no date: `refusal` says
    // so, the text stays for the person to correct and the focus goes back to the box, so that
    // nothing stores it.
    struct Leave {
        std::string text;
        std::optional<Message> refusal;
    };
    static Leave leaveDateBox(std::string_view text);
    static std::string noDateText(std::string_view text);

    // Change of a calendar box of period 1, 2 or 3 (frmCompStraord), steps on its own text.
    struct PeriodBoxChange {
        std::optional<Message> valueWarning;  // "valore non  valido": a warning only, the steps go on
        std::optional<Message> cancelHint;    // the text is "--": show it, focus the period's start box
        bool runFilter = false;               // run characterFilter (signum) on the box last focused,
                                              // unless the period's "Annulla" box is ticked
    };
    static PeriodBoxChange periodBoxChange(std::string_view text, int period);

    // LostFocus of a calendar box: the text it keeps and, for an incomplete date or a text that
    // is no date, the message after which the focus goes back to the same box. `formatted` says the date formatting ran
    // (for the period-1 start box the authorisation start check follows then).
    struct PeriodBoxLeave {
        std::string text;
        std::optional<Message> incomplete;
        bool formatted = false;
    };
    static PeriodBoxLeave periodStartBoxLeave(std::string_view text);
    // The end box is checked and formatted only when both boxes of the period hold text.
    static PeriodBoxLeave periodEndBoxLeave(std::string_view startText, std::string_view endText);

    // The period-1 start may not come before the decree date or, when the determination came more
    // than 10 days after the decree, before the determination date. Returns the refusal (title
    // "Data errata", the focus goes back to the box, the text stays). A date that does not read
    // as a date leaves nothing to compare, so nothing is refused.
    static std::optional<Message> authorisationStartCheck(std::string_view start, std::string_view decree,
                                                          std::string_view determination);
};

}  // namespace core
