#pragma once
// A push button: Click on a mouse click (after the focus came to it), on Enter or the space bar.
#include "platform/ui/captioned_control.h"

namespace ui {

class CommandButton : public CaptionedControl {
public:
    CommandButton(Form& form, std::string name) : CaptionedControl(form, std::move(name), ControlKind::CommandButton) {}

    void keyPressDefault(char32_t c) override {
        if (c == U'\r' || c == U' ') fire(onClick);
    }

};

}  // namespace ui
