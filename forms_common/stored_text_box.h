#pragma once
// A box that holds a fixed-width text field of a record takes no more characters than the field
// holds, so that nothing typed is cut off by the save, which pads the text again. (Every box shows a
// text from code without the blanks that pad it: the runtime sees to that.)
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
