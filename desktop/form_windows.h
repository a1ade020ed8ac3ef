#pragma once
// Every shown form of the application as its window. The set follows the application's events:
// a form shown gets its window, hidden hides it, unloaded drops it; the active form's window is
// brought to the front and the runtime's focus becomes the Qt focus.
#include "platform/ui/application.h"
#include "platform/ui/observers.h"

#include <QDeadlineTimer>

#include <functional>
#include <map>
#include <memory>
#include <set>

class QObject;

namespace ui {
class Control;
class Form;
class Menu;
}  // namespace ui

namespace desktop {

class ControlView;
class FormWindow;

class FormWindows {
public:
    struct Hooks {
        std::function<void(ui::Form&)> closeRequested;
        std::function<void(ui::Menu&)> menuChosen;
        std::function<void(FormWindow&)> windowCreated;   // to wire input that Qt reports by signal
    };

    FormWindows(ui::Application& app, Hooks hooks);
    ~FormWindows();
    FormWindows(const FormWindows&) = delete;
    FormWindows& operator=(const FormWindows&) = delete;

    ui::Application& app() const { return app_; }
    FormWindow* windowOf(const ui::Form& form) const;

    // Where a Qt event lands: the form window whose content holds `receiver`, and the control view
    // it belongs to (nullptr for the form's own surface). Menus and other windows are not ours.
    struct Target {
        FormWindow* window = nullptr;
        ControlView* view = nullptr;
    };
    Target targetOf(const QObject* receiver) const;

    // Brings the Qt focus and the front window in line with the runtime. Not while a message box
    // is open: the box stays in front, and the form is brought back once it has been answered.
    void syncFocus();

    // Whether Qt activating `window` is the person's doing (a click on its title bar, a switch of
    // windows) that the runtime has yet to hear of. The window system also activates windows on
    // its own after what the desktop did (a window shown, hidden or brought forward, a box closed
    // handing back to its parent): that is not the person's and is left to syncFocus. Called once
    // for each activation Qt reports: the answer to a window the desktop showed or brought forward
    // is taken then, however late a busy machine delivers it.
    bool isPersonActivation(const FormWindow& window);
    // A message box is about to be shown.
    void boxOpening();
    // A message box has been answered: Qt hands the activation back to the box's parent window,
    // which need not be the active form's.
    void boxClosed();
    // The window system activated `window` on its own: unless it is the active form's (or that
    // one was minimised by the person), the active form's window is brought back to the front.
    void windowSystemActivated(const FormWindow& window);

private:
    void onEvent(const ui::AppEvent& event);
    FormWindow& ensureWindow(ui::Form& form);
    void dropWindow(const ui::Form& form);
    // Once the runtime is done with what it is doing: a handler may pass through other forms
    // (a LostFocus that takes the focus back while another form is being activated), and only
    // the form active at the end is brought to the front.
    void syncFocusSoon();
    // The desktop changed its windows: the activations the window system makes in answer to it
    // arrive a little later, so for a short while none is taken for the person's.
    void windowSystemFollows();
    // The desktop shows `window` or brings it forward: the window system will activate it.
    void activationAsked(const FormWindow& window);

    ui::Application& app_;
    Hooks hooks_;
    std::map<const ui::Form*, FormWindow*> windows_;
    ui::Subscription subscription_;
    std::unique_ptr<QObject> syncContext_;   // a pending syncFocusSoon goes with the windows
    bool syncPending_ = false;
    bool following_ = false;          // syncFocus is bringing a window forward
    const ui::Form* inFront_ = nullptr;   // the form whose window syncFocus brought forward last
    QDeadlineTimer windowSystemBusy_;  // until then activations answer the desktop's own changes
    std::set<const FormWindow*> activationsAsked_;   // not yet answered by the window system
};

}  // namespace desktop
