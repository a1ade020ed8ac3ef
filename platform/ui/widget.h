#pragma once
// What forms and controls have in common: a name, twip geometry, visibility, enabled state,
// colours, a font, a tool tip, and the change notifications a renderer listens to.
#include "platform/ui/color.h"
#include "platform/ui/font.h"
#include "platform/ui/observers.h"

#include <string>

namespace ui {

class Widget;

// Text alignment of labels and text boxes.
enum class Alignment { Left = 0, Right = 1, Center = 2 };

// What changed on a widget, so that a renderer redraws only that.
enum class Property {
    Caption, Text, Value, Enabled, Visible, Geometry, Colors, ToolTip, Items, Selection,
    Cells, Tab, Focus, Checked, Picture, Font, DropDown, Other
};

struct Change {
    Widget* widget;
    Property property;
};

class Widget {
public:
    explicit Widget(std::string name);
    virtual ~Widget() = default;
    Widget(const Widget&) = delete;
    Widget& operator=(const Widget&) = delete;

    const std::string& name() const { return name_; }

    // Geometry in twips (1440 to the inch).
    int left() const { return left_; }
    int top() const { return top_; }
    int width() const { return width_; }
    int height() const { return height_; }
    void setLeft(int v) { move(v, top_, width_, height_); }
    void setTop(int v) { move(left_, v, width_, height_); }
    void setWidth(int v) { move(left_, top_, v, height_); }
    void setHeight(int v) { move(left_, top_, width_, v); }
    void move(int left, int top, int width, int height);

    bool visible() const { return visible_; }
    virtual void setVisible(bool v);
    bool enabled() const { return enabled_; }
    virtual void setEnabled(bool v);

    Color backColor() const { return backColor_; }
    Color foreColor() const { return foreColor_; }
    void setBackColor(Color c);
    void setForeColor(Color c);

    const Font& font() const { return font_; }
    void setFont(Font font);

    const std::string& toolTipText() const { return toolTipText_; }
    void setToolTipText(std::string text);

    // A renderer's listener runs after each change of a property, whoever made it.
    [[nodiscard]] Subscription subscribe(Observers<Change>::Listener listener) {
        return observers_.subscribe(std::move(listener));
    }

    // Tells the listeners that `property` changed (the runtime calls it; forms need not).
    void notify(Property property) { observers_.notify(Change{this, property}); }

protected:
    // Run after visible_/enabled_ changed; a control moves the focus on when it lost the right to it.
    virtual void stateChanged() {}

    bool visible_ = true;
    bool enabled_ = true;

private:
    std::string name_;
    int left_ = 0, top_ = 0, width_ = 1215, height_ = 375;
    Color backColor_ = colors::face;
    Color foreColor_ = colors::black;
    Font font_;
    std::string toolTipText_;
    Observers<Change> observers_;
};

}  // namespace ui
