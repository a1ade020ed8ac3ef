#pragma once
// The forms of the overtime authorisation entry, for the program's form registry.
#include "platform/ui/form_registry.h"

namespace overtime {

void registerOvertimeForms(ui::FormRegistry& registry);

}  // namespace overtime
