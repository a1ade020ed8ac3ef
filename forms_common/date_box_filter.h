#pragma once
// The character filter of a date box, done to the box as its Change does it. Every form with an
// election-date box (and the calendar boxes of the authorisation form) wires it to the Change.
#include "platform/ui/text_box.h"

namespace forms_common {

// On a refused character: the message, shown over the box's form; the box emptied and given its
// text without the refused characters (each assignment runs its Change again, and the second one
// passes, so a paste of any length brings one message); then the caret where it stood, less the
// characters taken out before it, since setting the text put it at the start and the person types
// on after it. A text that passes is left alone.
void filterDateCharacters(ui::TextBox& box);

}  // namespace forms_common
