#pragma once
// A push button: Click on a mouse click (after the focus came to it), on Enter or the space bar.
#include "platform/ui/control.h"

namespace ui {

class CommandButton : public Control {
public:
    CommandButton(Form& form, std::string name) : Control(form, std::move(name), ControlKind::CommandButton) {}

    const std::string& caption() const { return caption_; }
    void setCaption(std::string caption) { caption_ = std::move(caption); notify(Property::Caption); }

    void keyPressDefault(char32_t c) override {
        if (c == U'\r' || c == U' ') fire(onClick);
    }

private:
    std::string caption_;
};

}  // namespace ui
