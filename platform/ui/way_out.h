#pragma once
// The buttons that cancel, close or leave ("Annulla", "Annulla ricerca", "Esci", "Chiudi", with
// or without an access key): named here once. A click on one acts whatever the focused box
// holds: what the box holds is dropped (it takes back the text it last kept) and its LostFocus
// does not run, so no refusal of a half-typed value keeps the person from going back or out. The
// window's close box never runs a LostFocus either.
#include <string_view>

namespace ui {

class Control;

// Whether a caption names a way out: its first word, the access-key "&" taken out, is one of the
// words above, without regard to case.
bool isWayOutCaption(std::string_view caption);
// Whether the control is a command button whose caption names a way out.
bool isWayOut(const Control& control);

}  // namespace ui
