#pragma once
// The forms of the shell, and the main window the program starts with.
#include "platform/ui/form_registry.h"

namespace shell {

void registerShellForms(ui::FormRegistry& registry);

}  // namespace shell
