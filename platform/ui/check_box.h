#pragma once
// A check box: Value 0 unticked, 1 ticked, 2 greyed. Setting a different value from code runs
// Click at once, exactly as a person's click; setting the value it has runs nothing.
#include "platform/ui/captioned_control.h"

namespace ui {

class CheckBox : public CaptionedControl {
public:
    CheckBox(Form& form, std::string name) : CaptionedControl(form, std::move(name), ControlKind::CheckBox) {}

    int value() const { return value_; }
    void setValue(int v);   // values other than 0, 1, 2 are ignored

    // A person's click or space bar: ticked becomes unticked, anything else ticked.
    void clickDefault() override { setValue(value_ == 1 ? 0 : 1); }
    void keyPressDefault(char32_t c) override {
        if (c == U' ') clickDefault();
    }

private:
    int value_ = 0;
};

}  // namespace ui
