/*
 * Keeps at most one button of a group selected as values are set, and moves focus and selection
 * together on the arrow keys. Groups are not stored: they are found anew among the form's controls
 * by kind and container.
 */
#include "platform/ui/option_button.h"

#include "platform/ui/form.h"

#include <algorithm>

namespace ui {

namespace {

template <class Visit>
void forEachInGroup(const OptionButton& self, Visit visit) {
    for (Control* c : self.form().controls()) {
        if (c != &self && c->kind() == ControlKind::OptionButton && c->container() == self.container())
            visit(*static_cast<OptionButton*>(c));
    }
}

}  // namespace

void OptionButton::setValue(bool v) {
    // Also ends the recursion: clearing the others calls setValue(false), which never visits the
    // group.
    if (v == value_) return;
    value_ = v;
    notify(Property::Value);
    if (!v) return;
    // The others are cleared before Click runs, so its handler finds this button as the group's
    // only selection.
    forEachInGroup(*this, [](OptionButton& other) { other.setValue(false); });
    fire(onClick);
}

bool OptionButton::stopsTab() const {
    if (!tabStop()) return false;
    if (value_) return true;
    bool groupHasSelection = false;
    forEachInGroup(*this, [&](OptionButton& other) { groupHasSelection |= other.value(); });
    // With nothing selected, each button that allows it is a tab stop.
    return !groupHasSelection;
}

bool OptionButton::keyDownDefault(const Key& key) {
    if (key.shiftState != shift::None) return false;
    int step = 0;
    if (key.code == keys::Right || key.code == keys::Down) step = 1;
    else if (key.code == keys::Left || key.code == keys::Up) step = -1;
    else return false;
    std::vector<OptionButton*> group;
    for (Control* c : form().tabOrder())
        if (c == this || (c->kind() == ControlKind::OptionButton && c->container() == container()))
            group.push_back(static_cast<OptionButton*>(c));
    const auto n = static_cast<int>(group.size());
    const int here = static_cast<int>(std::find(group.begin(), group.end(), this) - group.begin());
    for (int k = 1; k < n; ++k) {
        // Adding n keeps the index from going negative: in a group of three, Left from 0 gives -1
        // + 3, which is 2.
        OptionButton* next = group[static_cast<std::size_t>(((here + step * k) % n + n) % n)];
        if (!next->canTakeFocus()) continue;
        // As a click on it: the focus first (LostFocus of this one), then the choice with its Click.
        if (form().moveFocus(next, FocusReason::Tab) && next->hasFocus()) next->setValue(true);
        break;
    }
    // The arrow counts as handled even when no other button can take the focus.
    return true;
}

}  // namespace ui
