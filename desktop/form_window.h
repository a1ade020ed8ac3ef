#pragma once
// A form of the runtime as a top-level window: its caption, size and colour, a surface that holds
// the controls' widgets at their twip places, and the menu bar. The window draws; whatever the
// person does to it is forwarded by the input router, never decided here.
#include "platform/ui/observers.h"
#include "platform/ui/widget.h"

#include <QHash>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

namespace ui {
class Control;
class Form;
class Menu;
}  // namespace ui

namespace desktop {

class ControlView;
class MenuBarView;

class FormWindow : public QWidget {
public:
    struct Handlers {
        std::function<void(ui::Form&)> closeRequested;   // the window's close box
        std::function<void(ui::Menu&)> menuChosen;
    };

    FormWindow(ui::Form& form, Handlers handlers);
    ~FormWindow() override;

    // nullptr once the form has gone (the window is then only waiting to be deleted).
    ui::Form* form() const { return form_; }
    // The form was unloaded: stop listening to it and never touch it again.
    void detach();

    // The view whose widget is `widget` itself (not a child of it); nullptr for none.
    ControlView* viewOf(const QWidget* widget) const { return viewByWidget_.value(widget, nullptr); }
    ControlView* viewOf(const ui::Control& control) const;
    QWidget* surface() const { return surface_; }
    MenuBarView* menuBar() const { return menuBar_.get(); }

    // Gives the Qt focus to the control the runtime says has it (or to the surface).
    void showFocus(ui::Control* control);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildViews();
    void refreshForm(ui::Property property);
    void refreshSize();
    void controlChanged(ControlView& view, ui::Property property);

    ui::Form* form_;
    Handlers handlers_;
    QWidget* surface_;
    std::unique_ptr<MenuBarView> menuBar_;
    std::vector<std::unique_ptr<ControlView>> viewList_;
    QHash<const QWidget*, ControlView*> viewByWidget_;
    std::vector<ui::Subscription> subscriptions_;
};

}  // namespace desktop
