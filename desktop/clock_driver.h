#pragma once
// Real time for the runtime's timers: a Qt timer advances the application's clock by the time
// that passed. While a modal dialog waits for an answer the clock stands, so that no timer
// handler runs in the middle of a handler that asked a question.
#include <QElapsedTimer>
#include <QTimer>

namespace ui { class UserActions; }

namespace desktop {

class ClockDriver {
public:
    explicit ClockDriver(ui::UserActions& actions, int tickMs = 50);

private:
    void tick();

    ui::UserActions& actions_;
    QTimer timer_;
    QElapsedTimer elapsed_;
    qint64 counted_ = 0;   // milliseconds of real time already handed to the clock or skipped
};

}  // namespace desktop
