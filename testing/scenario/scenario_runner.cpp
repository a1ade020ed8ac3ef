/*
 * Reads a scenario line by line, splits each statement into tokens, finds the handler registered
 * for its keyword and calls it. Handlers report through their Step, which passes the outcome on to
 * the runner's totals and report stream. Problems raised by the session's message boxes arrive
 * through a callback and are charged to the statement being played. Answers still queued when the
 * input ends count as failures.
 */
#include "testing/scenario/scenario_runner.h"

#include <exception>
#include <istream>
#include <ostream>

namespace harness {

namespace {

std::string trimmed(const std::string& s) {
    // Trimming \r as well lets files with CRLF line ends play like the others.
    const auto first = s.find_first_not_of(" \t\r");
    if (first == std::string::npos) return {};
    return s.substr(first, s.find_last_not_of(" \t\r") - first + 1);
}

}  // namespace

void Step::fail(const std::string& what) { runner.failed(*this, what); }

void Step::pass() { runner.passed(); }

bool Step::expectArgs(std::size_t n, const char* usage) { return expectArgsBetween(n, n, usage); }

bool Step::expectArgsBetween(std::size_t lo, std::size_t hi, const char* usage) {
    if (args.size() >= lo && args.size() <= hi) return true;
    fail(std::string("usage: ") + usage);
    return false;
}

ScenarioRunner::ScenarioRunner(Session& session, const DataHooks& data) : session_(session), data_(data) {
    // A box can raise a problem deep inside a handler, with no Step at hand, so one is built from
    // the current line and source.
    session_.messageBoxes.onProblem = [this](const std::string& problem) {
        Step step{*this, session_, currentLine_, currentSource_, {}};
        step.fail(problem);
    };
}

void ScenarioRunner::add(const std::string& keyword, StatementHandler handler) {
    handlers_[keyword] = std::move(handler);
}

const StatementHandler* ScenarioRunner::handlerFor(const std::vector<Token>& tokens, std::size_t& used) const {
    // Two words are tried first, so "expect table" wins over a plain "expect". A quoted second
    // token is an argument and never part of the keyword.
    if (tokens.size() >= 2 && !tokens[1].quoted) {
        const auto two = handlers_.find(tokens[0].text + " " + tokens[1].text);
        if (two != handlers_.end()) {
            used = 2;
            return &two->second;
        }
    }
    const auto one = handlers_.find(tokens[0].text);
    if (one == handlers_.end()) return nullptr;
    used = 1;
    return &one->second;
}

void ScenarioRunner::failed(const Step& step, const std::string& what) {
    ++totals_.failed;
    // report_ is null outside run, where a failure is counted but not printed.
    if (report_) *report_ << name_ << ":" << step.line << ": " << step.source << ": " << what << "\n";
}

void ScenarioRunner::play(int line, const std::string& source) {
    currentLine_ = line;
    currentSource_ = source;
    Step step{*this, session_, line, source, {}};
    std::string error;
    auto tokens = splitStatement(source, error);
    if (!tokens) {
        step.fail(error);
        return;
    }
    if (tokens->empty()) return;
    if ((*tokens)[0].quoted) {
        step.fail("a statement starts with a keyword");
        return;
    }
    std::size_t used = 0;
    const StatementHandler* handler = handlerFor(*tokens, used);
    if (!handler) {
        step.fail("unknown statement \"" + (*tokens)[0].text + "\"");
        return;
    }
    // With the handler "expect table", used is 2 and "expect table T rows 2" leaves the arguments
    // T, rows and 2.
    step.args.assign(tokens->begin() + static_cast<long>(used), tokens->end());
    // An exception fails this statement alone and the run goes on. The catch-all covers thrown
    // values that do not derive from std::exception.
    try {
        ui::HandlerScope scope(session_.app);
        (*handler)(step);
    } catch (const std::exception& e) {
        step.fail(std::string("the program failed: ") + e.what());
    } catch (...) {
        step.fail("the program failed");
    }
}

ScenarioTotals ScenarioRunner::run(std::istream& in, const std::string& name, std::ostream& report) {
    name_ = name;
    report_ = &report;
    totals_ = {};
    std::string text;
    int line = 0;
    while (std::getline(in, text)) {
        // Blank and comment lines are counted too, so the reported numbers match the file.
        ++line;
        const std::string source = trimmed(text);
        if (source.empty() || source[0] == '#') continue;
        play(line, source);
        if (afterEach_) afterEach_(line, source);
    }
    // Unused answers belong to no single statement, so they are reported at the last line read.
    Step end{*this, session_, line, "end of scenario", {}};
    for (ui::MsgAnswer unused : session_.messageBoxes.unusedAnswers())
        end.fail("answer " + answerName(unused) + " was queued but no box took it");
    report_ = nullptr;
    return totals_;
}

}  // namespace harness
