#pragma once
// A label: a caption, never the focus. Setting a different caption runs Change at once.
#include "platform/ui/captioned_control.h"

namespace ui {

class Label : public CaptionedControl {
public:
    Label(Form& form, std::string name) : CaptionedControl(form, std::move(name), ControlKind::Label) {}

    Alignment alignment() const { return alignment_; }
    void setAlignment(Alignment a) { alignment_ = a; notify(Property::Other); }

    std::function<void()> onChange;

    bool takesFocusKind() const override { return false; }

protected:
    void captionChanged() override { fire(onChange); }

private:
    Alignment alignment_ = Alignment::Left;
};

}  // namespace ui
