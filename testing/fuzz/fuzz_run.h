#pragma once
// One seeded fuzz run: the whole program started again and again on a fresh data root, each time
// driven until the person ends it, until the actions of the run are spent. Before each start a
// set-up is made: one of the program's own scenarios' elections (scenario_library.h) or, by
// chance, an institution, a tariff table, rates and an election made through the authorisation
// form; now and then one file is damaged. After the start an opening leads into a form: the
// scenario's own walk, cut short at a point drawn by chance, or a form opened from its menu with
// the set-up's election searched (openings.h); about one start in three walks a scenario whole to
// one of the saves (save_signs.h), save by save in turn. Then random user actions take over for a
// while, typing half the time the set-up's own types, dates, names and numbers. Every statement is played through
// the scenario runner, and the scenario of the current start is written as it goes, so that
// `borv_scenario` replays it.
//
// A failure the run can see (an exception out of the program) is returned with its scenario
// kept. A crash or a sanitizer report ends the process and an action over the time limit is ended
// by the watch; the scenario up to that statement stays on disk, and `onScenario` told where.
// What the run reached (forms shown, save signs seen) is told after each start.
#include "testing/fuzz/reach.h"
#include "testing/fuzz/scenario_library.h"
#include "testing/scenario/scenario_cli.h"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace fuzz {

struct RunOptions {
    std::uint64_t seed = 1;
    long actions = 5000;
    std::filesystem::path scenarioFolder;           // where the scenarios are written
    std::chrono::milliseconds actionLimit{5000};
    const std::vector<LibraryScenario>* library = nullptr;   // the scenarios to build set-ups from
    // Told of each scenario file before its first statement is written.
    std::function<void(const std::filesystem::path&)> onScenario;
    // Told of what the run has reached so far, after each start.
    std::function<void(const Reach&)> onReach;
};

struct RunResult {
    bool failed = false;
    std::string problem;                 // what failed
    std::filesystem::path scenario;      // the kept scenario of a failure
    long actionsDone = 0;
    int starts = 0;                      // how many times the program was started
    Reach reach;
};

RunResult runSeed(const harness::ScenarioEnvironment& env, const RunOptions& options);

}  // namespace fuzz
