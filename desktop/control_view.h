#pragma once
// One control of a form drawn as its Qt widget. The view only shows what the runtime holds: it
// creates the widget once and, when the runtime says a property changed, redraws that property.
#include "platform/ui/widget.h"

class QWidget;

namespace ui { class Control; }

namespace desktop {

class GridView;

class ControlView {
public:
    // Builds the widget of `control` inside `parent` (the form's surface or a container's widget).
    ControlView(ui::Control& control, QWidget* parent);

    ui::Control& control() const { return control_; }
    QWidget* widget() const { return widget_; }

    // Redraws what `property` covers; Property::Other redraws the whole control.
    void refresh(ui::Property property);
    void refreshAll();
    // Visibility alone: the control's own, and its page's when it sits on a tab strip.
    void refreshVisibility();

    // The widget that shows the children of a frame or a tab strip.
    QWidget* containerWidget() const { return widget_; }

private:
    void refreshGeometry();
    void refreshColors();
    void refreshFont();
    void refreshContent();
    void refreshSelection();

    ui::Control& control_;
    QWidget* widget_ = nullptr;   // owned by its Qt parent
    GridView* gridView_ = nullptr;   // the widget itself, when the control is a grid
};

}  // namespace desktop
