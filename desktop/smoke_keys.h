#pragma once
// The person's keys in the desktop smoke tests: real Qt key events to the widget that has the
// keyboard, a drop-down list or a menu included.
#include <QApplication>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

namespace desktop::smoke {

// The widget the person's keys go to now.
inline QWidget* currentKeyTarget() {
    if (QWidget* popup = QApplication::activePopupWidget()) return popup->focusWidget() ? popup->focusWidget() : popup;
    if (QWidget* w = QApplication::focusWidget()) return w;
    return QApplication::activeWindow();
}

// After a menu or a dialog closes, the window gets the keyboard back through the event loop; on a
// loaded machine that can take a while, and a key sent meanwhile would go nowhere.
// A key with no widget to go to fails the test and is not sent.
inline QWidget* keyTarget() {
    if (!QTest::qWaitFor([] { return currentKeyTarget() != nullptr; }, 5000)) {
        ADD_FAILURE() << "no window takes the keys";
        return nullptr;
    }
    return currentKeyTarget();
}

inline void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    if (QWidget* target = keyTarget()) QTest::keyClick(target, key, modifiers);
    QTest::qWait(5);
}

inline void type(const char* text) {
    if (QWidget* target = keyTarget()) QTest::keyClicks(target, QString::fromUtf8(text));
    QTest::qWait(5);
}

}  // namespace desktop::smoke
