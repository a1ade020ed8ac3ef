#pragma once
// The menus of a form as the window's menu bar. Entries follow the runtime's captions, Enabled,
// Visible and Checked; choosing one hands the entry back to the caller, which forwards it.
#include "platform/ui/observers.h"
#include "platform/ui/widget.h"

#include <QChar>

#include <functional>
#include <vector>

class QAction;
class QMenu;
class QMenuBar;
class QWidget;

namespace ui {
class Form;
class Menu;
}  // namespace ui

namespace desktop {

class MenuBarView {
public:
    using ChooseHandler = std::function<void(ui::Menu&)>;

    // Builds the bar inside `window`; nullptr-like (no bar) when the form has no menus.
    MenuBarView(ui::Form& form, QWidget* window, ChooseHandler onChosen);
    ~MenuBarView();
    MenuBarView(const MenuBarView&) = delete;
    MenuBarView& operator=(const MenuBarView&) = delete;

    QMenuBar* bar() const { return bar_; }
    // Opens the top menu whose access key is `key` ("&File" and Alt+F); false when none has it.
    bool openByAccessKey(QChar key);
    // Puts the keyboard on the bar (F10, Alt alone): its first entry is marked and the arrow keys,
    // Enter and the access letters walk the menus until Esc gives the keyboard back to the form.
    void takeKeyboard();
    // Whether the bar or one of its menus has the keyboard now.
    bool hasKeyboard() const;
    // Stops listening: the form is going.
    void detach();

private:
    struct Entry {
        ui::Menu* menu;
        QAction* action;
        QMenu* submenu;   // nullptr for an entry without children
    };
    void addEntries(ui::Menu& menu, QMenu* into);
    void refresh(const Entry& entry);

    QMenuBar* bar_ = nullptr;
    ChooseHandler onChosen_;
    std::vector<Entry> entries_;
    std::vector<ui::Subscription> subscriptions_;
};

}  // namespace desktop
