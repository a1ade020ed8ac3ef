#include "testing/fuzz/fuzz_run.h"

#include "core/form_reads.h"
#include "platform/ui/ui.h"
#include "testing/fuzz/action_picker.h"
#include "testing/fuzz/action_watch.h"
#include "testing/fuzz/file_damage.h"
#include "testing/fuzz/openings.h"
#include "testing/fuzz/random_source.h"
#include "testing/fuzz/refusal_watch.h"
#include "testing/fuzz/save_signs.h"
#include "testing/fuzz/scenario_journal.h"
#include "testing/fuzz/set_up.h"
#include "testing/fuzz/statement_player.h"
#include "testing/fuzz/uncounted_change_watch.h"
#include "testing/fuzz/zero_record_watch.h"

#include <algorithm>
#include <numeric>
#include <sstream>
#include <vector>

namespace fuzz {
namespace {

void appendLines(std::string_view script, std::vector<std::string>& statements) {
    std::istringstream in{std::string(script)};
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) statements.push_back(line);
}

// What is made before one start, and what the run then searches for and types.
struct StartPlan {
    std::vector<std::string> setUp = {"copy-data"};
    const LibraryScenario* scenario = nullptr;
    std::vector<Election> elections;
    std::vector<std::string> words;
};

// The set-up made of the embedded pieces, each by chance; an election needs the other three.
void addEmbeddedSetUp(StartPlan& plan, RandomSource& random) {
    const bool institution = random.percent(70);
    const bool tariffs = random.percent(50);
    const bool rates = random.percent(50);
    const bool election = institution && tariffs && rates && random.percent(60);
    std::string script;
    if (institution) script += set_up::kInstitution;
    if (tariffs) script += set_up::kTariffs;
    if (rates) script += set_up::kRates;
    if (election) script += set_up::kElection;
    appendLines(script, plan.setUp);
    std::istringstream in(script);
    const LibraryScenario read = readScenario(in, "set-up");
    plan.elections = read.elections;
    plan.words = read.words;
    if (election) {
        plan.elections.push_back({"Comunali", "05-06-24"});
        appendLines("Comunali\n05-06-24\n5/6/24\n", plan.words);
    }
}

// The program's scenarios are taken in an order drawn for the seed, so that a run goes through
// all of them before it takes one again.
class ScenarioDeck {
public:
    ScenarioDeck(const std::vector<LibraryScenario>* library, RandomSource& random) : library_(library) {
        if (!library_) return;
        order_.resize(library_->size());
        std::iota(order_.begin(), order_.end(), std::size_t{0});
        for (std::size_t i = order_.size(); i > 1; --i) std::swap(order_[i - 1], order_[random.below(i)]);
    }
    const LibraryScenario* next() {
        if (order_.empty()) return nullptr;
        const LibraryScenario* scenario = &(*library_)[order_[at_]];
        at_ = (at_ + 1) % order_.size();
        return scenario;
    }

private:
    const std::vector<LibraryScenario>* library_;
    std::vector<std::size_t> order_;
    std::size_t at_ = 0;
};

// The scenarios whose walks reach a save, taken save by save in turn: the directed openings that
// bring each save the run must see within its bounded actions.
class SaveWalks {
public:
    explicit SaveWalks(const std::vector<LibraryScenario>* library) {
        if (!library) return;
        const auto& signs = saveSigns();
        walks_.resize(signs.size());
        for (const auto& scenario : *library)
            for (std::size_t sign : signsOfWalk(scenario))
                if (signs[sign].required) walks_[sign].push_back(&scenario);
        walks_.erase(std::remove_if(walks_.begin(), walks_.end(), [](const auto& w) { return w.empty(); }), walks_.end());
    }
    const LibraryScenario* next() {
        if (walks_.empty()) return nullptr;
        const auto& candidates = walks_[sign_ % walks_.size()];
        const LibraryScenario* scenario = candidates[(sign_ / walks_.size()) % candidates.size()];
        ++sign_;
        return scenario;
    }

private:
    std::vector<std::vector<const LibraryScenario*>> walks_;
    std::size_t sign_ = 0;
};

StartPlan planStart(ScenarioDeck& deck, RandomSource& random) {
    StartPlan plan;
    if (random.percent(85)) plan.scenario = deck.next();
    if (!plan.scenario) {
        addEmbeddedSetUp(plan, random);
        return plan;
    }
    // Most scenarios start where the institution is known, some where it is asked for.
    if (random.percent(80)) appendLines(set_up::kInstitution, plan.setUp);
    plan.setUp.insert(plan.setUp.end(), plan.scenario->setUp.begin(), plan.scenario->setUp.end());
    plan.elections = plan.scenario->elections;
    plan.words = plan.scenario->words;
    return plan;
}

// A scenario's set-up as it stands, for its whole walk to reach its save.
StartPlan planSaveWalk(const LibraryScenario& scenario) {
    StartPlan plan;
    plan.scenario = &scenario;
    plan.setUp.insert(plan.setUp.end(), scenario.setUp.begin(), scenario.setUp.end());
    plan.elections = scenario.elections;
    plan.words = scenario.words;
    return plan;
}

// A form opened from its menu with one of the set-up's elections searched.
std::vector<std::string> formOpening(const StartPlan& plan, RandomSource& random) {
    const Opening& opening = random.oneOf(formOpenings());
    static const Election kNone{"Comunali", "05-06-24"};
    const Election& election = plan.elections.empty() ? kNone : random.oneOf(plan.elections);
    return openingStatements(opening, election, plan.words, random);
}

// The scenario's own walk, cut where chance says: half the time whole, to its saves.
std::vector<std::string> scenarioWalk(const LibraryScenario& scenario, RandomSource& random) {
    const auto& walk = scenario.walk;
    const std::size_t length = random.percent(50) ? walk.size() : 1 + random.below(walk.size());
    return {walk.begin(), walk.begin() + static_cast<std::ptrdiff_t>(length)};
}

bool onlyMainWindowShown(const ui::Application& app) {
    int shown = 0;
    for (const ui::Form* f : app.loadedForms())
        if (f->visible()) ++shown;
    const ui::Form* active = app.activeForm();
    return shown == 1 && active && app.registry() && active->className() == app.registry()->mainForm();
}

constexpr int kSetUpSlack = 12;

// A statement that writes the data root from outside the program.
bool isSetUpStatement(const std::string& statement) { return writesFromOutside(statement.substr(0, statement.find(' '))); }

// Plays statements against one start of the program, each written to the scenario first,
// watched while it runs, and looked at for what it reached.
class Player {
public:
    Player(const harness::ScenarioEnvironment& env, ScenarioJournal& journal, ActionWatch& watch, Reach& reach)
        : journal_(journal), watch_(watch), player_(env), reach_(reach, player_.session()) {}

    harness::Session& session() { return player_.session(); }

    // The program's own failure, "" when there was none.
    std::string play(const std::string& statement, bool userAction = true, bool walking = false) {
        journal_.write(statement);
        if (statement.empty() || statement[0] == '#') return {};
        reach_.before(statement);
        watch_.begin(statement, journal_.file(), userAction ? 1 : kSetUpSlack);
        refusals_.before(player_.session());
        const std::uint64_t changes = core::fileChangeCount(player_.session().dataRoot());
        std::string failure = player_.play(statement);
        watch_.end();
        if (failure.empty()) failure = judge(statement, changes);
        reach_.after(statement, walking);
        if (!failure.empty() && failure.back() == '\n') failure.pop_back();
        return failure;
    }

private:
    // What the program did wrong in the statement just played, as the watches see it.
    std::string judge(const std::string& statement, std::uint64_t changesBefore) {
        harness::Session& session = player_.session();
        // The start, and a set-up statement of a scenario's walk (a file written from outside the
        // program), are where the watches of the files begin again.
        if (statement == "start" || (counted_.started() && isSetUpStatement(statement))) {
            if (statement != "start") refusals_.changedByHand();
            zeros_.restart(session.dataRoot());
            counted_.restart(session.dataRoot());
            return {};
        }
        const bool changedDisk = core::fileChangeCount(session.dataRoot()) != changesBefore;
        std::string failure = refusals_.after(session, statement, changedDisk);
        if (failure.empty() && counted_.started()) failure = counted_.after();
        if (failure.empty() && changedDisk) failure = zeros_.after();
        return failure;
    }

    ScenarioJournal& journal_;
    ActionWatch& watch_;
    StatementPlayer player_;
    ReachWatch reach_;
    RefusalWatch refusals_;
    ZeroRecordWatch zeros_;
    UncountedChangeWatch counted_;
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
    ScenarioDeck deck(options.library, random);
    SaveWalks saveWalks(options.library);
    RunResult result;
    while (result.actionsDone < options.actions) {
        ++result.starts;
        const auto file = options.scenarioFolder /
                          ("fuzz-seed-" + std::to_string(options.seed) + "-start-" + std::to_string(result.starts) + ".scn");
        if (options.onScenario) options.onScenario(file);
        const LibraryScenario* saveWalk = random.percent(35) ? saveWalks.next() : nullptr;
        const StartPlan plan = saveWalk ? planSaveWalk(*saveWalk) : planStart(deck, random);
        ScenarioJournal journal(file, "Random user actions of borv_fuzz, seed " + std::to_string(options.seed) +
                                          ", start " + std::to_string(result.starts) +
                                          (plan.scenario ? ", set up as " + plan.scenario->name : std::string()) +
                                          ".\nReplay: borv_scenario " + file.filename().string());
        Player player(env, journal, watch, result.reach);
        std::string problem;
        for (const auto& statement : plan.setUp)
            if (problem.empty()) problem = player.play(statement, false);
        if (problem.empty() && !saveWalk && random.percent(25))
            problem = player.play(damageOneFile(player.session().dataRoot(), random), false);
        if (problem.empty()) problem = player.play("start");

        long actionsThisStart = 0;
        const auto playScripted = [&](const std::vector<std::string>& statements) {
            for (const auto& statement : statements) {
                if (!problem.empty() || result.actionsDone >= options.actions) return;
                problem = player.play(statement, true, true);
                ++result.actionsDone;
                ++actionsThisStart;
            }
        };
        if (saveWalk)
            playScripted(saveWalk->walk);
        else if (plan.scenario && !plan.scenario->walk.empty() && random.percent(60))
            playScripted(scenarioWalk(*plan.scenario, random));
        else
            playScripted(formOpening(plan, random));
        // The person works a while, then the program is started afresh on another set-up (if
        // they have not ended it before).
        const long lastAction = result.actionsDone + 20 + static_cast<long>(random.below(150));
        while (problem.empty() && result.actionsDone < std::min(options.actions, lastAction)) {
            // A form opened now and then beside those shown, on the same elections: what one window
            // loaded meets what another saves or deletes.
            if (onlyMainWindowShown(player.session().app) ? random.percent(20) : random.percent(2)) {
                playScripted(formOpening(plan, random));
                continue;
            }
            queueAnswers(player, random, problem);
            if (!problem.empty()) break;
            const std::string action = pickAction(player.session().app, random, plan.words);
            if (action.empty()) break;   // no form is shown: the person ended the program
            problem = player.play(action);
            ++result.actionsDone;
            ++actionsThisStart;
        }
        if (options.onReach) options.onReach(result.reach);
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
