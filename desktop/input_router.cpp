#include "desktop/input_router.h"

#include "desktop/busy_cursor.h"

#include "desktop/combo_widget.h"
#include "desktop/control_view.h"
#include "desktop/form_window.h"
#include "desktop/form_windows.h"
#include "desktop/grid_view.h"
#include "desktop/key_translation.h"
#include "desktop/menu_bar_view.h"
#include "desktop/qt_values.h"
#include "desktop/text_context_menu.h"
#include "platform/ui/ui.h"
#include "platform/ui/user_actions.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <QMouseEvent>
#include <QPointer>
#include <QScrollBar>
#include <QTabBar>

#include <optional>

namespace desktop {

namespace {

using ui::ControlKind;

// Controls that a click runs when the button is released over them, as push buttons do.
bool clickedOnRelease(ControlKind kind) {
    switch (kind) {
    case ControlKind::CommandButton:
    case ControlKind::CheckBox:
    case ControlKind::OptionButton:
    case ControlKind::Label:
    case ControlKind::Frame:
    case ControlKind::Image: return true;
    default: return false;
    }
}

QPoint positionIn(const QWidget* target, const QObject* receiver, const QMouseEvent& event) {
    const QPoint local = event.position().toPoint();
    if (receiver == target || !receiver->isWidgetType()) return local;
    return static_cast<const QWidget*>(receiver)->mapTo(target->window(), local) - target->mapTo(target->window(), QPoint());
}

template <class View>
QModelIndex itemIndexAt(const View* view, const QObject* receiver, const QMouseEvent& event) {
    return view->indexAt(positionIn(view->viewport(), receiver, event));
}

// The line a text box or an editable combo box is typed in; nullptr for other controls.
QLineEdit* lineOf(const ControlView& view) {
    if (auto* line = qobject_cast<QLineEdit*>(view.widget())) return line;
    if (auto* combo = qobject_cast<QComboBox*>(view.widget())) return combo->lineEdit();
    return nullptr;
}

}  // namespace

InputRouter::InputRouter(FormWindows& windows, ui::UserActions& actions) : windows_(windows), actions_(actions) {
    qApp->installEventFilter(this);
}

InputRouter::~InputRouter() { qApp->removeEventFilter(this); }

void InputRouter::wire(FormWindow& window) {
    QPointer<FormWindow> guarded(&window);
    for (QComboBox* box : window.findChildren<QComboBox*>()) {
        auto* combo = dynamic_cast<ComboWidget*>(box);
        ControlView* view = window.viewOf(box);
        if (!combo || !view) continue;
        QObject::connect(combo, &QComboBox::activated, combo, [this, guarded, view](int index) {
            if (!guarded || !guarded->form()) return;
            const BusyCursor busy;
            actions_.pick(view->control(), index);
            if (settle(*guarded)) view->refreshAll();
        });
        // The list opened by a click on the arrow, or closed by Esc in it or a click elsewhere.
        combo->onListShown = [this, guarded, view, combo](bool shown) {
            if (!guarded || !guarded->form()) return;
            if (!actions_.dropDown(view->control(), shown) && shown) combo->hidePopup();
        };
    }
}

bool InputRouter::eventFilter(QObject* receiver, QEvent* event) {
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::WindowActivate: break;
    default: return false;
    }
    const FormWindows::Target target = windows_.targetOf(receiver);
    if (!target.window) return false;
    FormWindow& window = *target.window;
    // While a box waits for its answer the program stands inside the handler that asked: nothing
    // that reaches a form's window meanwhile is an action (the window system keeps the person's
    // input from it; input sent past the box would run handlers in the middle of another).
    if (const QWidget* modal = QApplication::activeModalWidget();
        modal && modal != &window && event->type() != QEvent::WindowActivate)
        return true;
    // The person's keys and clicks run the forms' handlers; the pointer's moves and activations
    // do not keep the person waiting.
    std::optional<BusyCursor> busy;
    if (event->type() != QEvent::MouseMove && event->type() != QEvent::WindowActivate &&
        event->type() != QEvent::Wheel && event->type() != QEvent::ShortcutOverride)
        busy.emplace();

    switch (event->type()) {
    case QEvent::WindowActivate:
        // Qt passes the window's activation on to every widget in it: the window's own is the one.
        if (receiver != &window) return false;
        if (windows_.isPersonActivation(window)) {
            actions_.activate(*window.form());
            settle(window);
        } else {
            // The window system put another window in front on its own (a window shown after the
            // active form's): the active form's window comes back.
            windows_.windowSystemActivated(window);
        }
        return false;
    case QEvent::ShortcutOverride:
        // Keys go to the form, not to Qt's shortcuts (a button's "&" letter, a line edit's own).
        event->accept();
        return true;
    case QEvent::KeyPress: return keyPressed(window, static_cast<QKeyEvent&>(*event));
    case QEvent::KeyRelease: return keyReleased(window, static_cast<QKeyEvent&>(*event));
    case QEvent::MouseButtonPress:
        altAlone_ = false;
        return mousePressed(window, target.view, receiver, static_cast<QMouseEvent&>(*event));
    case QEvent::MouseButtonRelease:
        return mouseReleased(window, target.view, receiver, static_cast<QMouseEvent&>(*event));
    case QEvent::MouseButtonDblClick:
        return mouseDoubleClicked(window, target.view, receiver, static_cast<QMouseEvent&>(*event));
    case QEvent::MouseMove:
        // The pointer passing over a control or the form (no button held: a drag is the widget's).
        if (static_cast<QMouseEvent*>(event)->buttons() == Qt::NoButton) {
            if (target.view) actions_.moveMouse(target.view->control());
            else actions_.moveMouse(*window.form());
        }
        return false;
    case QEvent::ContextMenu:
        return contextMenuRequested(window, target.view, static_cast<QContextMenuEvent&>(*event));
    case QEvent::Wheel:
        // The wheel scrolls lists and grids; it never changes a combo box or a tab on its own.
        return target.view && (target.view->control().kind() == ControlKind::ComboBox ||
                                target.view->control().kind() == ControlKind::TabStrip);
    default: return false;
    }
}

bool InputRouter::keyPressed(FormWindow& window, QKeyEvent& event) {
    // Alt pressed and released with no other key between is a key of its own (the menu bar's).
    if (!event.isAutoRepeat()) altAlone_ = event.key() == Qt::Key_Alt;
    if ((event.modifiers() & Qt::AltModifier) && !(event.modifiers() & Qt::ControlModifier) &&
        accessKeyPressed(window, event))
        return true;
    if (clipboardKeyPressed(window, event)) return true;
    ui::Key key;
    if (!translateKey(event, key)) return true;
    actions_.pressKey(*window.form(), key);
    settle(window);
    return true;
}

bool InputRouter::keyReleased(FormWindow& window, QKeyEvent& event) {
    if (event.key() != Qt::Key_Alt || event.isAutoRepeat() || !altAlone_) return true;
    altAlone_ = false;
    actions_.pressKey(*window.form(), ui::Key::forCode(ui::keys::Menu));
    settle(window);
    return true;
}

bool InputRouter::clipboardKeyPressed(FormWindow& window, QKeyEvent& event) {
    const bool paste = event.matches(QKeySequence::Paste);
    const bool copy = event.matches(QKeySequence::Copy);
    const bool cut = event.matches(QKeySequence::Cut);
    if (!paste && !copy && !cut) return false;
    ui::Control* focused = window.form()->focusedControl();
    ControlView* view = focused ? window.viewOf(*focused) : nullptr;
    const QLineEdit* line = view ? lineOf(*view) : nullptr;
    if (!line) return false;
    // The text boxes' own editing keys: the clipboard is the desktop's, the edit the runtime's.
    const QString selected = line->selectedText();
    if ((copy || cut) && !selected.isEmpty()) QGuiApplication::clipboard()->setText(selected);
    if (paste) actions_.paste(*focused, toUtf8(QGuiApplication::clipboard()->text()));
    if (cut && !selected.isEmpty()) actions_.paste(*focused, "");
    settle(window);
    return true;
}

bool InputRouter::contextMenuRequested(FormWindow& window, ControlView* view, QContextMenuEvent& event) {
    QLineEdit* line = view ? lineOf(*view) : nullptr;
    if (!line) return true;   // the forms' other controls have no menu of their own
    ui::Control& control = view->control();
    // A right click in a box first goes into it, as a click does.
    if (!control.hasFocus()) {
        actions_.click(control);
        if (!settle(window) || !control.hasFocus()) return true;
    }
    QPointer<FormWindow> guarded(&window);
    const QString selected = line->selectedText();
    const auto done = [this, guarded] { if (guarded) settle(*guarded); };
    TextMenuEntries entries;
    entries.hasSelection = !selected.isEmpty();
    entries.hasText = !line->text().isEmpty();
    entries.editable = !line->isReadOnly();
    entries.copy = [selected] { QGuiApplication::clipboard()->setText(selected); };
    entries.cut = [this, &control, selected, done] {
        QGuiApplication::clipboard()->setText(selected);
        actions_.paste(control, "");
        done();
    };
    entries.paste = [this, &control, done] {
        actions_.paste(control, toUtf8(QGuiApplication::clipboard()->text()));
        done();
    };
    entries.erase = [this, &control, done] {
        actions_.paste(control, "");
        done();
    };
    entries.selectAll = [this, &control, line, done] {
        actions_.placeCaret(control, 0, static_cast<int>(line->text().size()));
        done();
    };
    showTextContextMenu(event.globalPos(), entries);
    return true;
}

bool InputRouter::accessKeyPressed(FormWindow& window, QKeyEvent& event) {
    const int qtKey = event.key();
    if (!((qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) || (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9))) return false;
    const QChar letter(qtKey);
    if (MenuBarView* menus = window.menuBar(); menus && menus->openByAccessKey(letter)) return true;
    // The runtime's rule: one control with the letter is clicked, two or more take the focus in turn.
    if (!actions_.pressAccessKey(*window.form(), letter.unicode())) return false;
    settle(window);
    return true;
}

bool InputRouter::mousePressed(FormWindow& window, ControlView* view, QObject* receiver, QMouseEvent& event) {
    if (qobject_cast<QScrollBar*>(receiver)) return false;   // scrolling is the widget's own business
    if (event.button() != Qt::LeftButton) return true;
    if (!view) {
        actions_.clickForm(*window.form());
        settle(window);
        return true;
    }
    ui::Control& control = view->control();
    const ControlKind kind = control.kind();
    if (clickedOnRelease(kind)) {
        pressed_ = view->widget();
        return true;
    }
    switch (kind) {
    case ControlKind::TextBox:
    case ControlKind::ComboBox: {
        // The click (and the focus move it makes) first; where the caret lands is Qt's to show,
        // and only when the control really took the focus and the runtime selected nothing (a
        // zero amount, or what the program wrote into the box as the focus came, stays selected).
        const bool hadFocus = control.hasFocus();
        actions_.click(control);
        if (!(settle(window) && control.hasFocus())) return true;
        const int selected = kind == ControlKind::TextBox ? static_cast<ui::TextBox&>(control).selLength()
                                                          : static_cast<ui::ComboBox&>(control).selLength();
        if (!hadFocus && selected > 0) {
            selectedByClick_ = view->widget();
            view->refresh(ui::Property::Selection);
            return true;
        }
        return false;
    }
    case ControlKind::ListBox: {
        const QModelIndex index = itemIndexAt(static_cast<QListView*>(view->widget()), receiver, event);
        if (index.isValid()) actions_.pick(control, index.row());
        else actions_.click(control);
        if (settle(window)) view->refresh(ui::Property::Selection);
        return true;
    }
    case ControlKind::Grid: {
        const QModelIndex index = static_cast<GridView*>(view->widget())->cellAt(receiver, event.position().toPoint());
        if (index.isValid()) actions_.clickCell(static_cast<ui::Grid&>(control), index.row(), index.column());
        else actions_.click(control);
        settle(window);
        return true;
    }
    case ControlKind::TabStrip: {
        if (auto* bar = qobject_cast<QTabBar*>(receiver)) {
            const int tab = bar->tabAt(event.position().toPoint());
            if (tab >= 0) actions_.switchTab(static_cast<ui::TabStrip&>(control), tab);
        } else {
            actions_.click(control);
        }
        if (settle(window)) view->refresh(ui::Property::Tab);
        return true;
    }
    default: return true;
    }
}

bool InputRouter::mouseReleased(FormWindow& window, ControlView* view, QObject* receiver, QMouseEvent& event) {
    if (qobject_cast<QScrollBar*>(receiver)) return false;
    const QObject* pressed = pressed_;
    pressed_ = nullptr;
    const QObject* selectedByClick = selectedByClick_;
    selectedByClick_ = nullptr;
    if (!view || event.button() != Qt::LeftButton) return true;
    const ControlKind kind = view->control().kind();
    if (selectedByClick && selectedByClick == view->widget()) return true;
    if (kind == ControlKind::TextBox || kind == ControlKind::ComboBox) {
        if (view->control().hasFocus()) takeCaret(*view);
        return false;
    }
    if (pressed == view->widget() && view->widget()->rect().contains(positionIn(view->widget(), receiver, event))) {
        actions_.click(view->control());
        if (settle(window)) view->refresh(ui::Property::Other);
    }
    return true;
}

bool InputRouter::mouseDoubleClicked(FormWindow& window, ControlView* view, QObject* receiver, QMouseEvent& event) {
    if (qobject_cast<QScrollBar*>(receiver)) return false;
    if (!view || event.button() != Qt::LeftButton) return true;
    ui::Control& control = view->control();
    // The first press of the double click went as a click (or a pick, or a cell click) already.
    switch (control.kind()) {
    case ControlKind::CommandButton:
    case ControlKind::CheckBox:
    case ControlKind::OptionButton:
        // These have no DblClick: the second press is another click, on its release.
        pressed_ = view->widget();
        return true;
    case ControlKind::TextBox:
    case ControlKind::ComboBox:
        // Qt selects the word under the pointer; the release hands the selection over.
        actions_.finishDoubleClick(control);
        return !(settle(window) && control.hasFocus());
    case ControlKind::Grid: {
        // Only a double click on a cell is one.
        const QModelIndex index = static_cast<const GridView*>(view->widget())->cellAt(receiver, event.position().toPoint());
        if (index.isValid()) actions_.finishDoubleClickCell(static_cast<ui::Grid&>(control), index.row(), index.column());
        settle(window);
        return true;
    }
    case ControlKind::ListBox: {
        // Only a double click on an item is one.
        const QModelIndex index = itemIndexAt(static_cast<const QAbstractItemView*>(view->widget()), receiver, event);
        if (index.isValid()) actions_.finishDoubleClick(control);
        settle(window);
        return true;
    }
    default:
        actions_.finishDoubleClick(control);
        settle(window);
        return true;
    }
}

bool InputRouter::settle(const FormWindow& window) {
    if (!window.form()) return false;
    windows_.syncFocus();
    return window.form() != nullptr;
}

void InputRouter::takeCaret(ControlView& view) {
    const QLineEdit* line = qobject_cast<const QLineEdit*>(view.widget());
    if (!line) {
        if (const auto* combo = qobject_cast<const QComboBox*>(view.widget())) line = combo->lineEdit();
    }
    if (!line) return;
    int start = line->cursorPosition();
    int length = 0;
    if (line->hasSelectedText()) {
        start = line->selectionStart();
        length = static_cast<int>(line->selectedText().size());
    }
    actions_.placeCaret(view.control(), start, length);
}

}  // namespace desktop
