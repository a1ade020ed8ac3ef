#pragma once
// Plays scenario statements against one start of the whole program, a few at a time, as the
// fuzz driver and the damaged-file tests need: each call may look at the program before the
// next. What the program refused, or an expectation that did not hold, is no failure here; only
// the program's own failure (an exception out of it) is told.
#include "testing/scenario/scenario_cli.h"

#include <memory>
#include <string>

namespace fuzz {

class StatementPlayer {
public:
    // A fresh session (its own empty data root) with every statement of `env`.
    explicit StatementPlayer(const harness::ScenarioEnvironment& env);

    harness::Session& session() { return *session_; }

    // Plays the lines of `statements`; returns the failure lines of the program itself and of a
    // set-up that could not be written, "" when there were none.
    std::string play(const std::string& statements);
    // The failure lines of the last play that were no failure of the program: the actions a person
    // could not do there (a hidden or disabled control, a box no answer was queued for), an
    // expectation that did not hold, an answer no box took.
    const std::string& notDone() const { return notDone_; }

private:
    std::unique_ptr<harness::Session> session_;
    harness::ScenarioRunner runner_;
    std::string notDone_;
};

}  // namespace fuzz
