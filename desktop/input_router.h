#pragma once
// What the person does to the forms' windows, turned into the runtime's user actions. Every key,
// click, pick, menu choice and close of a form window is caught here before Qt's widgets act on
// it and forwarded as the same action the tests use; the widgets then show what the runtime did.
// A form window that the person activates (its title bar, a switch of windows) activates its
// form; the activations the window system makes on its own (a box closing hands back to its
// parent, a window shown or brought forward by the desktop) are left out.
#include <QObject>

namespace ui {
class Control;
class UserActions;
}  // namespace ui

class QContextMenuEvent;
class QKeyEvent;
class QMouseEvent;

namespace desktop {

class ControlView;
class FormWindow;
class FormWindows;

class InputRouter : public QObject {
public:
    InputRouter(FormWindows& windows, ui::UserActions& actions);
    ~InputRouter() override;

    // Connects what Qt reports by signal only (a pick in a combo box's drop-down list).
    void wire(FormWindow& window);

protected:
    bool eventFilter(QObject* receiver, QEvent* event) override;

private:
    bool keyPressed(FormWindow& window, QKeyEvent& event);
    bool keyReleased(FormWindow& window, QKeyEvent& event);
    bool accessKeyPressed(FormWindow& window, QKeyEvent& event);
    // Copy, cut and paste in a text: the clipboard's text goes in as a paste, without key events.
    bool clipboardKeyPressed(FormWindow& window, QKeyEvent& event);
    // The menu of a text box: its entries are the same actions as the editing keys.
    bool contextMenuRequested(FormWindow& window, ControlView* view, QContextMenuEvent& event);
    bool mousePressed(FormWindow& window, ControlView* view, QObject* receiver, QMouseEvent& event);
    bool mouseReleased(FormWindow& window, ControlView* view, QObject* receiver, QMouseEvent& event);
    bool mouseDoubleClicked(FormWindow& window, ControlView* view, QObject* receiver, QMouseEvent& event);
    // After an action: the Qt focus follows the runtime's, unless the form went meanwhile.
    bool settle(const FormWindow& window);
    // A caret placed or a selection made with the mouse in a text becomes the control's.
    void takeCaret(ControlView& view);

    FormWindows& windows_;
    ui::UserActions& actions_;
    const QObject* pressed_ = nullptr;   // the control widget a button press went to
    // The box whose click brought the focus and a selection the runtime made (a zero amount, the
    // text the program wrote as the focus came): the press and its release leave it as it is.
    const QObject* selectedByClick_ = nullptr;
    bool altAlone_ = false;              // Alt is down and no other key or button came since
};

}  // namespace desktop
