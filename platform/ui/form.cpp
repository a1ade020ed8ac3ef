#include "platform/ui/form.h"

#include "core/paths.h"

#include "platform/ui/application.h"
#include "platform/ui/control.h"

#include <algorithm>
#include <utility>

namespace ui {

Form::Form(Application& app, std::string className) : Widget(std::move(className)), app_(app) {
    visible_ = false;
    move(0, 0, 9600, 7200);
}

Form::~Form() = default;

void Form::setCaption(std::string caption) {
    if (caption_ == caption) return;
    caption_ = std::move(caption);
    notify(Property::Caption);
}

bool Form::isActive() const { return app_.activeForm() == this; }

void Form::show() {
    if (!loaded_ || app_.ended()) return;
    if (!visible_) {
        visible_ = true;
        notify(Property::Visible);
        app_.formShown(*this);
    }
    app_.activate(*this);
}

void Form::hide() {
    if (!visible_) return;
    visible_ = false;
    notify(Property::Visible);
    if (loaded_) app_.formHidden(*this);
}

void Form::setVisible(bool v) {
    if (v) show();
    else hide();
}

MsgAnswer Form::msgBox(std::string text, MsgButtons buttons, MsgIcon icon, std::string title) {
    return app_.msgBox(MessageBoxRequest{std::move(text), std::move(title), buttons, icon, nullptr});
}

Control* Form::findControl(std::string_view name) const {
    for (Control* c : controls_)
        if (core::sameName(c->name(), name)) return c;
    return nullptr;
}

Control* Form::focusedControl() const { return isActive() && focusLive_ ? focus_ : nullptr; }

int Form::addControl(Control& control) {
    controls_.push_back(&control);
    return static_cast<int>(controls_.size()) - 1;
}

Control& Form::keepControl(std::unique_ptr<Control> control) {
    keptControls_.push_back(std::move(control));
    return *keptControls_.back();
}

void Form::runLoad() {
    loaded_ = true;
    FormHandler handler(*this);
    Form_Load();
}

bool Form::unloadAs(int unloadMode) {
    if (!loaded_ || unloading_) return !loaded_;
    HandlerScope scope(app_);
    unloading_ = true;
    int cancel = 0;
    {
        FormHandler handler(*this);
        Form_QueryUnload(cancel, unloadMode);
        if (cancel == 0 && loaded_) Form_Unload(cancel);
    }
    unloading_ = false;
    if (cancel != 0 || !loaded_) return !loaded_;
    loaded_ = false;
    visible_ = false;
    focusLive_ = false;
    notify(Property::Visible);
    app_.formUnloaded(*this);
    return true;   // nothing of this form may be touched from here on
}

bool Form::acceptsFocus() const { return loaded_ && visible_ && enabled_ && !app_.ended(); }

bool Form::moveFocusToWayOut(Control* target) {
    if (!target || &target->form() != this || !target->canTakeFocus()) return false;
    if (isActive() && focusLive_ && focus_ && focus_ != target) {
        focus_->dropUnkept();
        if (!isActive() || !focusLive_ || !target->canTakeFocus()) return false;
        leavingByWayOut_ = true;
    }
    return moveFocus(target, FocusReason::Click);
}

bool Form::moveFocus(Control* target, FocusReason reason) {
    const bool wayOut = std::exchange(leavingByWayOut_, false);
    if (!target || &target->form() != this || !target->canTakeFocus()) return false;
    if (!isActive()) {
        app_.activate(*this, target, reason);
        return target->hasFocus();
    }
    if (focusLive_ && focus_ == target) {
        // Sent again where it is: no event, but a box the program filled meanwhile is ready to be
        // typed over, as when the focus came. The request counts as a move for a caller that
        // asks whether a handler placed the focus.
        app_.bumpFocusSerial();
        target->focusArrived(reason);
        return true;
    }
    Control* old = focusLive_ ? focus_ : nullptr;
    if (old && !wayOut) {
        // A choice typed or arrowed to in the list being left acts before the focus goes: a
        // Click that places the focus itself (elsewhere, or back on the list) has the last word.
        const int before = app_.focusSerial();
        if (old->commitChoice() && (app_.focusSerial() != before || !isActive() || !old->hasFocus()))
            return target->hasFocus();
        if (!target->canTakeFocus()) return false;
    }
    const int serial = app_.bumpFocusSerial();
    target->focusComing();
    focus_ = target;
    focusLive_ = false;
    if (old) {
        old->focusLeft();
        old->notify(Property::Focus);
        if (!wayOut) old->fire(old->onLostFocus);
    }
    // A LostFocus handler that moved the focus itself has the last word.
    if (app_.focusSerial() != serial) return target->hasFocus();
    if (old) old->leaveAccepted();
    if (!isActive()) return false;
    if (!target->canTakeFocus()) {
        // LostFocus shut the way to the target: the focus goes on to the next control, as when
        // the focused control is disabled, so the form is never left with nothing focused.
        if (Control* next = nextInTabOrder(target, false)) moveFocus(next, FocusReason::Tab);
        return false;
    }
    focusLive_ = true;
    focusDropped_ = false;
    target->focusArrived(reason);
    target->notify(Property::Focus);
    app_.notify({AppEventKind::FocusChanged, this, target});
    target->fire(target->onGotFocus);
    if (target->hasFocus()) target->focusSettled(reason);
    return target->hasFocus();
}

void Form::checkFocus() {
    if (!loaded_ || !isActive()) return;   // restoreFocus looks again when the form is active
    if (!focus_ || !focusLive_ || focus_->canTakeFocus()) return;
    if (Control* next = nextInTabOrder(focus_, false)) {
        moveFocus(next, FocusReason::Tab);
        return;
    }
    Control* old = focus_;
    focus_ = nullptr;
    focusLive_ = false;
    focusDropped_ = true;
    app_.bumpFocusSerial();
    old->focusLeft();
    old->notify(Property::Focus);
    app_.notify({AppEventKind::FocusChanged, this, nullptr});
    old->fire(old->onLostFocus);
}

void Form::settleFocus() {
    if (!focusDropped_ || focus_ || !loaded_ || !isActive()) return;
    // Nothing could take the focus when it was last lost: the first control that can now (a
    // button shown after the frame around the focus was hidden) takes it.
    if (Control* first = nextInTabOrder(nullptr, false)) moveFocus(first, FocusReason::Tab);
}

void Form::dropFocusForDeactivation() {
    if (!focusLive_ || !focus_) return;
    focusLive_ = false;
    app_.bumpFocusSerial();
    focus_->focusLeft();
    focus_->notify(Property::Focus);
    focus_->fire(focus_->onLostFocus);
}

void Form::restoreFocus(Control* preferred, FocusReason reason) {
    if (focusLive_ || !isActive()) return;
    if (preferred && preferred->canTakeFocus()) moveFocus(preferred, reason);
    else if (focus_ && focus_->canTakeFocus()) moveFocus(focus_, FocusReason::Return);
    else if (Control* first = nextInTabOrder(nullptr, false)) moveFocus(first, FocusReason::Tab);
}

std::vector<Control*> Form::tabOrder() const {
    std::vector<Control*> order(controls_.begin(), controls_.end());
    std::stable_sort(order.begin(), order.end(),
                     [](const Control* a, const Control* b) { return a->tabIndex() < b->tabIndex(); });
    return order;
}

Control* Form::nextInTabOrder(const Control* from, bool backwards) const {
    auto order = tabOrder();
    if (backwards) std::reverse(order.begin(), order.end());
    const auto n = order.size();
    if (n == 0) return nullptr;
    std::size_t start = 0;
    if (from) {
        const auto it = std::find(order.begin(), order.end(), from);
        start = it == order.end() ? 0 : static_cast<std::size_t>(it - order.begin()) + 1;
    }
    for (std::size_t k = 0; k < n; ++k) {
        Control* c = order[(start + k) % n];
        if (c != from && c->stopsTab() && c->canTakeFocus()) return c;
    }
    return nullptr;
}

}  // namespace ui
