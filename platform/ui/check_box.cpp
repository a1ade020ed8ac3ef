/*
 * The new value is stored before the notification and Click run.
 */
#include "platform/ui/check_box.h"

namespace ui {

void CheckBox::setValue(int v) {
    if (v < 0 || v > 2 || v == value_) return;
    value_ = v;
    notify(Property::Value);
    fire(onClick);
}

}  // namespace ui
