/*
 * Hooks the grid's KeyDown so that Enter or Space, pressed with no shift state, clicks the cell
 * current at that moment.
 */
#include "forms_common/grid_keys.h"

#include "platform/ui/keys.h"

namespace forms_common {

void pickWithEnterOrSpace(ui::Grid& grid) {
    grid.onKeyDown = [&grid](int& keyCode, int shiftState) {
        if ((keyCode != ui::keys::Return && keyCode != ui::keys::Space) || shiftState != ui::shift::None) return;
        keyCode = 0;
        grid.clickCell(grid.row(), grid.col());
    };
}

}  // namespace forms_common
