#include "forms_common/stored_text_box.h"

#include <string>

namespace forms_common {

void showStoredText(ui::TextBox& box, std::string_view stored, std::size_t width) {
    box.setMaxLength(static_cast<int>(width));
    box.setText(std::string(stored));  // the runtime drops the padding
}

}  // namespace forms_common
