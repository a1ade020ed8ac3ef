#pragma once
// The revision form's design table.
#include "platform/ui/form_design.h"

namespace statement {

ui::FormDesign modRendDesign();

}  // namespace statement
