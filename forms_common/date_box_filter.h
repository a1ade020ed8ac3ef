#pragma once
// The character filter of a date box, done to the box as its Change does it. Every form with an
// election-date box (and the calendar boxes of the authorisation form) wires it to the Change.
#include "platform/ui/text_box.h"

namespace forms_common {

// On a refused character: the message, shown over the box's form; the box emptied and given the
// shortened text, each assignment running its Change again so that the chain goes on; then the
// caret at the end of what is left, since setting the text put it at the start and the person
// types on after it. A text that passes is left alone.
void filterDateCharacters(ui::TextBox& box);

}  // namespace forms_common
