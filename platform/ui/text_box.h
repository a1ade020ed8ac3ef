#pragma once
// A text box. Setting a different text from code runs Change at once, nested. A text set from code
// loses the blanks at its end (the padding of a stored field), so End lands after its last
// character; what a person types or pastes is kept as it is. Any text set from code leaves the
// caret at the start with nothing selected; typing and pasting leave the caret
// after what they put in. A box the focus reaches by Tab or from code has its whole text selected,
// so that typing replaces it, and keeps it selected whatever text the program puts in it (its
// GotFocus, the handler that sent the focus) until the person acts on it; a click leaves the caret
// where it put it, but selects whole a box that shows a zero amount and the text the program wrote
// as the click brought the focus (the old control's LostFocus, the box's GotFocus); Ctrl+A
// selects it all.
// Typing goes through the key events: KeyDown, KeyPress (which may change or cancel the
// character), the text changes and Change runs, then KeyUp. Locked boxes take the focus and the
// key events but no edit; MaxLength limits what a person types or pastes.
#include "platform/ui/control.h"
#include "platform/ui/text_edit.h"

namespace ui {

class TextBox : public Control {
public:
    TextBox(Form& form, std::string name);

    const std::string& text() const { return edit_.text; }
    void setText(std::string text);

    int maxLength() const { return maxLength_; }
    void setMaxLength(int n) { maxLength_ = n < 0 ? 0 : n; }
    bool locked() const { return locked_; }
    void setLocked(bool v) { locked_ = v; notify(Property::Other); }
    bool multiLine() const { return multiLine_; }
    void setMultiLine(bool v) { multiLine_ = v; }
    Alignment alignment() const { return alignment_; }
    void setAlignment(Alignment a) { alignment_ = a; notify(Property::Other); }

    // Selection in characters.
    int selStart() const { return edit_.selStart; }
    int selLength() const { return edit_.selLength; }
    void setSelStart(int v);
    void setSelLength(int v);
    std::string selText() const { return selectedText(edit_); }
    void setSelText(const std::string& text);   // replaces the selection, as code does

    std::function<void()> onChange;

    // --- user actions ---
    void paste(const std::string& text);
    bool keyDownDefault(const Key& key) override;
    void keyPressDefault(char32_t c) override;
    void focusArrived(FocusReason reason) override;
    void focusSettled(FocusReason reason) override;
    void focusLeft() override { selectedOnEntry_ = false; }
    void personActs() override { selectedOnEntry_ = false; }
    void leaveAccepted() override { kept_ = edit_.text; }
    void dropUnkept() override { setText(kept_); }

private:
    // Takes the edited state; Change runs when the text differs.
    void apply(EditState next);

    // Runs an edit the person makes: what a handler writes into the box meanwhile is part of it.
    template <class Edit>
    void personEdit(Edit edit);

    EditState edit_;
    // The text the box last kept: written by the program, or left with its LostFocus letting it
    // go. A way out gives it back, dropping what was typed since.
    std::string kept_;
    bool personEditing_ = false;
    int maxLength_ = 0;
    bool locked_ = false;
    bool multiLine_ = false;
    // The focus came by Tab or from the program and the person has not acted on the box since:
    // the program's texts are selected whole as they come, ready to be typed over.
    bool selectedOnEntry_ = false;
    Alignment alignment_ = Alignment::Left;
};

}  // namespace ui
