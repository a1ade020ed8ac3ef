#include "testing/fuzz/fuzz_run.h"

#include "testing/fuzz/action_picker.h"
#include "testing/fuzz/action_watch.h"
#include "testing/fuzz/file_damage.h"
#include "testing/fuzz/random_source.h"
#include "testing/fuzz/scenario_journal.h"
#include "testing/fuzz/set_up.h"
#include "testing/fuzz/statement_player.h"

#include <sstream>
#include <vector>

namespace fuzz {
namespace {

// The set-up scenarios, each made by chance before the start (and the damage to one file); an
// election needs the others.
std::vector<std::string> setUpStatements(RandomSource& random) {
    const bool institution = random.percent(70);
    const bool tariffs = random.percent(50);
    const bool rates = random.percent(50);
    const bool election = institution && tariffs && rates && random.percent(60);
    std::vector<std::string> statements = {"copy-data"};
    auto include = [&](std::string_view script) {
        std::istringstream in{std::string(script)};
        for (std::string line; std::getline(in, line);)
            if (!line.empty()) statements.push_back(line);
    };
    if (institution) include(set_up::kInstitution);
    if (tariffs) include(set_up::kTariffs);
    if (rates) include(set_up::kRates);
    if (election) include(set_up::kElection);
    return statements;
}

constexpr int kSetUpSlack = 12;

// Plays statements against one start of the program, each written to the scenario first and
// watched while it runs.
class Player {
public:
    Player(const harness::ScenarioEnvironment& env, ScenarioJournal& journal, ActionWatch& watch)
        : journal_(journal), watch_(watch), player_(env) {}

    harness::Session& session() { return player_.session(); }

    // The program's own failure, "" when there was none.
    std::string play(const std::string& statement, bool userAction = true) {
        journal_.write(statement);
        if (statement.empty() || statement[0] == '#') return {};
        watch_.begin(statement, journal_.file(), userAction ? 1 : kSetUpSlack);
        std::string failure = player_.play(statement);
        watch_.end();
        if (!failure.empty() && failure.back() == '\n') failure.pop_back();
        return failure;
    }

private:
    ScenarioJournal& journal_;
    ActionWatch& watch_;
    StatementPlayer player_;
};

// Keeps a few answers queued for the Yes/No boxes the next actions bring up, chosen by chance.
void queueAnswers(Player& player, RandomSource& random, std::string& problem) {
    while (problem.empty() && player.session().messageBoxes.unusedAnswers().size() < 3)
        problem = player.play(random.percent(50) ? "answer yes" : "answer no");
}

}  // namespace

RunResult runSeed(const harness::ScenarioEnvironment& env, const RunOptions& options) {
    RandomSource random(options.seed);
    ActionWatch watch(options.actionLimit);
    RunResult result;
    while (result.actionsDone < options.actions) {
        ++result.starts;
        const auto file = options.scenarioFolder /
                          ("fuzz-seed-" + std::to_string(options.seed) + "-start-" + std::to_string(result.starts) + ".scn");
        if (options.onScenario) options.onScenario(file);
        ScenarioJournal journal(file, "Random user actions of borv_fuzz, seed " + std::to_string(options.seed) +
                                          ", start " + std::to_string(result.starts) +
                                          ".\nReplay: borv_scenario " + file.filename().string());
        Player player(env, journal, watch);
        std::string problem;
        for (const auto& statement : setUpStatements(random))
            if (problem.empty()) problem = player.play(statement, false);
        if (problem.empty() && random.percent(40))
            problem = player.play(damageOneFile(player.session().dataRoot(), random), false);
        if (problem.empty()) problem = player.play("start");
        long actionsThisStart = 0;
        while (problem.empty() && result.actionsDone < options.actions) {
            queueAnswers(player, random, problem);
            if (!problem.empty()) break;
            const std::string action = pickAction(player.session().app, random);
            if (action.empty()) break;   // no form is shown: the person ended the program
            problem = player.play(action);
            ++result.actionsDone;
            ++actionsThisStart;
        }
        if (problem.empty() && actionsThisStart == 0) problem = "the program shows no form after its start";
        if (!problem.empty()) {
            journal.note(problem);
            journal.keep();
            result.failed = true;
            result.problem = problem;
            result.scenario = file;
            return result;
        }
    }
    return result;
}

}  // namespace fuzz
