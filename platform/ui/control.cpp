/*
 * Ties a control to its form, which assigns its tab index and carries out focus moves. Shown and
 * usable are worked out on each call up the chain of containers, not stored.
 */
#include "platform/ui/control.h"

#include "platform/ui/form.h"
#include "platform/ui/frame.h"
#include "platform/ui/tab_strip.h"

namespace ui {

Control::Control(Form& form, std::string name, ControlKind kind)
    : Widget(std::move(name)), form_(form), kind_(kind) {
    tabIndex_ = form_.addControl(*this);
}

void Control::placeIn(Frame& frame) {
    container_ = &frame;
    page_ = -1;
    stateChanged();
}

void Control::placeIn(TabStrip& strip, int page) {
    container_ = &strip;
    page_ = page;
    stateChanged();
}

bool Control::shownOnForm() const {
    if (!visible_) return false;
    if (!container_) return true;
    // The container answers for its own page too, so a frame on a strip's back page hides the
    // controls in it.
    return container_->shownOnForm() && container_->showsPage(page_);
}

bool Control::usableOnForm() const {
    if (!enabled_) return false;
    return !container_ || container_->usableOnForm();
}

bool Control::canTakeFocus() const {
    return takesFocusKind() && form_.acceptsFocus() && shownOnForm() && usableOnForm();
}

bool Control::hasFocus() const { return form_.focusedControl() == this; }

bool Control::setFocus() { return form_.moveFocus(this); }

void Control::stateChanged() { form_.checkFocus(); }

}  // namespace ui
