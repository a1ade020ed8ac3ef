/*
 * Links each entry with its parent and strips the access-key marks from the caption.
 */
#include "platform/ui/menu.h"

namespace ui {

Menu::Menu(Form& form, std::string name, Menu* parent)
    : CaptionedControl(form, std::move(name), ControlKind::Menu), parent_(parent) {
    setTabStop(false);
    if (parent_) {
        parent_->children_.push_back(this);
        setContainer(parent_);
    }
}

std::string Menu::shownCaption() const {
    std::string out;
    for (std::size_t i = 0; i < caption().size(); ++i) {
        if (caption()[i] == '&') {
            // "A && B" shows "A & B": skipping the second "&" keeps it from starting another mark.
            // A lone one at the end vanishes.
            if (i + 1 < caption().size() && caption()[i + 1] == '&') out += '&', ++i;
            continue;
        }
        out += caption()[i];
    }
    return out;
}

}  // namespace ui
