/*
 * Plays each scenario file named on the command line in a session of its own and adds up the
 * results. The data hooks prepare the session before its first statement, and the environment's
 * statements are registered last, so one with a built-in keyword replaces the built-in.
 */
#include "testing/scenario/scenario_cli.h"

#include <fstream>
#include <iostream>

namespace harness {

ScenarioTotals runScenarioFile(const ScenarioEnvironment& env, const std::filesystem::path& file, std::ostream& report) {
    std::ifstream in(file);
    if (!in) {
        report << file.filename().string() << ": cannot read " << file.string() << "\n";
        return {0, 1};
    }
    Session session(&env.forms);
    if (env.data.prepareSession) env.data.prepareSession(session);
    ScenarioRunner runner(session, env.data);
    addBuiltInStatements(runner);
    addDataStatements(runner);
    for (const auto& [keyword, handler] : env.statements) runner.add(keyword, handler);
    return runner.run(in, file.filename().string(), report);
}

int runScenarioMain(int argc, char** argv, const ScenarioEnvironment& env) {
    if (argc < 2) {
        std::cerr << "usage: " << (argc > 0 ? argv[0] : "borv_scenario") << " FILE.scn...\n";
        // Status 2 keeps wrong usage apart from failed scenarios, which give 1.
        return 2;
    }
    ScenarioTotals all;
    // An unreadable file adds its failure and the loop goes on to the next.
    for (int i = 1; i < argc; ++i) {
        const ScenarioTotals t = runScenarioFile(env, argv[i], std::cout);
        all.passed += t.passed;
        all.failed += t.failed;
    }
    std::cout << all.passed << " passed, " << all.failed << " failed" << std::endl;
    return all.failed == 0 ? 0 : 1;
}

}  // namespace harness
