#pragma once
// The forms of the program that the desktop can show, by class name, and the main window.
#include "platform/ui/form_registry.h"

namespace desktop {

void registerProgramForms(ui::FormRegistry& registry);

}  // namespace desktop
