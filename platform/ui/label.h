#pragma once
// A label: a caption, never the focus. Setting a different caption runs Change at once.
#include "platform/ui/control.h"

namespace ui {

class Label : public Control {
public:
    Label(Form& form, std::string name) : Control(form, std::move(name), ControlKind::Label) {}

    const std::string& caption() const { return caption_; }
    void setCaption(std::string caption);
    Alignment alignment() const { return alignment_; }
    void setAlignment(Alignment a) { alignment_ = a; notify(Property::Other); }

    std::function<void()> onChange;

    bool takesFocusKind() const override { return false; }

private:
    std::string caption_;
    Alignment alignment_ = Alignment::Left;
};

}  // namespace ui
