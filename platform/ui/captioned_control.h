#pragma once
// A control that shows a caption: labels, buttons, check boxes, option buttons, frames, menus.
#include "platform/ui/control.h"

#include <string_view>

namespace ui {

// The access key of a caption: the letter after a single "&", in upper case ("&&" shows an "&");
// 0 when the caption has none.
char32_t accessLetter(std::string_view caption);

class CaptionedControl : public Control {
public:
    const std::string& caption() const { return caption_; }
    void setCaption(std::string caption) {
        if (caption_ == caption) return;
        caption_ = std::move(caption);
        notify(Property::Caption);
        captionChanged();
    }

protected:
    using Control::Control;
    // Runs after a real change of the caption (a label's Change).
    virtual void captionChanged() {}

private:
    std::string caption_;
};

}  // namespace ui
