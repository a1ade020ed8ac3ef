/*
 * Keeps the captions and the current index, with the size of the caption list serving as the
 * number of tabs. Stepping, keys and shrinking the strip all change the current tab through
 * setTab, which fires the click handler once the new index is in place. The handler may call
 * setTab again, and stepTab reads the index afterwards to see where the strip ended up.
 */
#include "platform/ui/tab_strip.h"

#include "platform/ui/form.h"
#include "platform/ui/keys.h"

namespace ui {

TabStrip::TabStrip(Form& form, std::string name) : Control(form, std::move(name), ControlKind::TabStrip) {
    captions_.resize(3);
}

void TabStrip::setTabs(int n) {
    if (n < 1 || n > 1000) return;
    captions_.resize(static_cast<std::size_t>(n));
    notify(Property::Tab);
    // With tab 4 current, shrinking to 3 tabs moves to tab 2, and the handler receives 4, an index
    // already gone.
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

void TabStrip::stepTab(int direction, bool wrap) {
    const int start = tab_;
    for (int k = 1; k < tabs(); ++k) {
        int next = start + direction * k;
        // The second modulo lifts a negative remainder: with 3 tabs, one step back from 0 gives
        // -1, then 2.
        if (wrap) next = (next % tabs() + tabs()) % tabs();
        else if (next < 0 || next >= tabs()) return;
        setTab(next);
        if (tab_ != start) return;
    }
}

bool TabStrip::keyDownDefault(const Key& key) {
    if ((key.code != keys::Left && key.code != keys::Right) || key.shiftState != shift::None) return false;
    stepTab(key.code == keys::Right ? 1 : -1, false);
    return true;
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
