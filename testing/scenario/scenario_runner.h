#pragma once
// Plays a scenario (a .scn file: one statement a line) against a session and reports one line
// per failed statement. Statements are handlers registered by keyword, so that other files add
// their own: "file", "click", or two words for the forms of expect ("expect table").
#include "testing/scenario/data_hooks.h"
#include "testing/scenario/statement_lexer.h"
#include "testing/session.h"

#include <functional>
#include <iosfwd>
#include <map>
#include <string>
#include <vector>

namespace harness {

class ScenarioRunner;
struct Step;

using StatementHandler = std::function<void(Step&)>;

// Begins the failure of a set-up statement whose own write failed: never the program's doing, and
// a failure wherever statements are played.
inline constexpr const char* kSetUpFailed = "the set-up failed";

// One statement being played.
struct Step {
    ScenarioRunner& runner;
    Session& session;
    int line;
    std::string source;         // the statement as written
    std::vector<Token> args;    // what follows the keyword(s)

    // The statement failed: one line in the report.
    void fail(const std::string& what);
    // An expectation held.
    void pass();
    // Fails with a usage line when the statement has not `n` arguments.
    bool expectArgs(std::size_t n, const char* usage);
    bool expectArgsBetween(std::size_t lo, std::size_t hi, const char* usage);
};

struct ScenarioTotals {
    int passed = 0;
    int failed = 0;
};

class ScenarioRunner {
public:
    ScenarioRunner(Session& session, const DataHooks& data);

    // Adds or replaces the handler of a keyword ("expect X" for a form of expect).
    void add(const std::string& keyword, StatementHandler handler);
    const DataHooks& data() const { return data_; }

    // Runs after each statement has been played, whatever its outcome: a test that looks at what
    // every step of a scenario leaves on the screen.
    void afterEachStatement(std::function<void(int line, const std::string& source)> watch) {
        afterEach_ = std::move(watch);
    }

    // `name` prefixes each failure line ("demo.scn:12: ...").
    ScenarioTotals run(std::istream& in, const std::string& name, std::ostream& report);

    // --- used by Step ---
    void failed(const Step& step, const std::string& what);
    void passed() { ++totals_.passed; }

private:
    void play(int line, const std::string& source);
    const StatementHandler* handlerFor(const std::vector<Token>& tokens, std::size_t& used) const;

    Session& session_;
    const DataHooks& data_;
    std::map<std::string, StatementHandler> handlers_;
    std::function<void(int, const std::string&)> afterEach_;
    std::string name_;
    std::ostream* report_ = nullptr;
    ScenarioTotals totals_;
    int currentLine_ = 0;
    std::string currentSource_;
};

// The built-in statements (files, actions, expectations on forms, messages and printing).
void addBuiltInStatements(ScenarioRunner& runner);
// copy-data, "table ... add", "expect table", "expect report", through the runner's data hooks.
void addDataStatements(ScenarioRunner& runner);

}  // namespace harness
