#pragma once
// The goals of the benchmarks: after the run every goal is printed as one row of a table, its
// measure beside its limit and their ratio (at most 1 meets the goal); bench/goal_table.h judges
// them. A measure is a benchmark's time, or one of its counters; the limit of a time is a multiple
// of another measure taken in the same run (a baseline that shares the machine's mood), plus a
// fixed allowance where one is named; only memory, calls and bytes have fixed limits. The run
// exits non-zero when any row is over or missing.
#include "bench/goal_table.h"

#include <algorithm>
#include <string>
#include <vector>

namespace bench {

// Registers one row of the goal table.
bool goal(const Goal& row);
// `measured` at most `limit` (memory, calls, bytes: never a time).
bool goal(const std::string& row, const Measure& measured, double limit, GoalUnit unit);
// `measured` at most `factor` times `baseline`, plus `plus`.
bool goal(const std::string& row, const Measure& measured, const Measure& baseline, double factor,
          GoalUnit unit = GoalUnit::Milliseconds, double plus = 0);

// A clerk's action timed in rounds also reports its first round, as this counter (the slowest of
// several, each in a program started for it); `clickGoal` judges that round as a row of its own,
// so that a slow first time is never hidden in the median, against the same baseline.
inline constexpr const char* kFirstRoundCounter = "first_ms";
bool clickGoal(const std::string& row, const std::string& benchmark, const Measure& baseline, double factor,
               double plus = 0);

// A save's time against its floor and the floor's check (goal_table.h: saveRow), registered.
bool saveAgainstFloor(const std::string& row, const Measure& measured, const std::string& benchmark, double factor,
                      double allowance);

// A benchmark repeated that also computes this statistic (its slowest repetition) can be judged on
// it: its name followed by "_" and this.
inline constexpr const char* kSlowestAggregate = "slowest";
inline double slowestOf(const std::vector<double>& times) { return *std::max_element(times.begin(), times.end()); }

// The median of timings a benchmark takes within one run (the one it reports).
inline double medianOf(std::vector<double> times) {
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

}  // namespace bench
