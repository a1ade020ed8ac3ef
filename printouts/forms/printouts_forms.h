#pragma once
// The forms of the printouts, for the program's one registry.
#include "platform/ui/form_registry.h"

namespace printouts {

void registerPrintoutsForms(ui::FormRegistry& registry);

}  // namespace printouts
