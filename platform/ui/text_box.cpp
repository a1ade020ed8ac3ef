#include "platform/ui/text_box.h"

#include "core/blanks.h"
#include "core/number_readers.h"
#include "core/utf8.h"

namespace ui {

TextBox::TextBox(Form& form, std::string name) : Control(form, std::move(name), ControlKind::TextBox) {
    setBackColor(colors::white);
}

void TextBox::apply(EditState next) {
    next = clampSelection(std::move(next));
    const bool changed = next.text != edit_.text;
    edit_ = std::move(next);
    notify(changed ? Property::Text : Property::Selection);
    if (changed) fire(onChange);
}

template <class Edit>
void TextBox::personEdit(Edit edit) {
    const bool outer = !personEditing_;
    personEditing_ = true;
    edit();
    if (outer) personEditing_ = false;
}

void TextBox::setText(std::string text) {
    noteProgramWrite();
    // What the program puts in a box comes mostly from fixed-width fields padded with blanks, by
    // whatever road (a record, a list of names, a grid cell): the padding is no part of what the
    // person reads and edits, and End must land after the last character.
    text = core::withoutPadding(std::move(text));
    if (!personEditing_) kept_ = text;
    EditState next{std::move(text), 0, 0};
    apply(selectedOnEntry_ && hasFocus() ? selectAll(next) : std::move(next));
}

// A selection the code sets is the code's choice, kept as it is.
void TextBox::setSelStart(int v) {
    selectedOnEntry_ = false;
    keepCodeSelection();
    apply({edit_.text, v, 0});
}

void TextBox::setSelLength(int v) {
    selectedOnEntry_ = false;
    keepCodeSelection();
    apply({edit_.text, edit_.selStart, v});
}

void TextBox::setSelText(const std::string& text) {
    selectedOnEntry_ = false;
    keepCodeSelection();
    apply(replaceSelection(edit_, core::utf8::decode(text), 0));
}

void TextBox::paste(const std::string& text) {
    if (locked_) return;
    std::u32string chars = core::utf8::decode(text);
    if (!multiLine_) {
        // A single-line box keeps the first line of what is pasted.
        const auto eol = chars.find_first_of(U"\r\n");
        if (eol != std::u32string::npos) chars.resize(eol);
    }
    personEdit([&] { apply(replaceSelection(edit_, chars, maxLength_)); });
}

bool TextBox::keyDownDefault(const Key& key) {
    if (isSelectAllKey(key.code, key.shiftState)) {
        apply(selectAll(edit_));
        return true;
    }
    if (locked_ && key.code == keys::Delete) return true;
    auto next = pressEditKey(edit_, key.code, (key.shiftState & shift::Shift) != 0);
    if (!next) return false;
    personEdit([&] { apply(std::move(*next)); });
    return true;
}

void TextBox::keyPressDefault(char32_t c) {
    if (locked_) return;
    if (auto next = typeCharacter(edit_, c, maxLength_, multiLine_)) personEdit([&] { apply(std::move(*next)); });
}

void TextBox::focusArrived(FocusReason reason) {
    selectedOnEntry_ = reason == FocusReason::Program || reason == FocusReason::Tab;
    if (selectedOnEntry_) apply(selectAll(edit_));
}

void TextBox::focusSettled(FocusReason reason) {
    // What the program wrote as the focus came (a fee filled in on entry), however the focus came,
    // and a zero amount, which is nothing to add to, are ready to be typed over.
    if (arrivalEnds()) {
        selectedOnEntry_ = true;
        apply(selectAll(edit_));
    } else if (reason == FocusReason::Click && core::showsZeroAmount(edit_.text)) {
        apply(selectAll(edit_));
    }
}

}  // namespace ui
