#pragma once
// The revision form's design table.
#include "platform/ui/form_design.h"

namespace overtime {

ui::FormDesign modStraordDesign();

}  // namespace overtime
