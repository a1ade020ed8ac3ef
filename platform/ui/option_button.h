#pragma once
// An option button. The option buttons of one container (the form, a frame or a tab strip)
// form a group: selecting one clears the others. Selecting it from code runs its Click at once
// when it was not selected; clearing runs nothing. Tab enters a group at its selected button;
// the arrow keys move the focus to the next or previous button of the group, in tab order and
// round, and select it there.
#include "platform/ui/captioned_control.h"

namespace ui {

class OptionButton : public CaptionedControl {
public:
    OptionButton(Form& form, std::string name) : CaptionedControl(form, std::move(name), ControlKind::OptionButton) {}

    bool value() const { return value_; }
    void setValue(bool v);

    void clickDefault() override { setValue(true); }
    void keyPressDefault(char32_t c) override {
        if (c == U' ') setValue(true);
    }
    bool stopsTab() const override;
    bool keyDownDefault(const Key& key) override;

private:
    bool value_ = false;
};

}  // namespace ui
