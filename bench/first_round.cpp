/*
 * Starts the bench program again through the shell and reads back the figures it prints. The
 * request travels in environment variables set on the command line; the started process reads them
 * through firstRoundRoot, idleSecondsAfterRound and idleFresh, and answers with labelled lines on
 * stdout from tellFirstRound and tellIdle. readAll picks those lines out and collects the exit
 * status, and the two functions that start programs turn a lacking main figure or a non-zero
 * status into nothing plus a reason.
 */
#include "bench/first_round.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace bench {
namespace {

constexpr const char* kRootVariable = "BORV_BENCH_FIRST_ROUND_ROOT";
constexpr const char* kIdleAfterVariable = "BORV_BENCH_IDLE_AFTER_SECONDS";
constexpr const char* kIdleFreshVariable = "BORV_BENCH_IDLE_FRESH";
// Writer and reader share these labels, which are matched at the start of a line, so none may be a
// prefix of another.
constexpr const char* kTold = "borv-first-round-ms ";
constexpr const char* kToldCpu = "borv-first-round-cpu-ms ";
constexpr const char* kToldPeak = "borv-first-round-peak-MB ";
constexpr const char* kToldIdle = "borv-idle-resident-MB ";

// Makes one shell word of the text: within single quotes the shell expands nothing, and a quote
// inside closes the word, adds an escaped quote and opens it again, so a'b becomes 'a'\''b'.
std::string quoted(const std::string& text) {
    std::string out = "'";
    for (const char c : text) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

// The command that starts borv_bench again for `benchmark` alone on `root`, with `settings` (NAME=value ...).
std::string commandFor(const std::string& benchmark, const std::filesystem::path& root, const std::string& settings) {
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe");
    // `settings` is joined as it stands, so it must be empty or end in a space. The anchors ^ and
    // $ keep the filter from also running benchmarks whose names merely contain this one.
    return settings + std::string(kRootVariable) + "=" + quoted(root.string()) + " " + quoted(program.string()) + " " +
           quoted("--benchmark_filter=^" + benchmark + "$") + " 2>/dev/null";
}

// The figure after `label` in `line`, if the line tells it.
void readTold(const char* line, const char* label, std::optional<double>& into) {
    // Without the label `into` keeps what it had, so one line can be offered to each label in
    // turn.
    if (std::strncmp(line, label, std::strlen(label)) == 0) into = std::atof(line + std::strlen(label));
}

struct Told {
    std::optional<double> milliseconds, cpu, peak, idle;
    std::string failure;   // the benchmark's own report of what went wrong, if any
    int status = -1;
};

// Takes over `output`: reads it to its end, then closes it, which waits for the program and yields
// its status.
Told readAll(std::FILE* output) {
    Told told;
    char line[4096];
    while (std::fgets(line, sizeof line, output)) {
        readTold(line, kTold, told.milliseconds);
        readTold(line, kToldCpu, told.cpu);
        readTold(line, kToldPeak, told.peak);
        readTold(line, kToldIdle, told.idle);
        if (std::strstr(line, "ERROR OCCURRED")) told.failure = line;
    }
    told.status = ::pclose(output);
    return told;
}

std::string failureText(const std::string& what, const Told& told) {
    std::string why = what + (told.failure.empty() ? "" : ": " + told.failure);
    while (!why.empty() && (why.back() == '\n' || why.back() == ' ')) why.pop_back();
    return why;
}

}  // namespace

const std::optional<std::filesystem::path>& firstRoundRoot() {
    // The environment is read once, at the first call; later changes to the variable are not seen.
    static const std::optional<std::filesystem::path> root = []() -> std::optional<std::filesystem::path> {
        const char* given = std::getenv(kRootVariable);
        if (!given || !*given) return std::nullopt;
        return std::filesystem::path(given);
    }();
    return root;
}

int idleSecondsAfterRound() {
    const char* given = std::getenv(kIdleAfterVariable);
    return given ? std::atoi(given) : 0;
}

bool idleFresh() {
    const char* given = std::getenv(kIdleFreshVariable);
    return given && *given == '1';
}

void tellFirstRound(double milliseconds, double cpuMilliseconds, double peakMegabytes) {
    std::printf("%s%.3f\n%s%.3f\n%s%.3f\n", kTold, milliseconds, kToldCpu, cpuMilliseconds, kToldPeak, peakMegabytes);
    // Into a pipe stdout is fully buffered, so the flush is what hands the lines over at once.
    std::fflush(stdout);
}

void tellIdle(double residentMegabytes) {
    std::printf("%s%.3f\n", kToldIdle, residentMegabytes);
    std::fflush(stdout);
}

std::optional<std::vector<FirstRound>> firstRoundsInPrograms(const std::string& benchmark,
                                                             const std::filesystem::path& root, int times,
                                                             const std::function<void()>& between, std::string& why) {
    const std::string command = commandFor(benchmark, root, "");
    std::vector<FirstRound> rounds;
    for (int i = 0; i < times; ++i) {
        std::FILE* output = ::popen(command.c_str(), "r");
        if (!output) {
            why = "borv_bench could not be started again";
            return std::nullopt;
        }
        const Told told = readAll(output);
        // Runs before the result is looked at, so also after a program that failed.
        between();
        // One failed program discards the rounds already gathered. The time is required, while a
        // lacking CPU or peak figure becomes 0.
        if (!told.milliseconds || told.status != 0) {
            why = failureText("no first round from a program started for it", told);
            return std::nullopt;
        }
        rounds.push_back({*told.milliseconds, told.cpu.value_or(0), told.peak.value_or(0)});
    }
    return rounds;
}

std::optional<IdleMemory> idleMemoryInPrograms(const std::string& benchmark, const std::filesystem::path& root,
                                               int seconds, const std::function<void()>& between, std::string& why) {
    const std::string wait = std::to_string(seconds);
    // Both programs are started before either is read, so their idle times overlap and the wait is
    // about `seconds`, not twice that.
    std::FILE* afterAction = ::popen(commandFor(benchmark, root, std::string(kIdleAfterVariable) + "=" + wait + " ").c_str(), "r");
    std::FILE* fresh = ::popen(commandFor(benchmark, root, std::string(kIdleAfterVariable) + "=" + wait + " " +
                                                               kIdleFreshVariable + "=1 ")
                                   .c_str(),
                               "r");
    if (!afterAction || !fresh) {
        // The one that did start must still be closed, which waits for it to end; `between` is not
        // run on this path.
        if (afterAction) ::pclose(afterAction);
        if (fresh) ::pclose(fresh);
        why = "borv_bench could not be started again";
        return std::nullopt;
    }
    const Told toldAfter = readAll(afterAction);
    const Told toldFresh = readAll(fresh);
    between();
    // Both pipes are read and closed by now, so neither early return leaves a program behind.
    if (!toldAfter.idle || toldAfter.status != 0) {
        why = failureText("no idle memory from a program started for the action", toldAfter);
        return std::nullopt;
    }
    if (!toldFresh.idle || toldFresh.status != 0) {
        why = failureText("no idle memory from a fresh program", toldFresh);
        return std::nullopt;
    }
    return IdleMemory{*toldAfter.idle, *toldFresh.idle};
}

}  // namespace bench
