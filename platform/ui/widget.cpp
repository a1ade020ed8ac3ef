/*
 * Holds the setters that widgets share: each compares, stores the new value and then notifies, so
 * listeners hear of real changes only and can already read the new value.
 */
#include "platform/ui/widget.h"

#include <utility>

namespace ui {

Widget::Widget(std::string name) : name_(std::move(name)) {}

void Widget::move(int left, int top, int width, int height) {
    // Sizes are clamped before the comparison: a width of -5 on a widget already 0 wide is no
    // change and notifies nobody.
    if (width < 0) width = 0;
    if (height < 0) height = 0;
    if (left == left_ && top == top_ && width == width_ && height == height_) return;
    left_ = left;
    top_ = top;
    width_ = width;
    height_ = height;
    notify(Property::Geometry);
}

void Widget::setVisible(bool v) {
    if (visible_ == v) return;
    visible_ = v;
    notify(Property::Visible);
    // Runs after the listeners, so the hook finds them already told of the new state.
    stateChanged();
}

void Widget::setEnabled(bool v) {
    if (enabled_ == v) return;
    enabled_ = v;
    notify(Property::Enabled);
    stateChanged();
}

void Widget::setBackColor(Color c) {
    if (backColor_ == c) return;
    backColor_ = c;
    notify(Property::Colors);
}

void Widget::setForeColor(Color c) {
    if (foreColor_ == c) return;
    foreColor_ = c;
    notify(Property::Colors);
}

void Widget::setFont(Font font) {
    if (font_ == font) return;
    font_ = std::move(font);
    notify(Property::Font);
}

void Widget::setToolTipText(std::string text) {
    if (toolTipText_ == text) return;
    toolTipText_ = std::move(text);
    notify(Property::ToolTip);
}

}  // namespace ui
