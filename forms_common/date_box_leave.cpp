/*
 * Both ways of leaving share one refusal check; only leaveDateBox then rewrites the text in the
 * rule's form.
 */
#include "forms_common/date_box_leave.h"

#include "core/date_field_rules.h"
#include "forms_common/show_message.h"

namespace forms_common {

bool leaveDateBox(ui::Form& form, ui::TextBox& box) {
    if (!refuseNoDate(form, box)) return false;
    box.setText(core::DateFieldRules::leaveDateBox(box.text()).text);
    return true;
}

bool refuseNoDate(ui::Form& form, ui::TextBox& box) {
    const auto leave = core::DateFieldRules::leaveDateBox(box.text());
    if (!leave.refusal) return true;
    // Silent only when the box is still the form's active control but has lost the keyboard focus.
    if (form.activeControl() != &box || box.hasFocus()) {
        showMessage(form, *leave.refusal);
        box.setFocus();
    }
    return false;
}

}  // namespace forms_common
