#include "desktop/busy_cursor.h"

#include <QCursor>
#include <QGuiApplication>

namespace desktop {

namespace {
int actionsRunning = 0;   // an action's handler may forward another (a box's answer, a nested pick)
int boxesOpen = 0;
}  // namespace

BusyCursor::BusyCursor() {
    if (actionsRunning++ == 0) QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
}

BusyCursor::~BusyCursor() {
    if (--actionsRunning == 0) QGuiApplication::restoreOverrideCursor();
}

void BusyCursor::boxOpening() {
    ++boxesOpen;
    if (actionsRunning > 0) QGuiApplication::setOverrideCursor(QCursor(Qt::ArrowCursor));
}

void BusyCursor::boxClosed() {
    if (boxesOpen == 0) return;
    --boxesOpen;
    if (actionsRunning > 0) QGuiApplication::restoreOverrideCursor();
}

}  // namespace desktop
