#pragma once
// A message the rules decided, shown as a modal message box over a form.
#include "core/message.h"
#include "platform/ui/form.h"

namespace forms_common {

ui::MsgAnswer showMessage(ui::Form& form, const core::Message& message);

}  // namespace forms_common
