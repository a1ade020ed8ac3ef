// borv_fuzz: random user actions on the whole program, seed after seed, each seed in a process of
// its own so that a crash or a sanitizer report of one is told with its seed and its scenario.
//
//   borv_fuzz [--seed FIRST] [--seeds COUNT] [--actions PER_SEED] [--out FOLDER] [--limit-ms MS]
//             [--scenarios ROOT] [--require-saves yes|no]
//
// The set-ups and walks come from the scenarios below ROOT (by default the source tree this was
// built from). At the end the forms reached, the save signs seen and the saves refused over
// another window's change, over all seeds, are told.
// Exit status 0 when every seed ran clean and, with --require-saves yes, every required save sign
// was seen; 1 otherwise, with each failing seed's scenario left in FOLDER for `borv_scenario`.
#include "program/program_forms.h"
#include "testing/fuzz/fuzz_run.h"
#include "testing/fuzz/save_signs.h"
#include "testing/scenario/report_data_hooks.h"

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

struct Options {
    std::uint64_t firstSeed = 1;
    std::uint64_t seeds = 1;
    long actions = 5000;
    std::filesystem::path folder = "fuzz-failures";
    long limitMs = 5000;
    std::filesystem::path scenarioRoot = BORV_SCENARIO_ROOT;
    bool requireSaves = false;
};

bool parse(int argc, char** argv, Options& options) {
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string name = argv[i];
        const char* value = argv[i + 1];
        if (name == "--seed") options.firstSeed = std::strtoull(value, nullptr, 10);
        else if (name == "--seeds") options.seeds = std::strtoull(value, nullptr, 10);
        else if (name == "--actions") options.actions = std::strtol(value, nullptr, 10);
        else if (name == "--out") options.folder = value;
        else if (name == "--limit-ms") options.limitMs = std::strtol(value, nullptr, 10);
        else if (name == "--scenarios") options.scenarioRoot = value;
        else if (name == "--require-saves" && (std::strcmp(value, "yes") == 0 || std::strcmp(value, "no") == 0))
            options.requireSaves = std::strcmp(value, "yes") == 0;
        else return false;
    }
    return argc % 2 == 1 && options.seeds > 0 && options.actions > 0 && options.limitMs > 0;
}

// Where the child process says which scenario it is writing, for the parent to tell after a crash,
// and what it has reached so far.
struct SharedNote {
    char scenario[4096];
    char reach[16384];
};

void copyInto(char* to, std::size_t size, const std::string& text) {
    std::strncpy(to, text.c_str(), size - 1);
    to[size - 1] = '\0';
}

void tellLastStatements(const std::filesystem::path& scenario) {
    std::ifstream in(scenario);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line.size() > 160 ? line.substr(0, 160) + "..." : line);
    const std::size_t from = lines.size() > 8 ? lines.size() - 8 : 0;
    std::cout << "  its last statements:\n";
    for (std::size_t i = from; i < lines.size(); ++i) std::cout << "    " << lines[i] << "\n";
}

int runChild(const harness::ScenarioEnvironment& env, const Options& options,
             const std::vector<fuzz::LibraryScenario>& library, std::uint64_t seed, SharedNote* note) {
    fuzz::RunOptions run;
    run.library = &library;
    run.seed = seed;
    run.actions = options.actions;
    run.scenarioFolder = std::filesystem::absolute(options.folder);
    run.actionLimit = std::chrono::milliseconds(options.limitMs);
    run.onScenario = [note](const std::filesystem::path& file) {
        copyInto(note->scenario, sizeof note->scenario, file.string());
    };
    run.onReach = [note](const fuzz::Reach& reach) { copyInto(note->reach, sizeof note->reach, reach.serialize()); };
    const fuzz::RunResult result = fuzz::runSeed(env, run);
    if (result.failed) {
        std::cout << "seed " << seed << ": " << result.problem << "\n";
        return 1;
    }
    std::cout << "seed " << seed << ": " << result.actionsDone << " actions over " << result.starts
              << " starts of the program, no failure" << std::endl;
    return 0;
}

// The forms reached, the save signs and the refusals seen; false when a required sign was never seen.
bool tellReach(const fuzz::Reach& reach) {
    std::cout << "forms reached:";
    for (const auto& form : reach.forms) std::cout << " " << form;
    std::cout << "\nsaves seen (during scripted openings + during random actions):\n";
    bool complete = true;
    const auto& signs = fuzz::saveSigns();
    for (std::size_t s = 0; s < signs.size(); ++s) {
        const auto found = reach.signs.find(s);
        const fuzz::SignCount seen = found == reach.signs.end() ? fuzz::SignCount{} : found->second;
        const bool missing = seen.walked + seen.random == 0;
        if (missing && signs[s].required) complete = false;
        std::cout << "  " << signs[s].form << ": " << signs[s].what << "  " << seen.walked << " + " << seen.random
                  << (missing ? (signs[s].required ? "   NEVER SEEN" : "   never seen (not required)") : "") << "\n";
    }
    std::cout << "saves refused over another window's change: " << reach.refusals.walked << " + "
              << reach.refusals.random << "\n";
    return complete;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!parse(argc, argv, options)) {
        std::cerr << "usage: borv_fuzz [--seed FIRST] [--seeds COUNT] [--actions PER_SEED] [--out FOLDER] [--limit-ms MS]\n"
                     "                 [--scenarios ROOT] [--require-saves yes|no]\n";
        return 2;
    }
    harness::ScenarioEnvironment env;
    program::registerProgramForms(env.forms);
    env.data = harness::reportDataHooks();
    const auto library = fuzz::readScenarioLibrary(options.scenarioRoot);
    std::cout << library.size() << " scenarios read for set-ups from " << options.scenarioRoot.string() << std::endl;

    auto* note = static_cast<SharedNote*>(
        ::mmap(nullptr, sizeof(SharedNote), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0));
    if (note == MAP_FAILED) return 2;

    int failures = 0;
    fuzz::Reach reach;
    for (std::uint64_t seed = options.firstSeed; seed < options.firstSeed + options.seeds; ++seed) {
        note->scenario[0] = '\0';
        note->reach[0] = '\0';
        std::cout.flush();
        const pid_t child = ::fork();
        if (child < 0) return 2;
        if (child == 0) {
            const int status = runChild(env, options, library, seed, note);
            std::cout.flush();
            std::exit(status);   // exit, not _exit: the leak checker runs in the child
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        reach.add(fuzz::Reach::parse(note->reach));
        if (WIFEXITED(status) && WEXITSTATUS(status) == 0) continue;
        ++failures;
        std::cout << "seed " << seed << " FAILED ("
                  << (WIFSIGNALED(status) ? "signal " + std::to_string(WTERMSIG(status))
                                          : "exit status " + std::to_string(WEXITSTATUS(status)))
                  << ")\n";
        if (note->scenario[0]) {
            std::cout << "  replay: borv_scenario " << note->scenario << "\n";
            tellLastStatements(note->scenario);
        }
    }
    ::munmap(note, sizeof(SharedNote));
    const bool complete = tellReach(reach);
    std::cout << failures << " of " << options.seeds << " seeds failed" << std::endl;
    if (options.requireSaves && !complete) std::cout << "a save the run must reach was never seen" << std::endl;
    return failures == 0 && (complete || !options.requireSaves) ? 0 : 1;
}
