#pragma once
// One control of a form drawn as its Qt widget. The view only shows what the runtime holds: it
// creates the widget once and, when the runtime says a property changed, redraws that property.
// The items of lists and the cells of grids are redrawn once the runtime is done with the person's
// action: a form fills them one at a time, and the person sees only the result.
#include "platform/ui/widget.h"

#include <QObject>

#include <memory>

class QWidget;

namespace ui { class Control; }

namespace desktop {

class GridView;
class ListModel;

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

    // Items or cells that changed since the last redraw are drawn now, not once the runtime is done.
    void flushContent();
    // The control has gone: a redraw still to come is dropped.
    void detach();

private:
    void refreshGeometry();
    void refreshColors();
    void refreshFont();
    void refreshContent();
    void refreshContentSoon();
    void refreshSelection();

    ui::Control& control_;
    QWidget* widget_ = nullptr;   // owned by its Qt parent
    GridView* gridView_ = nullptr;   // the widget itself, when the control is a grid
    ListModel* items_ = nullptr;     // the items of a list or combo box, owned by the widget
    std::unique_ptr<QObject> pendingContext_ = std::make_unique<QObject>();   // a redraw to come goes with it
    bool contentPending_ = false;
};

}  // namespace desktop
