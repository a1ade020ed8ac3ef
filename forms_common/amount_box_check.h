#pragma once
// An amount box whose text is not one amount ("250,750,00", "40,50,00", "12..5") is refused by the
// save that would store it: never 0 or the old amount in its place. The person is told which
// amount, and the focus goes back to the box. An empty box is left to the form's own rule.
#include "platform/ui/form.h"
#include "platform/ui/text_box.h"

#include <string>
#include <string_view>

namespace forms_common {

// Whether the box holds text that does not read back as one amount.
bool holdsMalformedAmount(const ui::TextBox& box);

// When the box holds a malformed amount: says so naming `meaning`, puts the focus back in the box
// and returns true, so that the caller stores nothing.
bool refuseMalformedAmount(ui::Form& form, ui::TextBox& box, std::string_view meaning);

}  // namespace forms_common
