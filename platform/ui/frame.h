#pragma once
// A frame: a container with a caption. It has Click and DblClick and never takes the focus.
#include "platform/ui/captioned_control.h"

namespace ui {

class Frame : public CaptionedControl {
public:
    Frame(Form& form, std::string name) : CaptionedControl(form, std::move(name), ControlKind::Frame) {}

    bool takesFocusKind() const override { return false; }
};

}  // namespace ui
