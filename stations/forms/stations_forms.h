#pragma once
// The forms of the polling-station tariffs and member entry, for the program's form registry.
#include "platform/ui/form_registry.h"

namespace stations {

void registerStationsForms(ui::FormRegistry& registry);

}  // namespace stations
