#pragma once
// What tells that a form of the program saved: the success message it shows (on the form itself),
// or, for a form that saves without a word, a record file written while the person acted on its
// save button. A fuzz run that meets none of them has not reached the program's saves.
#include "testing/fuzz/scenario_library.h"

#include <cstddef>
#include <string_view>
#include <vector>

namespace fuzz {

struct SaveSign {
    std::string_view form;
    std::string_view what;                      // for the run's summary
    std::vector<std::string_view> messages;     // the message starts with one of these
    std::string_view savingControl;             // or a record written by an action on this control
    bool required = true;                       // a run over all its seeds must have seen it
};

const std::vector<SaveSign>& saveSigns();

// The signs a scenario's walk shows: a click on the save button, or a success message it expects
// after an action on the form.
std::vector<std::size_t> signsOfWalk(const LibraryScenario& scenario);

}  // namespace fuzz
