#pragma once
// The one way a date box is left (DateFieldRules::leaveDateBox done to the box): a date is shown
// "dd-mm-yy"; a text that is no date is refused and the focus goes back to the box, so that no
// click that would store it goes on.
#include "platform/ui/form.h"
#include "platform/ui/text_box.h"

namespace forms_common {

// Returns whether the box may be left. A person leaving the box (or taking its date with Enter)
// is told; when the window merely hands the turn to another one, the box stays this form's
// focused control and is checked when it is left later.
bool leaveDateBox(ui::Form& form, ui::TextBox& box);
// The same refusal for a box that shows its date its own way (a birth date, "dd/mm/yyyy"): the
// text is left as it is, the caller rewrites a date that passes.
bool refuseNoDate(ui::Form& form, ui::TextBox& box);

}  // namespace forms_common
