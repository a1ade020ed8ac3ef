#include "platform/ui/option_button.h"

#include "platform/ui/form.h"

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
    if (v == value_) return;
    value_ = v;
    notify(Property::Value);
    if (!v) return;
    forEachInGroup(*this, [](OptionButton& other) { other.setValue(false); });
    fire(onClick);
}

bool OptionButton::stopsTab() const {
    if (!tabStop()) return false;
    if (value_) return true;
    bool groupHasSelection = false;
    forEachInGroup(*this, [&](OptionButton& other) { groupHasSelection |= other.value(); });
    return !groupHasSelection;
}

}  // namespace ui
