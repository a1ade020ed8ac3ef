#pragma once
// The person's keys in the desktop smoke tests: real Qt key events to the widget that has the
// keyboard, a drop-down list or a menu included.
#include <QApplication>
#include <QTest>
#include <QWidget>

namespace desktop::smoke {

// The widget the person's keys go to now.
inline QWidget* currentKeyTarget() {
    if (QWidget* popup = QApplication::activePopupWidget()) return popup->focusWidget() ? popup->focusWidget() : popup;
    if (QWidget* w = QApplication::focusWidget()) return w;
    return QApplication::activeWindow();
}

// After a menu or a dialog closes, the window gets the keyboard back through the event loop; on a
// loaded machine that can take a while, and a key sent meanwhile would go nowhere.
inline QWidget* keyTarget() {
    QTest::qWaitFor([] { return currentKeyTarget() != nullptr; }, 5000);
    return currentKeyTarget();
}

inline void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(keyTarget(), key, modifiers);
    QTest::qWait(5);
}

inline void type(const char* text) {
    QTest::keyClicks(keyTarget(), QString::fromUtf8(text));
    QTest::qWait(5);
}

}  // namespace desktop::smoke
