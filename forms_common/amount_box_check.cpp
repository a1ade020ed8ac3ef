/*
 * Tells an unreadable amount from an empty box and, on refusal, shows the message before returning
 * the focus; a readable or empty box passes without any effect.
 */
#include "forms_common/amount_box_check.h"

#include "core/malformed_amount.h"
#include "core/number_readers.h"

namespace forms_common {

bool holdsMalformedAmount(const ui::TextBox& box) {
    return !box.text().empty() && !core::readCurrency(box.text());
}

bool refuseMalformedAmount(ui::Form& form, ui::TextBox& box, std::string_view meaning) {
    if (!holdsMalformedAmount(box)) return false;
    form.msgBox(core::malformedAmountText(meaning), ui::MsgButtons::Ok, ui::MsgIcon::Exclamation, "Errore");
    box.setFocus();
    return true;
}

}  // namespace forms_common
