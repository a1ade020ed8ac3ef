#pragma once
// The data hooks of the scenario statements over the real report database of the session's data
// root: copy-data installs what comes with the program, the report runs go to a capturing engine.
#include "testing/scenario/data_hooks.h"

namespace harness {

DataHooks reportDataHooks();

}  // namespace harness
