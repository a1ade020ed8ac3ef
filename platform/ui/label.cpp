/*
 * Tells subscribers of a different caption before running Change; an equal one does neither.
 */
#include "platform/ui/label.h"

namespace ui {

void Label::setCaption(std::string caption) {
    if (caption_ == caption) return;
    caption_ = std::move(caption);
    notify(Property::Caption);
    fire(onChange);
}

}  // namespace ui
