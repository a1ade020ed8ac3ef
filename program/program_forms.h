#pragma once
// Every form of the program by class name, and the main window. The desktop, the scenario runner
// and the tests that cross forms all start the program through this one registry; a group of
// tasks that brings new forms adds its registration here.
#include "platform/ui/form_registry.h"

namespace program {

void registerProgramForms(ui::FormRegistry& registry);

}  // namespace program
