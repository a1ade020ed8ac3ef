#include "platform/ui/combo_box.h"

#include "core/blanks.h"
#include "core/utf8.h"
#include "platform/ui/application.h"
#include "platform/ui/form.h"

#include <algorithm>

namespace ui {


std::string ComboBox::text() const { return editable() ? edit_.text : list(listIndex()); }

std::string ComboBox::listedText(std::string text) const { return core::withoutPadding(std::move(text)); }

void ComboBox::setText(std::string text) {
    text = listedText(std::move(text));
    if (!editable()) {
        const int index = findItem(text);
        if (index >= 0) setListIndex(index);
        return;
    }
    // As in a text box, code leaves the caret at the start.
    noteProgramWrite();
    applyEdit({std::move(text), 0, 0}, false);
}

void ComboBox::setSelStart(int v) {
    keepCodeSelection();
    edit_ = clampSelection({edit_.text, v, 0});
    notify(Property::Selection);
}

void ComboBox::setSelLength(int v) {
    keepCodeSelection();
    edit_ = clampSelection({edit_.text, edit_.selStart, v});
    notify(Property::Selection);
}

void ComboBox::applyEdit(EditState next, bool byPerson) {
    next = clampSelection(std::move(next));
    const bool changed = next.text != edit_.text;
    edit_ = std::move(next);
    if (!changed) {
        notify(Property::Selection);
        return;
    }
    // The item equal to the text becomes the selected one; the text is the person's (or the
    // code's) and stays as it was edited, caret included. An item the person's typing came to
    // is their choice, which acts as the focus leaves (or on Enter) as one chosen with the keys.
    const int match = findItem(edit_.text);
    if (match != listIndex()) {
        markSelected(match);
        holdChoice(byPerson);
    } else if (!byPerson) {
        holdChoice(false);
    }
    notify(Property::Text);
    fire(onChange);
}

void ComboBox::selectionMoved() {
    if (!editable()) {
        notify(Property::Text);
        return;
    }
    // Choosing an item shows it as the text; this is no edit, so Change does not run.
    noteProgramWrite();
    std::string shown = listIndex() >= 0 ? list(listIndex()) : std::string();
    const int end = static_cast<int>(core::utf8::length(shown));
    edit_ = {std::move(shown), end, 0};
    notify(Property::Text);
}

void ComboBox::clear() {
    ListControl::clear();
    edit_ = {};
    notify(Property::Text);
}

void ComboBox::replaceItems(std::vector<std::string> items) {
    const std::string shown = text();
    replaceItemsQuietly(std::move(items));
    markSelected(findItem(shown));
    // A list-only combo shows its selected item: one no longer listed leaves it empty.
    if (!editable() && listIndex() < 0 && !shown.empty()) notify(Property::Text);
}

void ComboBox::paste(const std::string& text) {
    if (!editable() || locked_) return;
    std::u32string chars = core::utf8::decode(text);
    const auto eol = chars.find_first_of(U"\r\n");
    if (eol != std::u32string::npos) chars.resize(eol);
    applyEdit(replaceSelection(edit_, chars, maxLength_), true);
}

void ComboBox::setDroppedDown(bool v) {
    // A simple combo shows its list all the time: there is nothing to drop down.
    if (style_ == Style::SimpleCombo || droppedDown_ == v) return;
    droppedDown_ = v;
    notify(Property::DropDown);
}

bool ComboBox::keyDownDefault(const Key& key) {
    const bool alt = (key.shiftState & shift::Alt) != 0;
    if (key.code == keys::F4 && !(key.shiftState & (shift::Alt | shift::Ctrl))) {
        setDroppedDown(!droppedDown_);
        return true;
    }
    if (alt && (key.code == keys::Down || key.code == keys::Up)) {
        setDroppedDown(key.code == keys::Down);
        return true;
    }
    if (droppedDown_ && key.code == keys::Escape) {
        setDroppedDown(false);
        return true;
    }
    if (droppedDown_ && key.code == keys::Return) {
        // Enter in the open list picks the item marked in it, or the first when none is.
        setDroppedDown(false);
        if (listCount() > 0) pick(std::max(listIndex(), 0));
        return true;
    }
    if (key.code == keys::Up || key.code == keys::Down || key.code == keys::Return)
        return ListControl::keyDownDefault(key);
    if (!editable()) return false;
    if (isSelectAllKey(key.code, key.shiftState)) {
        applyEdit(selectAll(edit_), true);
        return true;
    }
    if (locked_ && key.code == keys::Delete) return false;
    auto next = pressEditKey(edit_, key.code, (key.shiftState & shift::Shift) != 0);
    if (!next) return false;
    applyEdit(std::move(*next), true);
    return true;
}

void ComboBox::focusArrived(FocusReason reason) {
    if (editable() && (reason == FocusReason::Program || reason == FocusReason::Tab))
        applyEdit(selectAll(edit_), false);
}

void ComboBox::focusSettled(FocusReason) {
    // What the program wrote into the text as the focus came is ready to be typed over.
    if (arrivalEnds() && editable()) applyEdit(selectAll(edit_), false);
}

void ComboBox::keyPressDefault(char32_t c) {
    if (!editable()) {
        ListControl::keyPressDefault(c);
        return;
    }
    if (locked_) return;
    if (auto next = typeCharacter(edit_, c, maxLength_, false)) {
        if (c >= 32) completeInline(*next);
        applyEdit(std::move(*next), true);
    }
}

void ComboBox::completeInline(EditState& typed) const {
    const std::u32string text = core::utf8::decode(typed.text);
    // Only a beginning typed at the end of the text is completed: an edit inside it stays as made.
    if (typed.selLength != 0 || typed.selStart != static_cast<int>(text.size()) || text.empty()) return;
    int completion = -1;
    for (int i = 0; i < listCount(); ++i) {
        const std::u32string item = core::utf8::decode(list(i));
        if (!startsWithIgnoringCase(item, text)) continue;
        if (item.size() == text.size()) return;   // an item of its own: nothing to add
        if (maxLength_ > 0 && static_cast<int>(item.size()) > maxLength_) continue;
        if (completion < 0) completion = i;
    }
    if (completion < 0) return;
    // The item's own text, with what the person has not typed selected: the next key replaces it.
    const std::string item = list(completion);
    typed = EditState{item, static_cast<int>(text.size()),
                      static_cast<int>(core::utf8::length(item)) - static_cast<int>(text.size())};
}

}  // namespace ui
