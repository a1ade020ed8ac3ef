#include "platform/ui/click_reading_afresh.h"

#include "platform/ui/form.h"

namespace ui {

ClickReadingAfresh::ClickReadingAfresh(Form& form) : form_(form), reads_() {
    reading_.emplace(reads_);
}

ClickReadingAfresh::~ClickReadingAfresh() {
    reading_.reset();
    // A refusal met within the click reloads the form as any other.
    if (reads_.refused()) form_.reads_.takeLoad(reads_, false);
}

}  // namespace ui
