/*
 * Checks the editing functions and the parsing of key names, largely through tables with one row
 * per case. Most checks start from a fresh state; the Shift test instead feeds each result into
 * the next key press, because the state carries which end of the selection moves. Positions count
 * characters, so an accented letter counts as one. The loops stream the row's text or name into
 * their assertions, so that a failure tells which case broke.
 */
#include "platform/ui/text_edit.h"

#include "core/utf8.h"
#include "platform/ui/keys.h"

#include <gtest/gtest.h>

#include <vector>

namespace ui {
namespace {

TEST(TextEdit, TypingReplacesTheSelectionInCharactersWithinMaxLength) {
    struct Case {
        EditState before;
        char32_t typed;
        int maxLength;
        EditState after;
    };
    // The limit is measured without the selection: "12" with the 1 selected and a limit of 2 has
    // one place free, so 9 gives "92" with the caret at 1. With nothing selected no place is free
    // and the 3 is dropped, yet a state still comes back.
    const Case cases[] = {
        {{"abc", 3, 0}, U'd', 0, {"abcd", 4, 0}},
        {{"abc", 0, 3}, U'x', 0, {"x", 1, 0}},            // whole text selected
        {{"città", 5, 0}, U'!', 0, {"città!", 6, 0}},    // positions count characters
        {{"città", 4, 1}, U'à', 0, {"città", 5, 0}},
        {{"12", 2, 0}, U'3', 2, {"12", 2, 0}},            // full: the key is dropped
        {{"12", 0, 1}, U'9', 2, {"92", 1, 0}},            // replacing within the limit
        {{"ab", 9, 9}, U'c', 0, {"abc", 3, 0}},           // a selection past the end is clamped
        {{"ab", 2, 0}, 8, 0, {"a", 1, 0}},                // backspace
        {{"ab", 0, 0}, 8, 0, {"ab", 0, 0}},
        {{"abc", 1, 1}, 8, 0, {"ac", 1, 0}},
    };
    for (const auto& c : cases) {
        const auto got = typeCharacter(c.before, c.typed, c.maxLength, false);
        // ASSERT leaves the test here on an empty result, which the lines below would otherwise
        // dereference.
        ASSERT_TRUE(got) << c.before.text;
        EXPECT_EQ(got->text, c.after.text) << c.before.text;
        EXPECT_EQ(got->selStart, c.after.selStart) << c.before.text;
    }
    // Enter goes into multi-line text as two characters, and is refused in a single line.
    // Character 27 is refused as a control character below 32.
    EXPECT_FALSE(typeCharacter({"a", 1, 0}, U'\r', 0, false));
    EXPECT_EQ(typeCharacter({"a", 1, 0}, U'\r', 0, true)->text, "a\r\n");
    EXPECT_FALSE(typeCharacter({"a", 1, 0}, 27, 0, false));
}

TEST(TextEdit, MalformedTextNeverBreaksEditing) {
    // The byte FF cannot begin a UTF-8 sequence, and C3 announces a second byte that never comes.
    // Each counts as one character after the "a", hence a length of 3.
    const std::string bad = "a\xff\xc3";
    EXPECT_EQ(core::utf8::length(bad), 3u);
    // Start 99 is clamped to 3, so the z lands at the end. The edit decodes and encodes the whole
    // text, so each bad byte comes back as the replacement character, EF BF BD.
    const auto got = typeCharacter({bad, 99, 0}, U'z', 0, false);
    EXPECT_EQ(got->text, "a\xEF\xBF\xBD\xEF\xBF\xBDz");
    EXPECT_EQ(core::utf8::decode("\xe0\x80\x80").size(), 1u);   // overlong form: one replacement
}

TEST(TextEdit, EditKeysMoveTheCaretAndDelete) {
    // Each call starts again from this constant state, the caret after the "a", so the order of
    // the checks does not matter.
    const EditState s{"abc", 1, 0};
    EXPECT_EQ(pressEditKey(s, keys::Delete)->text, "ac");
    EXPECT_EQ(pressEditKey(s, keys::Left)->selStart, 0);
    EXPECT_EQ(pressEditKey(s, keys::Right)->selStart, 2);
    EXPECT_EQ(pressEditKey(s, keys::End)->selStart, 3);
    EXPECT_EQ(pressEditKey({"abc", 0, 0}, keys::Left)->selStart, 0);
    EXPECT_FALSE(pressEditKey(s, keys::F1));
}

// Shift with the caret keys selects from where the caret stood, so that a person can select an
// amount by keyboard and type over it.
TEST(TextEdit, ShiftWithTheCaretKeysSelects) {
    struct Step {
        int key;
        int selStart, selLength;
    };
    struct Case {
        const char* what;
        const char* text;
        int caret;  // where the caret stands, nothing selected
        std::vector<Step> steps;
    };
    // In the row across the anchor, Right selects the "c", the first Left shrinks that to nothing
    // at 2, and the second Left selects the "b" with the moving end now at the start.
    const Case cases[] = {
        {"Shift+Home from the end", "12,50", 5, {{keys::Home, 0, 5}}},
        {"Shift+End from the start", "12,50", 0, {{keys::End, 0, 5}}},
        {"Shift+Left twice, then back", "12,50", 5, {{keys::Left, 4, 1}, {keys::Left, 3, 2}, {keys::Right, 4, 1}}},
        {"Shift+Right past the end", "ab", 1, {{keys::Right, 1, 1}, {keys::Right, 1, 1}}},
        {"across the anchor", "abcd", 2, {{keys::Right, 2, 1}, {keys::Left, 2, 0}, {keys::Left, 1, 1}}},
        {"Shift+End after Shift+Home keeps the anchor", "abcd", 2, {{keys::Home, 0, 2}, {keys::End, 2, 2}}},
    };
    for (const Case& c : cases) {
        EditState s{.text = c.text, .selStart = c.caret};
        for (const Step& step : c.steps) {
            const auto next = pressEditKey(s, step.key, true);
            ASSERT_TRUE(next) << c.what;
            // Copying the whole state keeps caretAtStart. Without it, a second Shift+Left from
            // start 4, length 1 would move the end at 5 and give length 0 instead of start 3,
            // length 2.
            s = *next;
            EXPECT_EQ(s.selStart, step.selStart) << c.what;
            EXPECT_EQ(s.selLength, step.selLength) << c.what;
        }
    }
    // What is typed then replaces the selection.
    const EditState selected = *pressEditKey({"12,50", 5, 0}, keys::Home, true);
    EXPECT_EQ(typeCharacter(selected, U'7', 0, false)->text, "7");
}

TEST(Keys, NamesParseAsTheKeyboardSendsThem) {
    struct Case {
        const char* name;
        int code;
        int shiftState;
        char32_t character;
    };
    // A letter has its upper-case code either way: "a" has no shift state, while "A" carries
    // Shift. "+" and "è" parse with code 0 and are known only by their character. With Ctrl, A
    // yields character 1. F5 is written as F1 + 4 because the function key codes follow one
    // another.
    const Case cases[] = {
        {"Tab", keys::Tab, 0, U'\t'},         {"enter", keys::Return, 0, U'\r'},
        {"Esc", keys::Escape, 0, 27},          {"F1", keys::F1, 0, 0},
        {"F10", keys::F10, 0, 0},              {"Ctrl+F5", keys::F1 + 4, shift::Ctrl, 0},
        {"Backspace", keys::Back, 0, 8},       {"a", 'A', 0, U'a'},
        {"A", 'A', shift::Shift, U'A'},        {".", 190, 0, U'.'},
        {"+", 0, 0, U'+'},                     {"è", 0, 0, U'è'},
        {"Shift+Tab", keys::Tab, shift::Shift, U'\t'},
        {"Ctrl+Shift+Tab", keys::Tab, shift::Ctrl | shift::Shift, U'\t'},
        {"PageDown", keys::PageDown, 0, 0},    {"Alt+F4", keys::F4, shift::Alt, 0},
        {"Alt+Down", keys::Down, shift::Alt, 0}, {"Alt", keys::Menu, 0, 0},
        // The keypad's decimal key types the decimal comma; Ctrl+A is the key A with Ctrl alone.
        {"Decimal", keys::Decimal, 0, U','},  {"Ctrl+A", 'A', shift::Ctrl, 1},
        {"Ctrl+Shift+A", 'A', shift::Ctrl | shift::Shift, 1},
    };
    for (const auto& c : cases) {
        Key k;
        ASSERT_TRUE(Key::parse(c.name, k)) << c.name;
        EXPECT_EQ(k.code, c.code) << c.name;
        EXPECT_EQ(k.shiftState, c.shiftState) << c.name;
        EXPECT_EQ(k.character, c.character) << c.name;
    }
    // Refused names include a known name with a letter too many, two plain characters together,
    // and a modifier with no key after it.
    for (const char* bad : {"", "F13", "F0", "Enterr", "ab", "Ctrl+"}) {
        Key k;
        EXPECT_FALSE(Key::parse(bad, k)) << bad;
    }
}

}  // namespace
}  // namespace ui
