#pragma once
// The menu a right click (or the menu key) opens on a text box. Qt's own menu would edit the line
// behind the runtime's back; this one hands each entry to the caller, which does it as the
// person's action on the control.
#include <QPoint>

#include <functional>

namespace desktop {

struct TextMenuEntries {
    bool hasSelection = false;
    bool hasText = false;
    bool editable = true;   // not locked: cut, paste and delete are offered
    std::function<void()> cut, copy, paste, erase, selectAll;
};

// Shows the menu at `globalPos` and returns once it closed (after the chosen entry ran).
void showTextContextMenu(QPoint globalPos, const TextMenuEntries& entries);

}  // namespace desktop
