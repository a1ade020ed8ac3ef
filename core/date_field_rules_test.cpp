/*
 * Exercises the date box rules as plain function calls, without a form: each test hands in text
 * and compares the returned text, messages and flags. The filter tests follow typed and pasted
 * characters until the text passes, the leaving tests check the rewrite to "dd-mm-yy" or the
 * refusal, and the calendar tests cover warnings, hints and the earliest allowed start. The tests
 * share no state, so they can run in any order. Message wording is compared exactly, doubled
 * blanks included, so a changed message must be changed here too.
 */
#include "core/date_field_rules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using core::DateFieldRules;
using Icon = DateFieldRules::Icon;

// Runs the filter as a box's Change does: the text set again runs Change again, until the text
// passes. Returns the culprits named, in order, and leaves the final text.
std::vector<char> typeIntoDateBox(std::string& text) {
    // Stays empty when the text passes at once. The caller's string is rewritten in place.
    std::vector<char> culprits;
    while (auto refusal = DateFieldRules::characterFilter(text)) {
        culprits.push_back(refusal->culprit);
        text = refusal->keptText;
        // A second refusal means that keptText still held a refused character. The break stops a
        // filter that never yields a passing text from looping forever.
        if (culprits.size() > 1) {
            ADD_FAILURE() << "the text left must pass at once: " << text;
            break;
        }
    }
    return culprits;
}

TEST(DateFieldRulesTest, FilterNamesTheCulpritWithTheExactMessage) {
    const auto refusal = DateFieldRules::characterFilter("12.");
    // ASSERT ends the test here when there is no value, so the lines below never dereference an
    // empty optional.
    ASSERT_TRUE(refusal.has_value());
    EXPECT_EQ(refusal->culprit, '.');
    EXPECT_EQ(refusal->message.text, "Il formato ( . ) non \u00e8 esatto. Inserire il simbolo  ( / )  oppure  ( - )  ");
    EXPECT_EQ(refusal->message.title, "formato data");
    EXPECT_EQ(refusal->message.icon, Icon::Question);
    EXPECT_EQ(refusal->keptText, "12");
    // No caret was given, so it counts as standing at the end: 3, less the one character removed,
    // is 2.
    EXPECT_EQ(refusal->caretAfter, 2u);
}

TEST(DateFieldRulesTest, EveryRefusedCharacterIsCaughtAndOthersPass) {
    // Building a std::string leaves out the literal's closing null, which a loop over the bare
    // literal would visit as well.
    for (char c : std::string("()[]#.,*:;'_\\")) {
        const auto refusal = DateFieldRules::characterFilter(std::string("1") + c);
        ASSERT_TRUE(refusal.has_value()) << c;
        EXPECT_EQ(refusal->culprit, c);
        EXPECT_EQ(refusal->keptText, "1");
    }
    // Passing the filter does not make a text a date: "abcde" and "--" pass here and are judged
    // only when the box is left.
    for (const char* text : {"", "   ", "12/05/09", "12-05-09", "1 5 09", "abcde", "//", "--", "+!?\"$%&=@"}) {
        EXPECT_FALSE(DateFieldRules::characterFilter(text).has_value()) << text;
    }
}

TEST(DateFieldRulesTest, RefusedCharactersGoAndEveryOtherCharacterStays) {
    const std::string longPaste = "." + std::string(40000, '7');
    // The expected caret is the old one less the refused characters standing before it. In "1.2.3"
    // with caret 5 both full stops lie before it, giving 3; in the bracket row with caret 2 only
    // "[" does, giving 1, although ten characters go.
    const struct { std::string typed; std::size_t caret; const char* culprit; std::string left; std::size_t caretAfter; } cases[] = {
        {"12.", 3, ".", "12", 2},                      // the ordinary case: the character just typed goes
        {"1.2.3", 5, ".", "123", 3},                   // pasted at once: one message, every full stop goes
        {" 1.", 3, ".", " 1", 2},                      // outer blanks are kept
        {"(12", 1, "(", "12", 0},                      // typed at the front: the digits stay
        {"12.05", 3, ".", "1205", 2},                  // typed in the middle: the caret stays where it was typed
        {"09.06.24", 8, ".", "090624", 6},
        {"1[2]#,*:;'_\\3", 2, "[", "123", 1},          // the first culprit is named
        {"\u00e8.\u00e8", 2, ".", "\u00e8\u00e8", 1},   // the caret counts characters, not bytes
        {"12.", std::string::npos, ".", "12", 2},      // no caret given: the end
        {longPaste, longPaste.size(), ".", longPaste.substr(1), longPaste.size() - 1},
    };
    for (const auto& c : cases) {
        const auto refusal = DateFieldRules::characterFilter(c.typed, c.caret);
        ASSERT_TRUE(refusal.has_value()) << c.typed;
        EXPECT_EQ(std::string(1, refusal->culprit), c.culprit) << c.typed;
        EXPECT_EQ(refusal->keptText, c.left) << c.typed;
        EXPECT_EQ(refusal->caretAfter, c.caretAfter) << c.typed;
        // The kept text must pass when filtered again, since setting it runs Change once more and
        // a second refusal would bring a second message.
        EXPECT_FALSE(DateFieldRules::characterFilter(refusal->keptText).has_value()) << c.typed;
    }
}

TEST(DateFieldRulesTest, TypingADateWithFullStopsEndsFormattedOnLeaving) {
    std::string text;
    std::vector<char> culprits;
    // After "12." the text is cut back to "12", and the remaining keys "/05/09" are added to that,
    // so a single culprit is named and "12/05/09" is left.
    for (char typed : std::string("12./05/09")) {
        text += typed;
        for (char c : typeIntoDateBox(text)) culprits.push_back(c);
    }
    EXPECT_EQ(culprits, std::vector<char>{'.'});
    EXPECT_EQ(text, "12/05/09");
    EXPECT_EQ(DateFieldRules::formatOnLeaving(text), "12-05-09");
}

// A date box left holding a date shows it "dd-mm-yy"; left holding a text that is no date it
// refuses it, keeping the text as typed for the person to correct.
TEST(DateFieldRulesTest, LeavingADateBoxRewritesADateAndRefusesAnythingElse) {
    // In " 29 02 24 " the outer blanks are dropped and the inner ones act as separators. 2024 is a
    // leap year, so 29 February stands, while "29-02-23" below is refused.
    const struct { const char* typed; const char* kept; } passes[] = {
        {"1/5/9", "01-05-09"}, {"12-05-2009", "12-05-09"}, {" 29 02 24 ", "29-02-24"},
        {"", ""}, {"   ", "   "}, {"//", "//"},
    };
    for (const auto& c : passes) {
        const auto leave = DateFieldRules::leaveDateBox(c.typed);
        EXPECT_EQ(leave.text, c.kept) << c.typed;
        EXPECT_FALSE(leave.refusal) << c.typed;
    }
    // "12-05" lacks a year, "1-1-123" has a year of three digits, and "31-02-24" names a day that
    // does not exist. "12.5" could not get past the character filter, but leaving the box must
    // refuse it without relying on that.
    for (const char* typed : {"123", "31-02-24", "29-02-23", "ab", "12,5", "12.5", "1e2", "-", "12-05", "1-1-123"}) {
        const auto leave = DateFieldRules::leaveDateBox(typed);
        EXPECT_EQ(leave.text, typed);
        ASSERT_TRUE(leave.refusal) << typed;
        EXPECT_EQ(leave.refusal->text, std::string("Data non valida: ") + typed);
        EXPECT_EQ(leave.refusal->title, "Data errata");
    }
}

TEST(DateFieldRulesTest, CalendarChangeWarnsAboveThirtyOneAndGoesOn) {
    // The rows fit a check on the number at the front of the text: "15-03" counts as 15 and brings
    // no warning, "1503" and "32-01-09" exceed 31 and do, "-40" lies below the limit and "abc" has
    // no number. The filter is asked for in each row except the empty one, warned or not.
    const struct { const char* text; bool warns; bool filters; } cases[] = {
        {"3", false, true},   {"31", false, true}, {"32", true, true},  {"150", true, true},
        {"1503", true, true}, {"15-03", false, true}, {"abc", false, true}, {"", false, false},
        {"-40", false, true}, {"32-01-09", true, true},
    };
    for (const auto& c : cases) {
        const auto change = DateFieldRules::periodBoxChange(c.text, 1);
        EXPECT_EQ(change.valueWarning.has_value(), c.warns) << c.text;
        EXPECT_EQ(change.runFilter, c.filters) << c.text;
        EXPECT_FALSE(change.cancelHint.has_value()) << c.text;
    }
    const auto warning = DateFieldRules::periodBoxChange("32", 2).valueWarning;
    ASSERT_TRUE(warning.has_value());
    // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
    EXPECT_EQ(*warning, (DateFieldRules::Message{"valore non  valido", "Date periodi"}));
}

TEST(DateFieldRulesTest, DoubleDashAsksForTheExcludedMarkOfItsPeriod) {
    // The period number becomes part of the text, so period 2 must give "Per annullare il 2°
    // periodo inserire ( // )". The filter is not asked for together with the hint.
    for (int period : {1, 2, 3}) {
        const auto change = DateFieldRules::periodBoxChange("--", period);
        ASSERT_TRUE(change.cancelHint.has_value());
        EXPECT_EQ(change.cancelHint->text, "Per annullare il " + std::to_string(period) + "\u00b0 periodo inserire ( // )");
        EXPECT_EQ(change.cancelHint->title, "Annullamento periodo");
        EXPECT_EQ(change.cancelHint->icon, Icon::Question);
        EXPECT_FALSE(change.runFilter);
    }
}

TEST(DateFieldRulesTest, LeavingACalendarBox) {
    // Outer blanks do not count towards completeness: " 1-5 " is five characters long but is still
    // incomplete like "1-5", whereas "1-5-9" is a whole date and gets formatted. Text that is not
    // formatted comes back with its blanks untouched.
    const struct { const char* typed; const char* left; bool incomplete; bool formatted; } cases[] = {
        {"", "", false, false},          {"//", "//", false, false},       {" // ", " // ", false, false},
        {"1-5", "1-5", true, false},     {" 1-5 ", " 1-5 ", true, false},  {"1-5-9", "01-05-09", false, true},
        {"5/3/2009", "05-03-09", false, true},
    };
    for (const auto& c : cases) {
        const auto leave = DateFieldRules::periodStartBoxLeave(c.typed);
        EXPECT_EQ(leave.text, c.left) << c.typed;
        EXPECT_EQ(leave.incomplete.has_value(), c.incomplete) << c.typed;
        EXPECT_EQ(leave.formatted, c.formatted) << c.typed;
        if (leave.incomplete) {
            EXPECT_EQ(*leave.incomplete, (DateFieldRules::Message{"inserite la data per intero", "data errata"}));
        }
    }
    // Long enough to be a date but none: refused as such, the text kept for the correction.
    for (const char* typed : {"abcde", "31-02-24", "12345", "1-5-123"}) {
        const auto leave = DateFieldRules::periodStartBoxLeave(typed);
        EXPECT_EQ(leave.text, typed);
        EXPECT_FALSE(leave.formatted) << typed;
        ASSERT_TRUE(leave.incomplete) << typed;
        // Both refusals travel in the `incomplete` field. Besides the text, the titles differ in
        // their first letter: "data errata" for an incomplete date, "Data errata" for a text that
        // is no date.
        EXPECT_EQ(*leave.incomplete, (DateFieldRules::Message{std::string("Data non valida: ") + typed, "Data errata"}));
    }
}

TEST(DateFieldRulesTest, EndBoxIsLeftAsTypedWhileTheStartIsEmpty) {
    // The same "1-5" is let through while the start box is empty and refused below once the start
    // holds a date.
    const auto alone = DateFieldRules::periodEndBoxLeave("", "1-5");
    EXPECT_EQ(alone.text, "1-5");
    EXPECT_FALSE(alone.incomplete.has_value());
    EXPECT_FALSE(alone.formatted);

    EXPECT_TRUE(DateFieldRules::periodEndBoxLeave("01-05-09", "1-5").incomplete.has_value());
    EXPECT_EQ(DateFieldRules::periodEndBoxLeave("01-05-09", "31-5-9").text, "31-05-09");
}

TEST(DateFieldRulesTest, PeriodOneStartFromDecreeOrDetermination) {
    const std::string decreeRule = "AUTORIZZARE dalla data del decreto o successive";
    const std::string determinationRule = "AUTORIZZARE dalla data della determinazione o successive";
    // The gap is the determination less the decree, in days. From 01-03-09 to 20-03-09 it is 19,
    // above 10, so a start on 15-03-09 is refused although it follows the decree. A determination
    // before the decree gives a negative gap, which leaves the decree as the limit. A start on the
    // limit itself is allowed, and an empty `refusal` means that no message is expected.
    const struct { const char* decree; const char* determination; const char* start; std::string refusal; } cases[] = {
        {"01-03-09", "10-03-09", "28-02-09", decreeRule},         // gap 9: from the decree
        {"01-03-09", "10-03-09", "01-03-09", ""},
        {"01-03-09", "20-03-09", "15-03-09", determinationRule},  // gap 19: from the determination
        {"01-03-09", "20-03-09", "20-03-09", ""},
        {"01-03-10", "11-03-10", "01-03-10", ""},                 // gap exactly 10 takes the decree
        {"01-03-10", "11-03-10", "28-02-10", decreeRule},
        {"01-03-10", "12-03-10", "11-03-10", determinationRule},  // gap 11 takes the determination
        {"01-03-10", "12-03-10", "12-03-10", ""},
        {"10-03-10", "01-03-10", "09-03-10", decreeRule},         // determination before the decree
        {"10-03-10", "01-03-10", "10-03-10", ""},
        {"", "01-03-10", "09-03-10", ""},                         // nothing to compare with
        {"01-03-10", "12-03-10", "abcde", ""},
    };
    for (const auto& c : cases) {
        const auto message = DateFieldRules::authorisationStartCheck(c.start, c.decree, c.determination);
        EXPECT_EQ(message ? message->text : "", c.refusal) << c.decree << " " << c.determination << " " << c.start;
        if (message) {
            EXPECT_EQ(message->title, "Data errata");
            // This refusal carries no icon, unlike the filter's message and the "--" hint, which
            // show the question icon.
            EXPECT_EQ(message->icon, Icon::None);
        }
    }
}

}  // namespace
