#pragma once
// The forms of the election's expense statement, by class name.
#include "platform/ui/form_registry.h"

namespace statement {

void registerStatementForms(ui::FormRegistry& registry);

}  // namespace statement
