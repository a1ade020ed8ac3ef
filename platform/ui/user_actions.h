#pragma once
// What a person can do to the program's forms. Tests, the scenario runner and the desktop
// front-end all go through these calls, so the program behaves the same in each.
//
// An action on a control first makes its form active (as a click on the window would), and
// on a control that takes the focus first moves the focus there: the previous control's
// LostFocus runs before anything else. When a handler keeps the focus from arriving (a
// LostFocus that sends it back), the click goes no further.
//
// An action a person could not do (the form not shown, the control hidden or disabled, an item
// that is not in the list) is not done: the result says why.
#include "platform/ui/keys.h"

#include <string>
#include <string_view>

namespace ui {

class Application;
class Control;
class Form;
class Grid;
class Menu;
class TabStrip;

struct ActionResult {
    bool done = true;
    std::string why;   // when not done: what stopped it
    explicit operator bool() const { return done; }
    static ActionResult refused(std::string why) { return {false, std::move(why)}; }
};

class UserActions {
public:
    explicit UserActions(Application& app) : app_(app) {}

    ActionResult click(Control& control);
    // A click, then DblClick.
    ActionResult doubleClick(Control& control);
    // The second press of a double click whose first press already went as a click (a front-end
    // sees the two presses apart): DblClick alone.
    ActionResult finishDoubleClick(Control& control);
    // A click on the form's own surface: activates it, then Form_Click.
    ActionResult clickForm(Form& form);
    // Brings the form to the front and makes it active (a click on its title bar).
    ActionResult activate(Form& form);

    // Types each character as a key into whatever has the focus, after a click into the control
    // when it does not have the focus.
    ActionResult typeText(Control& control, std::string_view text);
    // A click into the control, its whole text selected, then typeText: the text is replaced
    // through the key events.
    ActionResult replaceText(Control& control, std::string_view text);
    // Pastes over the selection at once: one Change, no key events.
    ActionResult paste(Control& control, std::string_view text);
    // Places the caret (and a selection of `selLength` characters) where the person clicked or
    // dragged in the text of the focused control. No event runs: the text stays as it is.
    ActionResult placeCaret(Control& control, int selStart, int selLength);
    // A key to the form: to its focused control, seen first by a KeyPreview form. Tab and
    // Shift+Tab move the focus along the tab order and raise no key events. A key that the
    // handlers let through then does what the platform does with it: the control's own (caret,
    // list, grid cell), else the form's: Ctrl+Tab and Ctrl+Shift+Tab switch the tab strip around
    // the focus to the next or previous tab, F10 and Alt alone put the keyboard on the menu bar,
    // Alt+F4 closes the form as its close box does.
    ActionResult pressKey(Form& form, const Key& key);

    // Alt with a letter: the button, check box or option button whose caption has that access key
    // is clicked, as by the mouse. When two or more controls on the form show the same letter, the
    // key moves the focus from one to the next in tab order and clicks none: Enter or Space acts.
    // Returns whether a control of the form has that letter; pressKey does the same for Alt+letter.
    bool pressAccessKey(Form& form, char32_t letter);

    // Picks item `index` of a list or combo box (Click runs, even for the selected item).
    ActionResult pick(Control& listOrCombo, int index);
    // A combo box's drop-down list opened or closed without a key (a click on its arrow, a click
    // elsewhere); no event runs.
    ActionResult dropDown(Control& combo, bool open);
    ActionResult clickCell(Grid& grid, int row, int col);
    // A click on a fixed cell (a heading) runs neither Click nor DblClick.
    ActionResult doubleClickCell(Grid& grid, int row, int col);
    // The second press of a double click on a cell, as finishDoubleClick.
    ActionResult finishDoubleClickCell(Grid& grid, int row, int col);
    // Opens the menus above the entry (their Click runs) and chooses it.
    ActionResult chooseMenu(Menu& menu);
    ActionResult switchTab(TabStrip& strip, int tab);
    // The window's close box: QueryUnload (which may cancel), then Unload.
    ActionResult closeForm(Form& form);
    // The pointer passes over a control or the form's surface.
    ActionResult moveMouse(Control& control);
    ActionResult moveMouse(Form& form);

    void advanceClock(long long ms);

private:
    ActionResult reach(Form& form);
    ActionResult reach(Control& control);
    // Moves the focus to a control that takes it; false when a handler kept it away.
    bool focus(Control& control);
    // What the form does with a key nobody used; returns whether it used it.
    bool formKeyDefault(Form& form, Control* focused, const Key& key);

    Application& app_;
};

}  // namespace ui
