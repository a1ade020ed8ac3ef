#pragma once
// How a person starts work on each form of the program: opens it from the main window's menu,
// chooses the election's type and date and presses the search (or activation) button. Played
// before random actions take over, so that these start on a form that has found something.
#include "testing/fuzz/random_source.h"
#include "testing/fuzz/scenario_library.h"

#include <string>
#include <string_view>
#include <vector>

namespace fuzz {

struct Opening {
    std::string_view form;
    // Statements, one a line, with {type}, {date}, {number} and {name} put in when played.
    std::string_view script;
};

const std::vector<Opening>& formOpenings();

// The opening's statements for that election; the number and the name are drawn from `words`
// where it has some.
std::vector<std::string> openingStatements(const Opening& opening, const Election& election,
                                           const std::vector<std::string>& words, RandomSource& random);

}  // namespace fuzz
