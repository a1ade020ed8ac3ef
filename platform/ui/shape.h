/*
 * Holds the appearance settings of two controls and reports each change through the Control base,
 * which receives the control's kind at construction. Every setter stores first and notifies
 * afterwards, so whatever reacts to the notification already reads the new value. No setter
 * compares with the old value: setting the same one again notifies again.
 */
#pragma once
// Cosmetic controls: a shape (rectangle, oval...) and a picture. Neither takes the focus.
#include "platform/ui/control.h"

namespace ui {

class Shape : public Control {
public:
    enum class Kind { Rectangle = 0, Square = 1, Oval = 2, Circle = 3, RoundedRectangle = 4, RoundedSquare = 5 };

    Shape(Form& form, std::string name) : Control(form, std::move(name), ControlKind::Shape) {}

    Kind shape() const { return shape_; }
    void setShape(Kind k) { shape_ = k; notify(Property::Other); }
    Color fillColor() const { return fillColor_; }
    void setFillColor(Color c) { fillColor_ = c; notify(Property::Colors); }
    bool filled() const { return filled_; }
    // Changes only the flag. The fill colour stays stored, so turning the filling off and on again
    // brings back the same colour.
    void setFilled(bool v) { filled_ = v; notify(Property::Colors); }
    Color borderColor() const { return borderColor_; }
    void setBorderColor(Color c) { borderColor_ = c; notify(Property::Colors); }

    bool takesFocusKind() const override { return false; }

private:
    Kind shape_ = Kind::Rectangle;
    Color fillColor_ = colors::black;
    bool filled_ = false;
    Color borderColor_ = colors::black;
};

class Image : public Control {
public:
    Image(Form& form, std::string name) : Control(form, std::move(name), ControlKind::Image) {}

    // The name of the picture shown, as the desktop finds it among the program's images.
    const std::string& picture() const { return picture_; }
    void setPicture(std::string name) { picture_ = std::move(name); notify(Property::Picture); }
    bool stretch() const { return stretch_; }
    void setStretch(bool v) { stretch_ = v; notify(Property::Picture); }

    bool takesFocusKind() const override { return false; }

private:
    std::string picture_;
    bool stretch_ = false;
};

}  // namespace ui
