/*
 * Turns a person's clicks, keys and picks into focus moves, events and the controls' default
 * actions. An action typically asks reach whether a person could do it, then moves the focus with
 * focus(), and lets the control act once the focus has arrived. Typed text goes through pressKey
 * one character at a time, which offers each key to the handlers, then to the control, then to the
 * form. Handlers can move the focus, unload the form or end the program midway, so the state is
 * asked for again between steps.
 */
#include "platform/ui/user_actions.h"

#include "core/utf8.h"
#include "platform/ui/application.h"
#include "platform/ui/captioned_control.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/grid.h"
#include "platform/ui/list_control.h"
#include "platform/ui/menu.h"
#include "platform/ui/tab_strip.h"
#include "platform/ui/text_box.h"
#include "platform/ui/way_out.h"

#include <algorithm>
#include <vector>

namespace ui {

namespace {

// One of the form's own events, run as its handler (form_handler.h).
template <class Event>
void runAsForm(Form& form, Event&& event) {
    // Stays in scope until the event returns, so the event runs inside it.
    FormHandler handler(form);
    event();
}

// The guard for textOf, selectInText and paste: they cast whatever is not a TextBox to ComboBox
// without asking again.
bool takesText(const Control& c) {
    if (c.kind() == ControlKind::TextBox) return true;
    return c.kind() == ControlKind::ComboBox && static_cast<const ComboBox&>(c).editable();
}

// The text of a control that takesText.
std::string textOf(const Control& c) {
    if (c.kind() == ControlKind::TextBox) return static_cast<const TextBox&>(c).text();
    return static_cast<const ComboBox&>(c).text();
}

// Selects `length` characters from `start` in a control that takesText.
void selectInText(Control& c, int start, int length) {
    if (c.kind() == ControlKind::TextBox) {
        auto& box = static_cast<TextBox&>(c);
        // The start goes first, because the length is counted from it.
        box.setSelStart(start);
        box.setSelLength(length);
    } else {
        auto& combo = static_cast<ComboBox&>(c);
        combo.setSelStart(start);
        combo.setSelLength(length);
    }
}

// The access key of a control that a person reaches by one: buttons, check boxes, option buttons.
char32_t accessLetterOf(const Control& c) {
    switch (c.kind()) {
    case ControlKind::CommandButton:
    case ControlKind::CheckBox:
    case ControlKind::OptionButton: return accessLetter(static_cast<const CaptionedControl&>(c).caption());
    // 0 stands for no access key. pressKey asks for A to Z and 0 to 9, so such a control never
    // matches there.
    default: return 0;
    }
}

}  // namespace

// The first obstacle found is the one reported, from the program down to the form's own state. An
// empty result means success, since done starts as true.
ActionResult UserActions::reach(Form& form) {
    if (app_.ended()) return ActionResult::refused("the program has ended");
    if (!form.loaded()) return ActionResult::refused(form.className() + " is not loaded");
    if (!form.visible()) return ActionResult::refused(form.className() + " is not shown");
    if (!form.enabled()) return ActionResult::refused(form.className() + " is disabled");
    return {};
}

// The form's obstacles come first: a hidden control on a form that is not loaded is refused
// because of the form.
ActionResult UserActions::reach(Control& control) {
    if (auto r = reach(control.form()); !r) return r;
    if (!control.shownOnForm()) return ActionResult::refused(control.name() + " is hidden");
    if (!control.usableOnForm()) return ActionResult::refused(control.name() + " is disabled");
    return {};
}

// Returns whether the action may go on. A control that takes no focus needs just an active form;
// one that already has the focus is not moved to again, so no focus change is asked for.
bool UserActions::focus(Control& control) {
    if (!control.takesFocusKind()) {
        if (!control.form().isActive()) app_.activate(control.form());
        // Read back after the attempt, because asking for activation does not prove that the form
        // became active.
        return control.form().isActive();
    }
    if (!control.hasFocus()) {
        if (isWayOut(control)) return control.form().moveFocusToWayOut(&control);
        return control.form().moveFocus(&control, FocusReason::Click);
    }
    control.personActs();
    return true;
}

ActionResult UserActions::click(Control& control) {
    if (control.kind() == ControlKind::Menu) return chooseMenu(static_cast<Menu&>(control));
    HandlerScope scope(app_);
    if (auto r = reach(control); !r) return r;
    // When a handler keeps the focus away the click stops here but still counts as done, since the
    // person did make it. A caller that needs the focus must ask hasFocus afterwards, as typeText
    // does.
    if (focus(control)) control.clickDefault();
    return {};
}

ActionResult UserActions::doubleClick(Control& control) {
    HandlerScope scope(app_);
    if (auto r = click(control); !r) return r;
    // Checks reach afresh, because the first click may have closed the form or hidden the control.
    // DblClick is then left out, while the double click as a whole still reports done.
    finishDoubleClick(control);
    return {};
}

ActionResult UserActions::finishDoubleClick(Control& control) {
    HandlerScope scope(app_);
    if (auto r = reach(control); !r) return r;
    control.fire(control.onDblClick);
    return {};
}

ActionResult UserActions::clickForm(Form& form) {
    HandlerScope scope(app_);
    if (auto r = reach(form); !r) return r;
    app_.activate(form);
    // Activating may have unloaded the form, so it is asked again before its handler runs.
    if (form.loaded()) runAsForm(form, [&] { form.Form_Click(); });
    return {};
}

ActionResult UserActions::activate(Form& form) {
    HandlerScope scope(app_);
    if (auto r = reach(form); !r) return r;
    app_.activate(form);
    return {};
}

ActionResult UserActions::typeText(Control& control, std::string_view text) {
    HandlerScope scope(app_);
    if (!takesText(control)) return ActionResult::refused(control.name() + " takes no typing");
    if (auto r = reach(control); !r) return r;
    if (!control.hasFocus()) {
        if (auto r = click(control); !r) return r;
        if (!control.hasFocus()) return ActionResult::refused(control.name() + " did not take the focus");
    }
    Form& form = control.form();
    // Decoded first, so a letter of two bytes such as è is one key press. The keys go to the form,
    // not to this control: if a handler moves the focus after the second character, the third
    // lands in the newly focused control.
    for (char32_t c : core::utf8::decode(text)) {
        // The handler of one key may close the form or end the program. The remaining characters
        // are then dropped, and the result is still done.
        if (!form.loaded() || !form.visible() || app_.ended()) break;
        pressKey(form, Key::forCharacter(c));
    }
    return {};
}

ActionResult UserActions::replaceText(Control& control, std::string_view text) {
    HandlerScope scope(app_);
    if (!takesText(control)) return ActionResult::refused(control.name() + " takes no typing");
    if (auto r = click(control); !r) return r;
    if (!control.hasFocus()) return ActionResult::refused(control.name() + " did not take the focus");
    // Selected after the click, since a handler run by the arriving focus may have rewritten the
    // text. The length is in characters, not bytes, to match the selection's units: "è1" gives 2,
    // not 3.
    selectInText(control, 0, static_cast<int>(core::utf8::length(textOf(control))));
    return typeText(control, text);
}

ActionResult UserActions::paste(Control& control, std::string_view text) {
    HandlerScope scope(app_);
    if (!takesText(control)) return ActionResult::refused(control.name() + " takes no typing");
    if (auto r = reach(control); !r) return r;
    // Uses focus rather than click, so the control's click action does not run before the paste.
    if (!focus(control)) return ActionResult::refused(control.name() + " did not take the focus");
    control.personActs();
    if (control.kind() == ControlKind::TextBox) static_cast<TextBox&>(control).paste(std::string(text));
    else static_cast<ComboBox&>(control).paste(std::string(text));
    return {};
}

ActionResult UserActions::placeCaret(Control& control, int selStart, int selLength) {
    HandlerScope scope(app_);
    if (!takesText(control)) return ActionResult::refused(control.name() + " takes no typing");
    if (auto r = reach(control); !r) return r;
    // Refuses instead of moving the focus, because a move would run focus handlers and placing the
    // caret must run none.
    if (!control.hasFocus()) return ActionResult::refused(control.name() + " does not have the focus");
    control.personActs();
    selectInText(control, selStart, selLength);
    return {};
}

ActionResult UserActions::pressKey(Form& form, const Key& key) {
    HandlerScope scope(app_);
    if (auto r = reach(form); !r) return r;
    if (!form.isActive()) app_.activate(form);
    if (!form.isActive()) return ActionResult::refused(form.className() + " did not become active");
    // Taken once for the whole key: if KeyDown moves the focus, KeyPress and KeyUp still go to the
    // control that had it when the key went down.
    Control* target = form.focusedControl();
    if (target) target->personActs();

    const bool letterOrDigit = (key.code >= 'A' && key.code <= 'Z') || (key.code >= '0' && key.code <= '9');
    // Shift makes no difference here, but Ctrl+Alt is left out and goes on as an ordinary key. So
    // does Alt with a letter that no usable control shows.
    if (letterOrDigit && (key.shiftState & (shift::Alt | shift::Ctrl)) == shift::Alt &&
        pressAccessKey(form, static_cast<char32_t>(key.code)))
        return {};

    // Returns before the handlers below, even when there is nowhere to move. Ctrl+Tab passes this
    // test and reaches formKeyDefault if nothing uses it earlier.
    if (key.code == keys::Tab && !(key.shiftState & (shift::Ctrl | shift::Alt))) {
        if (Control* next = form.nextInTabOrder(target, (key.shiftState & shift::Shift) != 0))
            form.moveFocus(next, FocusReason::Tab);
        return {};
    }
    // The form sees the keys first with KeyPreview, and always when no control has the focus.
    const bool formSees = form.keyPreview() || !target;
    // Asked again after each handler or default action that further steps depend on; once it is
    // false, neither the form's handlers nor target are touched.
    const auto alive = [&] { return form.loaded() && !app_.ended(); };

    int code = key.code;
    // A handler may change code: 0 stops the control's KeyDown and the default actions, and
    // another value is what those then receive. The character is kept apart, so KeyPress still
    // follows a zeroed code.
    if (formSees) runAsForm(form, [&] { form.Form_KeyDown(code, key.shiftState); });
    bool used = false;   // the key did something of its own: it types no character
    if (code != 0 && target && alive()) {
        target->fire(target->onKeyDown, code, key.shiftState);
        if (code != 0 && alive()) used = target->keyDownDefault(Key{code, key.shiftState, key.character});
    }
    // The form's turn comes after the control's, so a key the control has used does not also act
    // on the form.
    if (code != 0 && !used && alive()) used = formKeyDefault(form, target, Key{code, key.shiftState, key.character});
    if (key.character != 0 && !used && alive()) {
        int ascii = static_cast<int>(key.character);
        if (formSees) runAsForm(form, [&] { form.Form_KeyPress(ascii); });
        if (ascii != 0 && target && alive()) {
            // The handler may replace the character: turning 97 into 65 types A instead of a. 0
            // types nothing, and the test for more than 0 keeps a negative value out of the cast.
            target->fire(target->onKeyPress, ascii);
            if (ascii > 0 && alive()) target->keyPressDefault(static_cast<char32_t>(ascii));
        }
    }
    if (alive()) {
        // A fresh copy of the key, so KeyUp still runs after KeyDown has set its own code to 0.
        int up = key.code;
        if (formSees) runAsForm(form, [&] { form.Form_KeyUp(up, key.shiftState); });
        if (up != 0 && target && alive()) target->fire(target->onKeyUp, up, key.shiftState);
    }
    return {};
}

bool UserActions::formKeyDefault(Form& form, Control* focused, const Key& key) {
    const int mods = key.shiftState & (shift::Ctrl | shift::Alt);
    if (key.code == keys::Tab && mods == shift::Ctrl) {
        TabStrip* strip = nullptr;
        // Climbs from the focused control through its containers and stops at the nearest strip,
        // so with one strip inside another the inner one switches. With no focus the loop ends at
        // once and the key stays unused.
        for (Control* c = focused; c && !strip; c = c->container())
            if (c->kind() == ControlKind::TabStrip) strip = static_cast<TabStrip*>(c);
        if (!strip) return false;
        const bool backwards = (key.shiftState & shift::Shift) != 0;
        // The strip takes the focus, as a click on a tab gives it.
        if (focus(*strip)) strip->stepTab(backwards ? -1 : 1, true);
        return true;
    }
    // F10 counts only without modifiers, while the Menu key counts with them too. One top-level
    // menu that is shown and usable is enough to enter the bar; without one the key stays unused.
    if ((key.code == keys::F10 && key.shiftState == shift::None) || key.code == keys::Menu) {
        for (Control* c : form.controls()) {
            if (c->kind() != ControlKind::Menu || static_cast<Menu*>(c)->parentMenu()) continue;
            if (!c->shownOnForm() || !c->usableOnForm()) continue;
            app_.notify({AppEventKind::MenuBarEntered, &form, nullptr});
            return true;
        }
        return false;
    }
    if (key.code == keys::F4 && mods == shift::Alt) {
        // The key counts as used even if the form refuses to close.
        closeForm(form);
        return true;
    }
    return false;
}

bool UserActions::pressAccessKey(Form& form, char32_t letter) {
    HandlerScope scope(app_);
    if (!reach(form)) return false;
    std::vector<Control*> sharing;
    // Gathered in tab order, which the round below relies on. Hidden or disabled controls do not
    // count, so of two buttons with the same letter, the one still usable is clicked directly.
    for (Control* c : form.tabOrder())
        if (accessLetterOf(*c) == letter && c->shownOnForm() && c->usableOnForm()) sharing.push_back(c);
    if (sharing.empty()) return false;
    if (sharing.size() == 1) {
        click(*sharing.front());
        return true;
    }
    // A letter two controls share cannot tell which one is meant: it goes to the next one after
    // the focus, round, and leaves the acting to Enter or Space.
    Control* focused = form.focusedControl();
    // With Annulla and Anteprima sharing A, the focus on Annulla leads to Anteprima, and from
    // Anteprima, the last, back to Annulla.
    const auto at = std::find(sharing.begin(), sharing.end(), focused);
    Control* next = at == sharing.end() || at + 1 == sharing.end() ? sharing.front() : *(at + 1);
    if (at == sharing.end()) {
        // From elsewhere: the first of them after the focus in tab order.
        const auto order = form.tabOrder();
        const auto from = std::find(order.begin(), order.end(), focused);
        // Goes once round the tab order, starting just after the focus: with 5 controls and the
        // focus at position 3, it looks at 4, 0, 1, 2, 3. If the focus is nowhere in the order,
        // the loop is skipped and the first sharing control stays chosen.
        for (std::size_t k = 1; from != order.end() && k <= order.size(); ++k) {
            Control* c = order[(static_cast<std::size_t>(from - order.begin()) + k) % order.size()];
            if (std::find(sharing.begin(), sharing.end(), c) != sharing.end()) {
                next = c;
                break;
            }
        }
    }
    if (next->canTakeFocus()) form.moveFocus(next, FocusReason::Tab);
    // True even if the focus did not move: the letter belongs to these controls, so pressKey must
    // not treat it as an ordinary key.
    return true;
}

ActionResult UserActions::pick(Control& control, int index) {
    HandlerScope scope(app_);
    if (control.kind() != ControlKind::ListBox && control.kind() != ControlKind::ComboBox)
        return ActionResult::refused(control.name() + " has no items");
    auto& list = static_cast<ListControl&>(control);
    // Checked before focus(), so a wrong index disturbs nothing. A list of 4 items accepts 0 to 3;
    // an empty list accepts none.
    if (index < 0 || index >= list.listCount())
        return ActionResult::refused(control.name() + " has no item #" + std::to_string(index));
    if (auto r = reach(control); !r) return r;
    if (!focus(control)) return {};
    // Choosing in the drop-down list closes it.
    if (control.kind() == ControlKind::ComboBox) static_cast<ComboBox&>(control).setDroppedDown(false);
    list.pick(index);
    return {};
}

ActionResult UserActions::dropDown(Control& control, bool open) {
    HandlerScope scope(app_);
    if (control.kind() != ControlKind::ComboBox) return ActionResult::refused(control.name() + " has no list to drop down");
    auto& combo = static_cast<ComboBox&>(control);
    // Opening needs a control within reach that has the focus; closing needs neither, so a list
    // can still be closed after its combo was disabled.
    if (open) {
        if (auto r = reach(control); !r) return r;
        if (!control.hasFocus()) return ActionResult::refused(control.name() + " does not have the focus");
    }
    combo.setDroppedDown(open);
    return {};
}

ActionResult UserActions::clickCell(Grid& grid, int row, int col) {
    HandlerScope scope(app_);
    if (row < 0 || row >= grid.rows() || col < 0 || col >= grid.cols())
        return ActionResult::refused(grid.name() + " has no cell " + std::to_string(row) + " " + std::to_string(col));
    if (auto r = reach(grid); !r) return r;
    // The focus moves before the cell is clicked, so a handler that keeps the focus away also
    // keeps the cell from being clicked.
    if (focus(grid)) grid.clickCell(row, col);
    return {};
}

ActionResult UserActions::doubleClickCell(Grid& grid, int row, int col) {
    HandlerScope scope(app_);
    if (auto r = clickCell(grid, row, col); !r) return r;
    finishDoubleClickCell(grid, row, col);
    return {};
}

ActionResult UserActions::finishDoubleClickCell(Grid& grid, int row, int col) {
    HandlerScope scope(app_);
    // As with a click: a heading is no cell to act on.
    if (grid.isFixed(row, col)) return {};
    return finishDoubleClick(grid);
}

ActionResult UserActions::chooseMenu(Menu& menu) {
    HandlerScope scope(app_);
    if (auto r = reach(menu); !r) return r;
    Form& form = menu.form();
    if (!form.isActive()) app_.activate(form);
    std::vector<Menu*> path;
    // Inserting at the front turns the climb from entry to top into a path from top to entry, the
    // order in which a person opens the menus.
    for (Menu* m = &menu; m; m = m->parentMenu()) path.insert(path.begin(), m);
    for (Menu* m : path) {
        // Each menu opens only while it can still be used (a parent's Click may change that).
        if (!form.loaded() || !m->shownOnForm() || !m->usableOnForm()) break;
        m->click();
    }
    return {};
}

ActionResult UserActions::switchTab(TabStrip& strip, int tab) {
    HandlerScope scope(app_);
    if (tab < 0 || tab >= strip.tabs())
        return ActionResult::refused(strip.name() + " has no tab " + std::to_string(tab));
    if (auto r = reach(strip); !r) return r;
    // The previous control's LostFocus runs before the tab changes, and if it keeps the focus the
    // tab stays as it was.
    if (focus(strip)) strip.setTab(tab);
    return {};
}

ActionResult UserActions::closeForm(Form& form) {
    HandlerScope scope(app_);
    if (auto r = reach(form); !r) return r;
    // Done means that the close was asked for, not that the form is gone, since QueryUnload may
    // cancel it.
    form.unloadAs(unload_mode::FormControlMenu);
    return {};
}

ActionResult UserActions::moveMouse(Control& control) {
    HandlerScope scope(app_);
    if (auto r = reach(control); !r) return r;
    // Neither activates the form nor moves the focus. The handler gets zeros for its arguments, so
    // it cannot learn a position from them.
    control.fire(control.onMouseMove, 0, 0, 0, 0);
    return {};
}

ActionResult UserActions::moveMouse(Form& form) {
    HandlerScope scope(app_);
    if (auto r = reach(form); !r) return r;
    runAsForm(form, [&] { form.Form_MouseMove(0, 0, 0, 0); });
    return {};
}

// Time also parts the letters typed into a list: in the typing test, a second r after 2000 ms goes
// on to the next item with that letter.
void UserActions::advanceClock(long long ms) { app_.advanceClock(ms); }

}  // namespace ui
