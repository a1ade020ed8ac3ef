#pragma once
// The command-line scenario runner: plays each .scn file against a fresh data root and prints
// one line per failed statement, then "N passed, N failed". The program's entry registers its
// forms (and the database side its data hooks) in a ScenarioEnvironment and calls
// runScenarioMain.
#include "platform/ui/form_registry.h"
#include "testing/scenario/data_hooks.h"
#include "testing/scenario/scenario_runner.h"

#include <filesystem>
#include <iosfwd>
#include <string>
#include <utility>
#include <vector>

namespace harness {

struct ScenarioEnvironment {
    ui::FormRegistry forms;
    DataHooks data;
    // Further statements by keyword, added after the built-in ones.
    std::vector<std::pair<std::string, StatementHandler>> statements;
};

// One file in a session of its own; failure lines go to `report`. A file that cannot be read
// counts as one failure.
ScenarioTotals runScenarioFile(const ScenarioEnvironment& env, const std::filesystem::path& file, std::ostream& report);

// argv: one or more .scn files. Exit status 0 when everything passed, 1 otherwise.
int runScenarioMain(int argc, char** argv, const ScenarioEnvironment& env);

}  // namespace harness
