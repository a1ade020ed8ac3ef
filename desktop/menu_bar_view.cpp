#include "desktop/menu_bar_view.h"

#include "desktop/qt_values.h"
#include "platform/ui/form.h"
#include "platform/ui/menu.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>

namespace desktop {

namespace {

bool isSeparator(const ui::Menu& menu) { return menu.caption() == "-"; }

}  // namespace

MenuBarView::MenuBarView(ui::Form& form, QWidget* window, ChooseHandler onChosen) : onChosen_(std::move(onChosen)) {
    std::vector<ui::Menu*> topMenus;
    for (ui::Control* c : form.controls())
        if (c->kind() == ui::ControlKind::Menu && !static_cast<ui::Menu*>(c)->parentMenu())
            topMenus.push_back(static_cast<ui::Menu*>(c));
    if (topMenus.empty()) return;

    bar_ = new QMenuBar(window);
    for (ui::Menu* top : topMenus) addEntries(*top, nullptr);
}

MenuBarView::~MenuBarView() = default;

void MenuBarView::addEntries(ui::Menu& menu, QMenu* into) {
    Entry entry{&menu, nullptr, nullptr};
    if (!menu.children().empty()) {
        entry.submenu = into ? into->addMenu(QString()) : bar_->addMenu(QString());
        entry.action = entry.submenu->menuAction();
    } else if (isSeparator(menu) && into) {
        entry.action = into->addSeparator();
    } else {
        entry.action = into ? into->addAction(QString()) : bar_->addAction(QString());
        ui::Menu* chosen = &menu;
        QObject::connect(entry.action, &QAction::triggered, entry.action, [this, chosen] {
            if (onChosen_) onChosen_(*chosen);
        });
    }
    entries_.push_back(entry);
    refresh(entry);
    const std::size_t index = entries_.size() - 1;
    subscriptions_.push_back(menu.subscribe([this, index](const ui::Change&) { refresh(entries_[index]); }));
    for (ui::Menu* child : menu.children()) addEntries(*child, entry.submenu);
}

void MenuBarView::refresh(const Entry& entry) {
    const ui::Menu& menu = *entry.menu;
    if (!isSeparator(menu)) entry.action->setText(toQString(menu.caption()));
    entry.action->setVisible(menu.visible());
    entry.action->setEnabled(menu.enabled());
    if (!entry.submenu && !isSeparator(menu)) {
        entry.action->setCheckable(menu.checked());
        entry.action->setChecked(menu.checked());
    }
}

bool MenuBarView::openByAccessKey(QChar key) {
    if (!bar_ || key.isNull()) return false;
    for (const Entry& entry : entries_) {
        if (entry.menu->parentMenu() || !entry.action->isVisible() || !entry.action->isEnabled()) continue;
        if (accessKey(entry.menu->caption()) != key) continue;
        bar_->setActiveAction(entry.action);
        // Opened from the keyboard: its first entry is marked, so that Enter chooses it. It is
        // marked as Down marks it: an entry with a menu of its own stays closed until Right or
        // Enter opens it, so that the arrows walk the menu that was asked for.
        if (entry.submenu && entry.submenu->isVisible() && !entry.submenu->activeAction()) {
            QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
            QApplication::sendEvent(entry.submenu, &down);
        }
        return true;
    }
    return false;
}

void MenuBarView::takeKeyboard() {
    if (!bar_ || !bar_->isVisible() || hasKeyboard()) return;
    // Qt's bar walks its menus with the keys after Alt was pressed and released alone over its
    // window (the program's style asks for that); the bar is told exactly that. The keys themselves
    // never reach it that way: they go to the form.
    // (An Alt key event reports Alt held by itself: it is made without the modifier.)
    QObject* bar = bar_;
    QKeyEvent altDown(QEvent::ShortcutOverride, Qt::Key_Alt, Qt::NoModifier);
    bar->eventFilter(bar_->window(), &altDown);
    QKeyEvent altUp(QEvent::KeyRelease, Qt::Key_Alt, Qt::NoModifier);
    bar->eventFilter(bar_->window(), &altUp);
}

bool MenuBarView::hasKeyboard() const {
    if (!bar_) return false;
    if (bar_->hasFocus()) return true;
    const QWidget* popup = QApplication::activePopupWidget();
    return popup && bar_->activeAction() && bar_->activeAction()->menu() == popup;
}

void MenuBarView::detach() {
    subscriptions_.clear();
    onChosen_ = nullptr;
    entries_.clear();
}

}  // namespace desktop
