#pragma once
// A timer: runs its Timer handler every Interval milliseconds while it is enabled and its
// form is loaded. Its clock is the application's, which moves only when it is advanced.
#include "platform/ui/control.h"

namespace ui {

class Timer : public Control {
public:
    Timer(Form& form, std::string name);

    int interval() const { return interval_; }
    // Setting the interval or enabling the timer starts a new count from now; 0 stops it.
    void setInterval(int ms);
    void setEnabled(bool v) override;

    std::function<void()> onTimer;

    // --- used by the application's clock ---
    bool running() const;
    long long dueAt() const { return dueAt_; }
    void elapse();
    void postpone(long long now) { dueAt_ = now + interval_; }

    bool takesFocusKind() const override { return false; }

private:
    void restart();

    int interval_ = 0;
    long long dueAt_ = 0;
};

}  // namespace ui
