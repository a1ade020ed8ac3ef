/*
 * Keeps the next due time on the application's clock, and lets elapse move it on and run the
 * handler.
 */
#include "platform/ui/timer.h"

#include "platform/ui/application.h"

namespace ui {

Timer::Timer(Form& form, std::string name) : Control(form, std::move(name), ControlKind::Timer) {
    visible_ = false;
    restart();
}

void Timer::setInterval(int ms) {
    interval_ = ms < 0 ? 0 : ms;
    restart();
    notify(Property::Value);
}

void Timer::setEnabled(bool v) {
    const bool was = enabled_;
    Control::setEnabled(v);
    if (v && !was) restart();
}

bool Timer::running() const { return enabled_ && interval_ > 0 && form().loaded(); }

void Timer::restart() { dueAt_ = form().app().clockMs() + interval_; }

void Timer::elapse() {
    // Moved on before the handler runs, so a setInterval inside the handler has the last word.
    dueAt_ += interval_;
    fire(onTimer);
}

}  // namespace ui
