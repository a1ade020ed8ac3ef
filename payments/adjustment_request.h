#pragma once
// What the printout hub asks of the payments form: open it on an election, straight into the
// adjustment mode, so that the adjustment's payments can be recorded before they are printed.
#include "platform/ui/application.h"

#include <string_view>

namespace payments {

void openPaymentsForAdjustment(ui::Application& app, std::string_view type, std::string_view date);

}  // namespace payments
