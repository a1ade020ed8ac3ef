#pragma once
// The goals of the benchmarks: after the run every goal is printed as one row of a table, its
// measure beside its limit and their ratio (at most 1 meets the goal). A measure is a benchmark's
// time, or one of its counters; a limit is a fixed figure, or a multiple of another measure taken
// in the same run (a baseline that shares the machine's mood). A row whose benchmark did not run,
// failed, or lost its baseline is printed MISSING and counted as a miss; the run exits non-zero
// when any row is over or missing. A save's row shows the floor it is compared with beside it.
#include <algorithm>
#include <string>
#include <vector>

namespace bench {

// A benchmark's time in milliseconds (no counter), or its counter of that name. `benchmark` is
// the full name Google Benchmark reports, e.g. "DesktopDeletion/20000/iterations:1/manual_time".
struct Measure {
    std::string benchmark;
    std::string counter;
};

// In place of a benchmark's name: the largest value of the counter among all benchmarks run.
inline constexpr const char* kLargestOfAll = "*";

// What the goal of a row is judged in.
enum class GoalUnit { Milliseconds, Kilobytes, Megabytes, Calls };

// Registers one row of the goal table: `row` (what the person does, as the table shows it)
// should measure at most `limit`; `floor`, when given, is shown beside it (in milliseconds).
bool goal(const std::string& row, const Measure& measured, double limit, GoalUnit unit = GoalUnit::Milliseconds,
          const Measure& floor = {});
// ... at most `factor` times `baseline`; with `atMost`, never more than that either, so that a
// baseline slow in its own right cannot carry the row.
bool goal(const std::string& row, const Measure& measured, const Measure& baseline, double factor,
          GoalUnit unit = GoalUnit::Milliseconds, double atMost = 0);

// A clerk's action timed in rounds also reports its first round, as this counter (the slowest of
// several, each in a program started for it); `clickGoal` judges that round as a row of its own,
// so that a slow first time is never hidden in the median: at most `firstRoundLimit`, or `limit`
// when none is given.
inline constexpr const char* kFirstRoundCounter = "first_ms";
bool clickGoal(const std::string& row, const std::string& benchmark, double limit, const Measure& floor = {},
               double firstRoundLimit = 0);
bool clickGoal(const std::string& row, const std::string& benchmark, const Measure& baseline, double factor);

// A benchmark repeated that also computes this statistic (its slowest repetition) can be judged on
// it: its name followed by "_" and this.
inline constexpr const char* kSlowestAggregate = "slowest";
inline double slowestOf(const std::vector<double>& times) { return *std::max_element(times.begin(), times.end()); }

// The older forms, for a time: the row is named after the benchmark.
inline bool goalMilliseconds(const std::string& benchmark, double milliseconds) {
    return goal(benchmark, {benchmark, {}}, milliseconds);
}
inline bool goalRelative(const std::string& benchmark, const std::string& baseline, double factor) {
    return goal(benchmark, {benchmark, {}}, {baseline, {}}, factor);
}

// The median of timings a benchmark takes within one run (the one it reports).
inline double medianOf(std::vector<double> times) {
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

}  // namespace bench
