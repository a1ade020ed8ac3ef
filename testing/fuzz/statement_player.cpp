/*
 * Runs statement texts through one scenario runner bound to one session, so each play goes on from
 * the state the last one left. The constructor registers the built-in, data and environment
 * statements; play then sorts the runner's report, line by line, into the failures it returns and
 * the rest it keeps for notDone.
 */
#include "testing/fuzz/statement_player.h"

#include <sstream>

namespace fuzz {
namespace {

std::unique_ptr<harness::Session> freshSession(const harness::ScenarioEnvironment& env) {
    auto session = std::make_unique<harness::Session>(&env.forms);
    if (env.data.prepareSession) env.data.prepareSession(*session);
    return session;
}

}  // namespace

// session_ is declared before runner_, so it exists when the runner is given it.
StatementPlayer::StatementPlayer(const harness::ScenarioEnvironment& env)
    : session_(freshSession(env)), runner_(*session_, env.data) {
    harness::addBuiltInStatements(runner_);
    harness::addDataStatements(runner_);
    for (const auto& [keyword, handler] : env.statements) runner_.add(keyword, handler);
}

std::string StatementPlayer::play(const std::string& statements) {
    std::istringstream in(statements);
    std::ostringstream report;
    // The name given here is the prefix "played:" looked for below.
    runner_.run(in, "played", report);
    std::string failures;
    notDone_.clear();
    std::istringstream lines(report.str());
    for (std::string line; std::getline(lines, line);) {
        if (line.find("the program failed") != std::string::npos || line.find(harness::kSetUpFailed) != std::string::npos)
            failures += line + "\n";
        else if (line.starts_with("played:"))
            notDone_ += line + "\n";
    }
    return failures;
}

}  // namespace fuzz
