#pragma once
// Each benchmark states its goal here; after the run every timing is printed beside its goal and
// its ratio to it (at most 1 meets the goal). A goal is a time, or a multiple of another
// benchmark's time measured in the same run (a baseline that shares the machine's mood).
#include <algorithm>
#include <string>
#include <vector>

namespace bench {

// `benchmark` (its full name, e.g. "ElectionOpen/20000") should take at most `milliseconds`.
bool goalMilliseconds(const std::string& benchmark, double milliseconds);

// `benchmark` should take at most `factor` times `baseline`.
bool goalRelative(const std::string& benchmark, const std::string& baseline, double factor);

// The median of timings a benchmark takes within one run (the one it reports).
inline double medianOf(std::vector<double> times) {
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

}  // namespace bench
