#pragma once
// The one place where a form fills the election pickers of other forms: the printouts form hands
// the dates of an election type to the date pickers of the task forms. The task forms are built
// in the groups above and reached by name, so their pickers are found by their control names here
// and nowhere else.
#include "platform/ui/application.h"

#include <string>
#include <string_view>

namespace forms_common {

// The type picked in the first task form on the screen; `fallback` when none is shown.
std::string taskFormType(ui::Application& app, std::string_view fallback);

// Appends the date folders of `type` to the date picker of every task form of the program, after
// what each already holds. A task form not loaded yet is loaded, and stays hidden.
void appendTaskFormDates(ui::Application& app, std::string_view type);

}  // namespace forms_common
