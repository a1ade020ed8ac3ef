#include "platform/ui/menu.h"

namespace ui {

Menu::Menu(Form& form, std::string name, Menu* parent)
    : Control(form, std::move(name), ControlKind::Menu), parent_(parent) {
    setTabStop(false);
    if (parent_) {
        parent_->children_.push_back(this);
        setContainer(parent_);
    }
}

std::string Menu::shownCaption() const {
    std::string out;
    for (std::size_t i = 0; i < caption_.size(); ++i) {
        if (caption_[i] == '&') {
            if (i + 1 < caption_.size() && caption_[i + 1] == '&') out += '&', ++i;
            continue;
        }
        out += caption_[i];
    }
    return out;
}

}  // namespace ui
