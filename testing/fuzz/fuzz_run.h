#pragma once
// One seeded fuzz run: the whole program started again and again on a fresh data root (what comes
// with the program installed; by chance an institution, a tariff table, rates and an election
// made first, and now and then one file damaged), each time driven by random user actions until
// the person ends it, until the actions of the run are spent. Every statement is played through the scenario runner, and the
// scenario of the current start is written as it goes, so that `borv_scenario` replays it.
//
// A failure the run can see (an exception out of the program) is returned with its scenario
// kept. A crash or a sanitizer report ends the process and an action over the time limit is ended
// by the watch; the scenario up to that statement stays on disk, and `onScenario` told where.
#include "testing/scenario/scenario_cli.h"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

namespace fuzz {

struct RunOptions {
    std::uint64_t seed = 1;
    long actions = 5000;
    std::filesystem::path scenarioFolder;           // where the scenarios are written
    std::chrono::milliseconds actionLimit{5000};
    // Told of each scenario file before its first statement is written.
    std::function<void(const std::filesystem::path&)> onScenario;
};

struct RunResult {
    bool failed = false;
    std::string problem;                 // what failed
    std::filesystem::path scenario;      // the kept scenario of a failure
    long actionsDone = 0;
    int starts = 0;                      // how many times the program was started
};

RunResult runSeed(const harness::ScenarioEnvironment& env, const RunOptions& options);

}  // namespace fuzz
