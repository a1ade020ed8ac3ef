#pragma once
// A box that holds a fixed-width text field of a record: it shows the text without the blanks that
// pad it, so that End and typing land after the last character, and it takes no more characters
// than the field holds, so that nothing typed is cut off by the save, which pads the text again.
#include "core/record_bytes.h"
#include "platform/ui/text_box.h"

#include <cstddef>
#include <string_view>

namespace forms_common {

void showStoredText(ui::TextBox& box, std::string_view stored, std::size_t width);

template <class Record>
void showStoredText(ui::TextBox& box, const Record& record, core::TextField field) {
    showStoredText(box, record.get(field), field.width);
}

}  // namespace forms_common
