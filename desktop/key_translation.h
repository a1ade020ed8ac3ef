#pragma once
// A key a person pressed, as Qt reports it, turned into the key the forms runtime receives.
#include "platform/ui/keys.h"

class QKeyEvent;

namespace desktop {

// False for keys the forms never see on their own (Shift, Ctrl, Alt pressed alone, dead keys).
bool translateKey(const QKeyEvent& event, ui::Key& key);

}  // namespace desktop
