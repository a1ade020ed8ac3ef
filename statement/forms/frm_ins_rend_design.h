#pragma once
// The entry form's design table.
#include "platform/ui/form_design.h"

namespace statement {

ui::FormDesign insRendDesign();

}  // namespace statement
