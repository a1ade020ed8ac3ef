#pragma once
// Chooses the next thing a person does to the running program, written as the scenario statement
// that does it: so the run is played through the same statements that replay it, and a failing
// run is a scenario as it stands. Only what a person can reach is chosen: the shown forms, and on
// them the controls that are shown and usable (an action the program then refuses is harmless),
// mostly the boxes, lists and buttons a clerk works with.
#include "testing/fuzz/random_source.h"

#include <string>
#include <vector>

namespace ui {
class Application;
}

namespace fuzz {

// A statement for one user action; "" when no form is shown (the program has ended). Text typed
// is drawn half from `words` (randomText).
std::string pickAction(const ui::Application& app, RandomSource& random, const std::vector<std::string>& words);

}  // namespace fuzz
