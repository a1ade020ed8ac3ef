#pragma once
// The forms of the pay parameters editor, for the program's form registry.
#include "platform/ui/form_registry.h"

namespace parameters {

void registerParametersForms(ui::FormRegistry& registry);

}  // namespace parameters
