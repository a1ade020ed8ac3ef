#include "platform/ui/tab_strip.h"

#include "platform/ui/form.h"

namespace ui {

TabStrip::TabStrip(Form& form, std::string name) : Control(form, std::move(name), ControlKind::TabStrip) {
    captions_.resize(3);
}

void TabStrip::setTabs(int n) {
    if (n < 1 || n > 1000) return;
    captions_.resize(static_cast<std::size_t>(n));
    notify(Property::Tab);
    if (tab_ >= n) setTab(n - 1);
}

void TabStrip::setTab(int index) {
    if (index < 0 || index >= tabs() || index == tab_) return;
    const int previous = tab_;
    tab_ = index;
    notify(Property::Tab);
    // The controls of the page that went away may have had the focus.
    form().checkFocus();
    fire(onTabClick, previous);
}

std::string TabStrip::tabCaption(int index) const {
    return index >= 0 && index < tabs() ? captions_[static_cast<std::size_t>(index)] : std::string();
}

void TabStrip::setTabCaption(int index, std::string caption) {
    if (index < 0 || index >= tabs()) return;
    captions_[static_cast<std::size_t>(index)] = std::move(caption);
    notify(Property::Tab);
}

}  // namespace ui
