#include "platform/ui/combo_box.h"

#include "core/utf8.h"
#include "platform/ui/application.h"
#include "platform/ui/form.h"

#include <algorithm>
#include <cwctype>

namespace ui {

namespace {

char32_t lowerOf(char32_t x) { return static_cast<char32_t>(std::towlower(static_cast<wint_t>(x))); }

bool startsWithIgnoringCase(const std::u32string& text, const std::u32string& start) {
    if (text.size() < start.size()) return false;
    for (std::size_t j = 0; j < start.size(); ++j)
        if (lowerOf(text[j]) != lowerOf(start[j])) return false;
    return true;
}

}  // namespace

std::string ComboBox::text() const { return editable() ? edit_.text : list(listIndex()); }

void ComboBox::setText(std::string text) {
    if (!editable()) {
        const int index = findItem(text);
        if (index >= 0) setListIndex(index);
        return;
    }
    // As in a text box, code leaves the caret at the start.
    applyEdit({std::move(text), 0, 0});
}

void ComboBox::applyEdit(EditState next) {
    next = clampSelection(std::move(next));
    const bool changed = next.text != edit_.text;
    edit_ = std::move(next);
    if (!changed) {
        notify(Property::Selection);
        return;
    }
    // The item equal to the text becomes the selected one; the text is the person's (or the
    // code's) and stays as it was edited, caret included.
    const int match = findItem(edit_.text);
    if (match != listIndex()) markSelected(match);
    notify(Property::Text);
    fire(onChange);
}

void ComboBox::selectionMoved() {
    if (!editable()) {
        notify(Property::Text);
        return;
    }
    // Choosing an item shows it as the text; this is no edit, so Change does not run.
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
    applyEdit(replaceSelection(edit_, chars, maxLength_));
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
    if (droppedDown_ && (key.code == keys::Escape || key.code == keys::Return)) {
        setDroppedDown(false);
        return true;
    }
    if (key.code == keys::Up || key.code == keys::Down) return ListControl::keyDownDefault(key);
    if (!editable()) return false;
    if (isSelectAllKey(key.code, key.shiftState)) {
        applyEdit(selectAll(edit_));
        return true;
    }
    if (locked_ && key.code == keys::Delete) return false;
    auto next = pressEditKey(edit_, key.code, (key.shiftState & shift::Shift) != 0);
    if (!next) return false;
    applyEdit(std::move(*next));
    return true;
}

void ComboBox::focusArrived(FocusReason reason) {
    if (editable() && (reason == FocusReason::Program || reason == FocusReason::Tab)) applyEdit(selectAll(edit_));
}

void ComboBox::keyPressDefault(char32_t c) {
    if (editable()) {
        if (locked_) return;
        if (auto next = typeCharacter(edit_, c, maxLength_, false)) {
            if (c >= 32) completeInline(*next);
            applyEdit(std::move(*next));
        }
        return;
    }
    // A list-only combo finds its item by what is typed: keys typed in quick succession make a
    // beginning to look for (ROMA among eight thousand municipalities); a single key goes on to
    // the next item that starts with it.
    if (c < 32 || listCount() == 0) return;
    const long long now = form().app().clockMs();
    if (now - lastTypedMs_ > kTypeAheadMs) typed_.clear();
    lastTypedMs_ = now;
    typed_ += lowerOf(c);
    const bool oneKey = typed_.size() == 1;
    // A single key looks from the item after the selected one, a longer beginning from that item.
    const int from = oneKey ? listIndex() + 1 : std::max(listIndex(), 0);
    for (int k = 0; k < listCount(); ++k) {
        const int i = (from + k) % listCount();
        if (startsWithIgnoringCase(core::utf8::decode(list(i)), typed_)) {
            setListIndex(i);
            return;
        }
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
