/*
 * Writes one line of scenario text for a person's next action, reading the application without
 * changing it. pickAction draws a shown form, then tries for a control on it, and onControl words
 * the statement that suits the control's kind; the other rolls give a key, a clock step, or a
 * click, hover or close on the form itself. All chance comes from the one RandomSource, so adding,
 * dropping or moving a draw changes what a seed plays from there on.
 */
#include "testing/fuzz/action_picker.h"

#include "platform/ui/ui.h"
#include "testing/fuzz/random_text.h"
#include "testing/scenario/statement_support.h"

#include <vector>

namespace fuzz {
namespace {

using harness::quote;

std::string number(std::size_t n) { return std::to_string(n); }

const ui::Form* pickForm(const ui::Application& app, RandomSource& random) {
    std::vector<const ui::Form*> shown;
    for (const ui::Form* f : app.loadedForms())
        if (f->visible()) shown.push_back(f);
    if (shown.empty()) return nullptr;
    // Mostly the active form, as a person mostly works in the window in front.
    if (const ui::Form* active = app.activeForm(); active && active->visible() && random.percent(80)) return active;
    // The active form is also among the shown ones, so with two forms an even draw here brings it
    // to 80 + 20/2 = 90 percent.
    return random.oneOf(shown);
}

// How often a person works a control of each kind: the boxes, lists and buttons far more than
// the labels, frames and pictures around them.
std::size_t weightOf(ui::ControlKind kind) {
    switch (kind) {
    case ui::ControlKind::TextBox:
    case ui::ControlKind::ComboBox:
    case ui::ControlKind::ListBox:
    case ui::ControlKind::CommandButton: return 10;
    case ui::ControlKind::CheckBox:
    case ui::ControlKind::OptionButton:
    case ui::ControlKind::Grid: return 5;
    case ui::ControlKind::TabStrip:
    case ui::ControlKind::Menu: return 3;
    case ui::ControlKind::Timer: return 0;
    default: return 1;
    }
}

const ui::Control* pickControl(const ui::Form& form, RandomSource& random) {
    std::vector<std::pair<const ui::Control*, std::size_t>> reachable;
    std::size_t total = 0;
    for (const ui::Control* c : form.controls()) {
        const std::size_t weight = weightOf(c->kind());
        if (weight == 0 || !c->shownOnForm() || !c->usableOnForm()) continue;
        reachable.emplace_back(c, weight);
        total += weight;
    }
    if (total == 0) return nullptr;
    std::size_t roll = random.below(total);
    for (const auto& [control, weight] : reachable) {
        // The weights lie end to end along the range: with weights 10, 5 and 1 a roll of 12 passes
        // the first, becomes 2, and lands in the second.
        if (roll < weight) return control;
        roll -= weight;
    }
    return nullptr;
}

std::string clickOrDouble(const std::string& target, RandomSource& random) {
    return (random.percent(85) ? "click " : "dblclick ") + target;
}

// The kind alone justifies the static_cast in each case, so a case may only list kinds whose class
// derives from the type it casts to.
std::string onControl(const ui::Control& c, RandomSource& random, const std::vector<std::string>& words) {
    const std::string target = c.form().className() + "." + c.name();
    switch (c.kind()) {
    case ui::ControlKind::TextBox: {
        const auto& box = static_cast<const ui::TextBox&>(c);
        const std::size_t roll = random.below(100);
        if (roll < 40) return "type " + target + " " + quote(randomText(random, kLongTyping, words));
        if (roll < 65) return "paste " + target + " " + quote(randomText(random, kLongPaste, words));
        if (roll < 80) {
            // Adding 2 keeps the range non-empty for an empty box; with 5 characters the positions
            // drawn are 0 to 6, one beyond the end at 5.
            const std::size_t length = box.text().size() + 2;   // now and then past the end
            return "caret " + target + " " + number(random.below(length)) + " " + number(random.below(3));
        }
        return clickOrDouble(target, random);
    }
    case ui::ControlKind::ComboBox:
    case ui::ControlKind::ListBox: {
        const auto& list = static_cast<const ui::ListControl&>(c);
        const std::size_t roll = random.below(100);
        // An empty list fails here whatever the roll, so a combo box is then typed into on a roll
        // below 70, and a list box is clicked.
        if (roll < 55 && list.listCount() > 0)
            return "pick " + target + " #" + number(random.below(static_cast<std::size_t>(list.listCount())));
        if (roll < 70 && c.kind() == ui::ControlKind::ComboBox)
            return "type " + target + " " + quote(randomText(random, kLongTyping, words));
        return clickOrDouble(target, random);
    }
    case ui::ControlKind::Grid: {
        const auto& grid = static_cast<const ui::Grid&>(c);
        // A count of zero or less would be cast to an empty or huge range, so such a grid gets a
        // plain click.
        if (grid.rows() <= 0 || grid.cols() <= 0) return clickOrDouble(target, random);
        const std::string cell = target + " " + number(random.below(static_cast<std::size_t>(grid.rows()))) + " " +
                                 number(random.below(static_cast<std::size_t>(grid.cols())));
        return (random.percent(70) ? "cell " : "dblcell ") + cell;
    }
    case ui::ControlKind::TabStrip: {
        const auto& strip = static_cast<const ui::TabStrip&>(c);
        if (strip.tabs() <= 0) return "click " + target;
        return "tab " + target + " " + number(random.below(static_cast<std::size_t>(strip.tabs())));
    }
    case ui::ControlKind::Menu: return "menu " + target;
    default: return random.percent(97) ? clickOrDouble(target, random) : "hover " + target;
    }
}

}  // namespace

std::string pickAction(const ui::Application& app, RandomSource& random, const std::vector<std::string>& words) {
    const ui::Form* form = pickForm(app, random);
    if (!form) return "";
    const std::string& name = form->className();
    const std::size_t roll = random.below(100);
    // When no control is reachable the roll is still below 75, so the next test takes it and a key
    // is sent.
    if (roll < 75) {
        if (const ui::Control* control = pickControl(*form, random)) return onControl(*control, random, words);
    }
    if (roll < 90) return "key " + name + " " + quote(randomKeyName(random));
    if (roll < 94) return "clock " + number(random.percent(50) ? random.below(1000) : random.below(7000));
    // Closing the main window ends the program and the run starts it afresh: rarer, so that a
    // start goes deep enough.
    const bool mainWindow = app.registry() && form->className() == app.registry()->mainForm();
    // Three rolls in 100 are left for closing; on the main window three quarters of those become a
    // click or hover, so it is closed less than once in 100 picks.
    if (roll < 97 || (mainWindow && random.percent(75))) return random.percent(70) ? "click " + name : "hover " + name;
    return "close " + name;
}

}  // namespace fuzz
