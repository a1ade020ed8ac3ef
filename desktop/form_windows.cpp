#include "desktop/form_windows.h"

#include "desktop/backing_store_memory.h"
#include "desktop/form_window.h"
#include "desktop/menu_bar_view.h"
#include "platform/ui/control.h"
#include "platform/ui/form.h"

#include <QApplication>
#include <QCoreApplication>
#include <QMenuBar>
#include <QTimer>

namespace desktop {

namespace {
// How long the window system may take to activate a window after the desktop showed, hid or
// raised one; far shorter than a person moving to another window's title bar.
constexpr int kWindowSystemAnswerMs = 300;
}  // namespace

FormWindows::FormWindows(ui::Application& app, Hooks hooks)
    : app_(app), hooks_(std::move(hooks)), syncContext_(std::make_unique<QObject>()) {
    subscription_ = app_.subscribe([this](const ui::AppEvent& event) { onEvent(event); });
    // Forms shown before the windows were there.
    for (ui::Form* form : app_.loadedForms())
        if (form->visible()) {
            FormWindow& window = ensureWindow(*form);
            window.show();
            prefaultBackingStore(window);
        }
    syncFocus();
}

FormWindows::~FormWindows() {
    subscription_.reset();
    for (auto& [form, window] : windows_) {
        window->detach();
        delete window;
    }
}

FormWindow* FormWindows::windowOf(const ui::Form& form) const {
    const auto it = windows_.find(&form);
    return it == windows_.end() ? nullptr : it->second;
}

FormWindow& FormWindows::ensureWindow(ui::Form& form) {
    if (FormWindow* existing = windowOf(form)) return *existing;
    auto* window = new FormWindow(form, {hooks_.closeRequested, hooks_.menuChosen});
    windows_[&form] = window;
    if (hooks_.windowCreated) hooks_.windowCreated(*window);
    return *window;
}

void FormWindows::dropWindow(const ui::Form& form) {
    const auto it = windows_.find(&form);
    if (it == windows_.end()) return;
    FormWindow* window = it->second;
    windows_.erase(it);
    activationsAsked_.erase(window);
    window->detach();
    window->hide();
    if (inFront_ == &form) inFront_ = nullptr;
    // The window may be the one whose event is being handled: it goes when that is over.
    window->deleteLater();
}

void FormWindows::onEvent(const ui::AppEvent& event) {
    switch (event.kind) {
    case ui::AppEventKind::FormShown: {
        FormWindow& window = ensureWindow(*event.form);
        windowSystemFollows();
        activationAsked(window);
        window.show();
        prefaultBackingStore(window);
        window.showFocus(event.form->focusedControl());
        break;
    }
    case ui::AppEventKind::FormHidden:
        windowSystemFollows();
        if (FormWindow* window = windowOf(*event.form)) {
            activationsAsked_.erase(window);
            window->hide();
        }
        break;
    case ui::AppEventKind::FormUnloaded:
        windowSystemFollows();
        dropWindow(*event.form);
        // The program ends when its last form has gone.
        if (app_.loadedForms().empty()) QTimer::singleShot(0, qApp, [] { QCoreApplication::quit(); });
        break;
    case ui::AppEventKind::Ended:
        for (const auto& [form, window] : std::map<const ui::Form*, FormWindow*>(windows_)) dropWindow(*form);
        QTimer::singleShot(0, qApp, [] { QCoreApplication::quit(); });
        break;
    case ui::AppEventKind::FormActivated:
        inFront_ = nullptr;
        syncFocusSoon();
        break;
    case ui::AppEventKind::FocusChanged: syncFocusSoon(); break;
    case ui::AppEventKind::MenuBarEntered:
        if (FormWindow* window = windowOf(*event.form)) window->menuBar()->takeKeyboard();
        break;
    case ui::AppEventKind::FormLoaded: break;
    }
}

void FormWindows::syncFocusSoon() {
    if (syncPending_) return;
    syncPending_ = true;
    QTimer::singleShot(0, syncContext_.get(), [this] {
        syncPending_ = false;
        syncFocus();
    });
}

void FormWindows::syncFocus() {
    if (QApplication::activeModalWidget()) return;
    ui::Form* active = app_.activeForm();
    if (!active) return;
    FormWindow* window = windowOf(*active);
    if (!window || !window->isVisible()) return;
    // A form that has just become the active one comes to the front even when the window system
    // still counts its window as the active one (another window shown since may lie over it).
    const bool newlyActive = inFront_ != active;
    // A window the person minimised stays down until its form is activated again.
    if (window->isMinimized() && !newlyActive) return;
    // What Qt reports while the window comes forward is the runtime's own doing.
    following_ = true;
    // A form shown again, or active again, comes back also from the task bar.
    if (window->isMinimized()) {
        windowSystemFollows();
        window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
    }
    if (!window->isActiveWindow()) {
        windowSystemFollows();
        activationAsked(*window);
        window->raise();
        window->activateWindow();
    } else if (newlyActive) {
        window->raise();   // active already, but perhaps under a window shown after it
    }
    inFront_ = active;
    window->showFocus(active->focusedControl());
    following_ = false;
}

void FormWindows::windowSystemFollows() {
    // The window system answers through the event queue: its time starts once the queue has gone
    // past what is in it now, so that a slow machine does not turn its answer into the person's.
    windowSystemBusy_ = QDeadlineTimer(QDeadlineTimer::Forever);
    QTimer::singleShot(0, syncContext_.get(), [this] { windowSystemBusy_ = QDeadlineTimer(kWindowSystemAnswerMs); });
}

void FormWindows::activationAsked(const FormWindow& window) { activationsAsked_.insert(&window); }

void FormWindows::boxOpening() {
    // Nobody activates a window past a modal box; what the window system does as the box goes
    // is its own answer, until boxClosed has given it its time.
    windowSystemBusy_ = QDeadlineTimer(QDeadlineTimer::Forever);
}

void FormWindows::boxClosed() {
    windowSystemFollows();
    syncFocusSoon();
}

void FormWindows::windowSystemActivated(const FormWindow& window) {
    const ui::Form* active = app_.activeForm();
    if (!window.form() || !active || window.form() == active) return;
    // A window the person minimised stays down: the window system activating another is its answer.
    const FormWindow* activeWindow = windowOf(*active);
    if (!activeWindow || !activeWindow->isVisible() || activeWindow->isMinimized()) return;
    syncFocusSoon();
}

bool FormWindows::isPersonActivation(const FormWindow& window) {
    // The window system's answer to the desktop: by the time it comes the runtime may have moved
    // on to another form, which must not lose the activation to the window it left.
    if (activationsAsked_.erase(&window) > 0) return false;
    const ui::Form* form = window.form();
    if (!form || !form->loaded() || !form->visible() || !window.isVisible() || form == app_.activeForm()) return false;
    return !following_ && !QApplication::activeModalWidget() && windowSystemBusy_.hasExpired();
}

FormWindows::Target FormWindows::targetOf(const QObject* receiver) const {
    if (!receiver || !receiver->isWidgetType()) return {};
    const auto* widget = static_cast<const QWidget*>(receiver);
    const QWidget* top = widget->window();
    FormWindow* window = nullptr;
    for (const auto& [form, w] : windows_)
        if (w == top) window = w;
    if (!window || !window->form()) return {};
    Target target{window, nullptr};
    for (const QWidget* w = widget; w && w != top; w = w->parentWidget()) {
        if (MenuBarView* menus = window->menuBar(); menus && w == menus->bar()) return {};
        if (ControlView* view = window->viewOf(w)) {
            target.view = view;
            break;
        }
    }
    return target;
}

}  // namespace desktop
