/*
 * Checks a date box's text against the core rules and, when they refuse it, shows their message,
 * then puts in the shortened text and sets the caret where the rules want it.
 */
#include "shell/forms/date_box_filter.h"

#include "core/date_field_rules.h"
#include "platform/ui/form.h"

namespace shell {

void filterDateCharacters(ui::TextBox& box) {
    const auto refusal = core::DateFieldRules::characterFilter(box.text());
    if (!refusal) return;
    const auto& message = refusal->message;
    box.form().msgBox(message.text, ui::MsgButtons::Ok,
                      message.icon == core::DateFieldRules::Icon::Question ? ui::MsgIcon::Question : ui::MsgIcon::None,
                      message.title);
    box.setText("");
    box.setText(refusal->shortenedText);
    box.setSelStart(static_cast<int>(refusal->caretAfter));
}

}  // namespace shell
