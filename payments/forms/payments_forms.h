#pragma once
// The forms of the payments of contributions and withholdings, for the program's form registry.
#include "platform/ui/form_registry.h"

namespace payments {

void registerPaymentsForms(ui::FormRegistry& registry);

}  // namespace payments
