#pragma once
// Editing a line of text as a person does: the caret and the selection count characters;
// what is typed or pasted replaces the selection.
#include <optional>
#include <string>
#include <string_view>

namespace ui {

struct EditState {
    std::string text;     // UTF-8
    int selStart = 0;     // in characters
    int selLength = 0;
    // Where a selection made with Shift and the caret keys has its moving end: at its start after
    // Shift+Left or Shift+Home from inside the text, otherwise at its end.
    bool caretAtStart = false;
};

// The selection limited to the text.
EditState clampSelection(EditState state);
// `insert` typed or pasted over the selection; with maxLength > 0 the text keeps at most
// maxLength characters and what does not fit is dropped.
EditState replaceSelection(const EditState& state, std::u32string_view insert, int maxLength);
// Backspace: the selection, or the character before the caret.
EditState eraseBackward(const EditState& state);
// Delete: the selection, or the character after the caret.
EditState eraseForward(const EditState& state);
std::string selectedText(const EditState& state);
// The whole text selected, the caret at its end.
EditState selectAll(const EditState& state);

// A character typed into the text (Backspace is character 8, Enter '\r' which only a
// multi-line text takes); nullopt when the character edits nothing.
std::optional<EditState> typeCharacter(const EditState& state, char32_t c, int maxLength, bool multiLine);
// Delete and the caret keys (Left, Right, Home, End); with `extend` (Shift held) a caret key
// moves the selection's moving end and keeps the other. nullopt for any other key.
std::optional<EditState> pressEditKey(const EditState& state, int keyCode, bool extend = false);
// Ctrl+A, which selects the whole text.
bool isSelectAllKey(int keyCode, int shiftState);

}  // namespace ui
