#pragma once
// A message the rules decided, shown as a modal message box over a form.
#include "core/message.h"
#include "platform/ui/form.h"

namespace shell {

ui::MsgAnswer showMessage(ui::Form& form, const core::Message& message);

}  // namespace shell
