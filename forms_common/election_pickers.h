#pragma once
// The election pickers of the forms that choose an existing election: the type picker lists the
// type folders, the date pickers the date folders of the chosen type. Each date picker remembers
// in its Tag the type whose dates it lists, so that it can list them again as they are now.
#include "platform/ui/combo_box.h"

#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>

namespace forms_common {

// Empties the type picker, then lists every type folder into it.
void TipoElezioni(ui::ComboBox& typePicker);

// Adds the date folders of `type` to each date picker, after the items it already holds; a date
// a picker holds already is not added again.
void DataEle(std::string_view type, std::initializer_list<ui::ComboBox*> datePickers);

// Which dates a form offers; every date when empty.
using DateOffered = std::function<bool(const std::string& date)>;

// Brings a form's pickers up to the elections that exist now, each listed once, keeping what
// each shows and running no event: the type picker lists the type folders, and a date picker that
// lists dates lists those of its type that the form offers. Run when the form becomes active, so
// that an election made meanwhile in another form is offered.
void refreshElectionPickers(ui::ComboBox& typePicker, ui::ComboBox& datePicker, const DateOffered& offered = {});

// The choice `text` made again in `picker` as the person made it: its item picked, Click running
// even when it is selected already; a text the list no longer holds is shown as if typed.
void pickAgain(ui::ComboBox& picker, const std::string& text);

// After a refused save, the election the form showed picked again as the person picks it: the
// pickers brought up to the elections that exist now, the type picked, then the date. An election
// deleted meanwhile cannot be chosen again: the form stands with its type alone, as opened now,
// its date picker empty. Whether the election was picked.
bool pickElectionAgain(ui::ComboBox& typePicker, ui::ComboBox& datePicker, const std::string& type,
                       const std::string& date);

}  // namespace forms_common
