#pragma once
// The base of every control on a form. A control is a member of its form class, built with the
// form and its name; it may sit in a container (a frame, or a page of a tab strip).
//
// Events are plain function slots that the form wires to its handlers in its constructor:
//     cmdSalva.onClick = [this] { cmdSalva_Click(); };
// A slot left empty means the form has no handler for that event.
#include "platform/ui/form_handler.h"
#include "platform/ui/keys.h"
#include "platform/ui/widget.h"

#include <functional>
#include <string>

namespace ui {

class Form;
class Frame;
class TabStrip;

// How the focus came to a control. A text box reached by Tab or sent there by the program has its
// whole text selected, so that typing replaces it; a click places the caret itself (but selects a
// zero amount, and whatever text the program wrote as the focus came, whole); a form made active
// again finds its box as it was left.
enum class FocusReason { Program, Tab, Click, Return };

enum class ControlKind {
    Label, TextBox, CommandButton, CheckBox, OptionButton, ComboBox, ListBox, Frame, Grid,
    TabStrip, Menu, Timer, Shape, Image
};

class Control : public Widget {
public:
    Control(Form& form, std::string name, ControlKind kind);

    ControlKind kind() const { return kind_; }
    Form& form() const { return form_; }

    // Containers. A control outside any container sits on the form itself.
    void placeIn(Frame& frame);
    void placeIn(TabStrip& strip, int page);
    Control* container() const { return container_; }
    int page() const { return page_; }

    int tabIndex() const { return tabIndex_; }
    void setTabIndex(int v) { tabIndex_ = v; }
    bool tabStop() const { return tabStop_; }
    void setTabStop(bool v) { tabStop_ = v; }

    // Tag: a text the program keeps with the control for its own use; nothing shows it.
    const std::string& tag() const { return tag_; }
    void setTag(std::string v) { tag_ = std::move(v); }

    // Visible and enabled as a person finds it: the control and every container around it
    // (on the current page of a tab strip). The form itself is not looked at.
    bool shownOnForm() const;
    bool usableOnForm() const;

    // Whether a focus move to this control would be done now: a kind that takes the focus,
    // shown and usable on a loaded, visible, enabled form.
    bool canTakeFocus() const;
    bool hasFocus() const;
    // Moves the focus here (LostFocus of the old control, then GotFocus of this one) and makes
    // the form active if it is not. A move that cannot be done is not done; returns whether
    // this control has the focus afterwards.
    bool setFocus();

    std::function<void()> onClick;
    std::function<void()> onDblClick;
    std::function<void()> onGotFocus;
    std::function<void()> onLostFocus;
    std::function<void(int& keyCode, int shift)> onKeyDown;
    std::function<void(int& keyAscii)> onKeyPress;   // set keyAscii to 0 to cancel the key
    std::function<void(int& keyCode, int shift)> onKeyUp;
    std::function<void(int button, int shift, int x, int y)> onMouseMove;

    // Runs the Click handler as the program's code would call it (no focus move).
    void click() { fire(onClick); }
    // Runs a handler of the form's, as the form's own (form_handler.h).
    template <class Slot, class... Args>
    void fire(const Slot& slot, Args&&... args) {
        if (!slot) return;
        FormHandler handler(form_);
        slot(std::forward<Args>(args)...);
    }

    // What the control does itself with a key, after its handlers let the key through.
    // keyDownDefault returns whether the key was used up there (a caret or a cell moved, a list
    // opened): then it types no character. Used by the user actions; forms do not call these.
    virtual bool keyDownDefault(const Key&) { return false; }
    virtual void keyPressDefault(char32_t) {}
    // The focus has just gone from this control (before its LostFocus runs).
    virtual void focusLeft() {}
    // The focus has just come to this control (before its GotFocus runs).
    virtual void focusArrived(FocusReason) {}
    // The focus came and this control's GotFocus has run, leaving the focus here.
    virtual void focusSettled(FocusReason) {}
    // A choice the person made with the keys and nobody acted on yet (an item typed or arrowed to
    // in a list) acts now: its Click runs. Returns whether there was one. The form calls it before
    // the focus leaves the control.
    virtual bool commitChoice() { return false; }
    // The focus left this control and its LostFocus let it go: what it holds now is kept.
    virtual void leaveAccepted() {}
    // A way out was taken with the focus here: what the person typed since the control last kept
    // its value is dropped.
    virtual void dropUnkept() {}

    // The focus is on its way here (the old control's LostFocus has yet to run): text the program
    // writes into the control from now until the focus has settled is what it put there as the
    // focus came, to be selected whole whatever brought the focus.
    void focusComing() { arriving_ = true; writtenOnArrival_ = false; }
    // The person acts on this control with the focus here (a key, a click, a paste, the caret
    // placed), before any handler runs.
    virtual void personActs() {}
    // What a mouse click does after the focus came: by default, Click.
    virtual void clickDefault() { fire(onClick); }

    // Whether this kind ever takes the focus (frames, labels, menus, timers, shapes and images
    // never do).
    virtual bool takesFocusKind() const { return true; }
    // Whether the children on `page` are shown (a tab strip shows one page at a time).
    virtual bool showsPage(int) const { return true; }
    // Whether the Tab key stops here now (an option group stops only at its selected button).
    virtual bool stopsTab() const { return tabStop_; }

protected:
    void stateChanged() override;
    // Menus hang below their parent menu as other controls sit in a container.
    void setContainer(Control* container) { container_ = container; page_ = -1; }
    // The program wrote the control's text: as the focus comes, that text is to be selected.
    void noteProgramWrite() { writtenOnArrival_ = writtenOnArrival_ || arriving_; }
    // The code placed the caret itself: its choice stands.
    void keepCodeSelection() { writtenOnArrival_ = false; }
    // Whether the program wrote the text while the focus was coming; the arrival is over.
    bool arrivalEnds() {
        const bool written = arriving_ && writtenOnArrival_;
        arriving_ = writtenOnArrival_ = false;
        return written;
    }

private:
    Form& form_;
    ControlKind kind_;
    Control* container_ = nullptr;
    int page_ = -1;
    int tabIndex_ = 0;
    bool tabStop_ = true;
    std::string tag_;
    bool arriving_ = false;
    bool writtenOnArrival_ = false;
};

}  // namespace ui
