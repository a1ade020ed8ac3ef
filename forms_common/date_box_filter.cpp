/*
 * Hands text and caret to the core rule and applies its verdict, message first.
 */
#include "forms_common/date_box_filter.h"

#include "core/date_field_rules.h"
#include "forms_common/show_message.h"

namespace forms_common {

void filterDateCharacters(ui::TextBox& box) {
    const auto refusal = core::DateFieldRules::characterFilter(box.text(), static_cast<std::size_t>(box.selStart()));
    if (!refusal) return;
    showMessage(box.form(), refusal->message);
    box.setText("");
    box.setText(refusal->keptText);
    // Comes last because setting the text moves the caret.
    box.setSelStart(static_cast<int>(refusal->caretAfter));
}

}  // namespace forms_common
