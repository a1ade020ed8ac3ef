#pragma once
// The demo forms by name, frmDemo as the main window: what the runtime's own scenarios drive.
#include "platform/ui/form_registry.h"

namespace harness::demo {

void registerDemoForms(ui::FormRegistry& registry);

}  // namespace harness::demo
