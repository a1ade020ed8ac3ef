#pragma once
// A combo box: an editable text with a list (styles 0 and 1) or a list only (style 2).
// Picking an item or setting ListIndex runs Click; a change of the editable text, typed or set
// from code, runs Change. The editable text selects the item equal to it, without a Click, and
// stays as edited (a text that matches no item clears the selection, not the text). A text set
// from code leaves the caret at the start; the focus by Tab or from code selects the editable
// text and Ctrl+A selects it, as in a text box.
// Clear empties the list and the text and runs neither event; ReplaceItems keeps the text.
// The items and the text the program sets lose the blanks at their end, as in a text box: the
// padding of a stored field is no part of what the person reads, picks and edits.
// Typing at the end of the editable text completes it to the first item it begins (inline
// completion), the added part selected. Keys only choose an item (typed into a list-only combo,
// Up and Down, a text typed or pasted that equals an item): Click runs when the choice acts, on
// Enter or as the focus leaves the box, so that what depends on the item follows however it was
// entered and no key lands in a box the Click sends the focus to.
// The drop-down list opens with F4 or Alt+Down and closes with Alt+Up, Esc, Enter, F4 again, a
// pick or the focus leaving the box; opening and closing it runs no event. Enter in the open list
// picks the item marked there, or the first item when none is.
#include "platform/ui/list_control.h"
#include "platform/ui/text_edit.h"

namespace ui {

class ComboBox : public ListControl {
public:
    enum class Style { DropdownCombo = 0, SimpleCombo = 1, DropdownList = 2 };

    ComboBox(Form& form, std::string name) : ListControl(form, std::move(name), ControlKind::ComboBox) {}

    Style style() const { return style_; }
    void setStyle(Style s) { style_ = s; }
    bool editable() const { return style_ != Style::DropdownList; }

    // The editable text, or the selected item of a list-only combo.
    std::string text() const;
    // In a list-only combo, selects the item of that text (Click when the selection changes);
    // a text that no item has is ignored.
    void setText(std::string text);
    int maxLength() const { return maxLength_; }
    void setMaxLength(int n) { maxLength_ = n < 0 ? 0 : n; }
    bool locked() const { return locked_; }
    void setLocked(bool v) { locked_ = v; }

    int selStart() const { return edit_.selStart; }
    int selLength() const { return edit_.selLength; }
    void setSelStart(int v);
    void setSelLength(int v);

    void clear() override;
    // Lists `items` in place of the items held, keeping the text as it stands; the item equal to
    // it becomes the selected one (a list-only combo whose item is gone shows nothing). Runs no
    // event.
    void replaceItems(std::vector<std::string> items);

    // Whether the drop-down list is open. A front-end that shows the list reports here when it
    // opened or closed on its own (a click on the arrow, a click elsewhere).
    bool droppedDown() const { return droppedDown_; }
    void setDroppedDown(bool v);

    std::function<void()> onChange;

    // --- user actions ---
    void paste(const std::string& text);
    bool keyDownDefault(const Key& key) override;
    void keyPressDefault(char32_t c) override;
    void focusLeft() override {
        ListControl::focusLeft();
        setDroppedDown(false);
    }
    void focusArrived(FocusReason reason) override;
    void focusSettled(FocusReason reason) override;

protected:
    void selectionMoved() override;
    std::string listedText(std::string text) const override;

private:
    // `byPerson`: typed, pasted or edited with the keys, not set by the code.
    void applyEdit(EditState next, bool byPerson);
    // A beginning typed into the editable text is completed to the first item that starts with
    // it, whatever the case, the added part selected; a text that begins no item stays as typed.
    void completeInline(EditState& typed) const;

    Style style_ = Style::DropdownCombo;
    EditState edit_;
    int maxLength_ = 0;
    bool locked_ = false;
    bool droppedDown_ = false;
};

}  // namespace ui
