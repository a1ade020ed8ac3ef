#pragma once
// The election pickers of the forms that choose an existing election: the type picker lists the
// type folders, the date pickers the date folders of the chosen type.
#include "platform/ui/combo_box.h"

#include <initializer_list>
#include <string_view>

namespace forms_common {

// Empties the type picker, then lists every type folder into it.
void TipoElezioni(ui::ComboBox& typePicker);

// Adds the date folders of `type` to each date picker, after the items it already holds.
void DataEle(std::string_view type, std::initializer_list<ui::ComboBox*> datePickers);

}  // namespace forms_common
