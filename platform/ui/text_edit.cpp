/*
 * Functions on an EditState value: each takes a state and returns a new one, so nothing is
 * remembered between calls. Edits decode the UTF-8 text, cut it in three around the selection,
 * change a part and join the rest, which is why positions count characters and not bytes. Typing
 * and key presses return no value when they edit nothing, so the caller can tell an unused key
 * from an edit.
 */
#include "platform/ui/text_edit.h"

#include "core/utf8.h"
#include "platform/ui/keys.h"

#include <algorithm>
#include <cstdlib>

namespace ui {

namespace {

struct Split {
    std::u32string before, selected, after;
};

Split split(const EditState& s) {
    const std::u32string chars = core::utf8::decode(s.text);
    const auto n = static_cast<int>(chars.size());
    const int start = std::clamp(s.selStart, 0, n);
    // Both ends are held inside the text, so the substr calls below cannot throw: with "ab" and
    // selStart 9, start and end are both 2 and nothing is selected.
    const int end = std::clamp(start + std::max(s.selLength, 0), start, n);
    return {chars.substr(0, start), chars.substr(start, end - start), chars.substr(end)};
}

// The selected part goes away by not being passed in. The caret lands at the end of `before`, so
// inserted text must be added there to leave the caret after it.
EditState join(const std::u32string& before, const std::u32string& after) {
    return {core::utf8::encode(before + after), static_cast<int>(before.size()), 0};
}

}  // namespace

EditState clampSelection(EditState state) {
    const auto n = static_cast<int>(core::utf8::length(state.text));
    state.selStart = std::clamp(state.selStart, 0, n);
    state.selLength = std::clamp(state.selLength, 0, n - state.selStart);
    return state;
}

EditState replaceSelection(const EditState& state, std::u32string_view insert, int maxLength) {
    Split s = split(state);
    std::u32string add(insert);
    if (maxLength > 0) {
        // The selection is not counted, since it is about to be replaced. The difference is raised
        // to zero before the unsigned conversion: 5 characters kept under a limit of 3 give -2,
        // which would otherwise become a huge room.
        const auto room = static_cast<std::size_t>(std::max<long>(0, maxLength - static_cast<long>(s.before.size() + s.after.size())));
        if (add.size() > room) add.resize(room);
    }
    return join(s.before + add, s.after);
}

EditState eraseBackward(const EditState& state) {
    Split s = split(state);
    if (s.selected.empty() && !s.before.empty()) s.before.pop_back();
    return join(s.before, s.after);
}

EditState eraseForward(const EditState& state) {
    Split s = split(state);
    if (s.selected.empty() && !s.after.empty()) s.after.erase(0, 1);
    return join(s.before, s.after);
}

std::string selectedText(const EditState& state) { return core::utf8::encode(split(state).selected); }

EditState selectAll(const EditState& state) {
    return {state.text, 0, static_cast<int>(core::utf8::length(state.text)), false};
}

bool isSelectAllKey(int keyCode, int shiftState) { return keyCode == 'A' && shiftState == shift::Ctrl; }

std::optional<EditState> typeCharacter(const EditState& state, char32_t c, int maxLength, bool multiLine) {
    // Must stay ahead of the control character test below, which would refuse 8.
    if (c == 8) return eraseBackward(state);
    if (c == U'\r') {
        if (!multiLine) return std::nullopt;
        return replaceSelection(state, U"\r\n", maxLength);
    }
    if (c < 32 || c == 127) return std::nullopt;
    return replaceSelection(state, std::u32string(1, c), maxLength);
}

std::optional<EditState> pressEditKey(const EditState& state, int keyCode, bool extend) {
    EditState s = clampSelection(state);
    const int n = static_cast<int>(core::utf8::length(s.text));
    const int selEnd = s.selStart + s.selLength;
    if (extend && (keyCode == keys::Left || keyCode == keys::Right || keyCode == keys::Home || keyCode == keys::End)) {
        // The flag counts only while something is selected; with an empty selection both ends are
        // the same place.
        const bool atStart = s.caretAtStart && s.selLength > 0;
        const int anchor = atStart ? selEnd : s.selStart;
        int caret = atStart ? s.selStart : selEnd;
        switch (keyCode) {
        case keys::Left: caret = std::max(caret - 1, 0); break;
        case keys::Right: caret = std::min(caret + 1, n); break;
        case keys::Home: caret = 0; break;
        default: caret = n; break;
        }
        // In "abcd" with the caret at 2, Home gives start 0, length 2 and the flag set. End then
        // keeps 2 as the anchor and gives start 2, length 2, flag cleared.
        return EditState{s.text, std::min(anchor, caret), std::abs(caret - anchor), caret < anchor};
    }
    switch (keyCode) {
    case keys::Delete: return eraseForward(s);
    // With a selection the caret goes to its left end without moving further; from 0, the -1 is
    // clamped back to 0.
    case keys::Left: return clampSelection({s.text, s.selLength > 0 ? s.selStart : s.selStart - 1, 0});
    case keys::Right: return clampSelection({s.text, s.selLength > 0 ? selEnd : s.selStart + 1, 0});
    case keys::Home: return EditState{s.text, 0, 0};
    case keys::End: return EditState{s.text, n, 0};
    default: return std::nullopt;
    }
}

}  // namespace ui
