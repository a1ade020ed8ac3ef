#pragma once
// A clerk's action as the clerk meets it first: in a program started for it. A benchmark that times
// an action's rounds starts borv_bench again for one round of that action alone, on the data root
// it made, with the files as they stood before its own rounds, a few times over; the slowest of
// those first rounds is the row's first round. Nothing of the action was read, built or drawn
// before in that process: only the program's start.
//
// The same programs tell what the program still holds once idle: one started for the action idles
// a while after it, and beside it one started for nothing idles as long, a fresh program's idle.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace bench {

// In a process started for one first round, the data root the benchmark made; nothing otherwise.
const std::optional<std::filesystem::path>& firstRoundRoot();

// In such a process, the seconds to stay idle after the round before telling the memory held, or
// with `fresh`, the seconds to stay idle without doing the action at all; 0 when not asked.
int idleSecondsAfterRound();
bool idleFresh();

// Said by that process once its round is timed: the time, the process's CPU over the round, and the
// peak resident memory of the whole process (its start, the form and the action), in MB.
void tellFirstRound(double milliseconds, double cpuMilliseconds, double peakMegabytes);
// Said once it has been idle as long as it was asked: the memory resident, in MB.
void tellIdle(double residentMegabytes);

struct FirstRound {
    double milliseconds = 0;
    double cpuMilliseconds = 0;
    double peakMegabytes = 0;
};

// The first round of `benchmark` (its full name, as the goal table names it) in `times` programs
// started for it on `root`, `between` run after each, or nothing and why.
std::optional<std::vector<FirstRound>> firstRoundsInPrograms(const std::string& benchmark,
                                                             const std::filesystem::path& root, int times,
                                                             const std::function<void()>& between, std::string& why);

struct IdleMemory {
    double afterAction = 0;   // MB resident `seconds` after the action, in a program started for it
    double fresh = 0;         // MB resident `seconds` after a start, in a program that did nothing
};

// Both programs at once on `root` (idle, neither disturbs the other), `between` run after them.
std::optional<IdleMemory> idleMemoryInPrograms(const std::string& benchmark, const std::filesystem::path& root,
                                               int seconds, const std::function<void()>& between, std::string& why);

}  // namespace bench
