#pragma once
// A frame: a container with a caption. It has Click and DblClick and never takes the focus.
#include "platform/ui/control.h"

namespace ui {

class Frame : public Control {
public:
    Frame(Form& form, std::string name) : Control(form, std::move(name), ControlKind::Frame) {}

    const std::string& caption() const { return caption_; }
    void setCaption(std::string caption) { caption_ = std::move(caption); notify(Property::Caption); }

    bool takesFocusKind() const override { return false; }

private:
    std::string caption_;
};

}  // namespace ui
