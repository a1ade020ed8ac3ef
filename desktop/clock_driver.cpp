/*
 * Measures real milliseconds between ticks and passes them to advanceClock, or drops them under a
 * modal widget.
 */
#include "desktop/clock_driver.h"

#include "platform/ui/user_actions.h"

#include <QApplication>

namespace desktop {

ClockDriver::ClockDriver(ui::UserActions& actions, int tickMs) : actions_(actions) {
    elapsed_.start();
    timer_.setInterval(tickMs);
    QObject::connect(&timer_, &QTimer::timeout, &timer_, [this] { tick(); });
    timer_.start();
}

void ClockDriver::tick() {
    const qint64 now = elapsed_.elapsed();
    const qint64 passed = now - counted_;
    // Counted before the return, so time under a dialog is not delivered afterwards.
    counted_ = now;
    if (passed <= 0 || QApplication::activeModalWidget()) return;
    actions_.advanceClock(passed);
}

}  // namespace desktop
