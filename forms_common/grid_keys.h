#pragma once
// A grid whose rows are picked with a click: Enter or Space on the current cell picks it the same
// way, so that the keyboard alone can pick.
#include "platform/ui/grid.h"

namespace forms_common {

// Wires the grid's KeyDown: Enter or Space clicks the current cell (its Click runs as for the
// mouse) and types nothing.
void pickWithEnterOrSpace(ui::Grid& grid);

}  // namespace forms_common
