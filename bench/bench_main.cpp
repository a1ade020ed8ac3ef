// The benchmarks' main: Google Benchmark's own run, then the table of goals.
#include "bench/first_round.h"
#include "bench/goals.h"
#include "bench/resident_memory.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace bench {
namespace {

struct Goal {
    std::string row;
    Measure measured;
    double limit = 0;   // a fixed limit, or
    Measure baseline;   // a multiple of this measure
    double factor = 0;
    double atMost = 0;  // with a baseline: the limit however large the multiple, when set
    GoalUnit unit = GoalUnit::Milliseconds;
    Measure floor;      // shown beside, when named
};

constexpr const char* kFirstRoundRow = ", first round in a program started for it (slowest of five)";

std::vector<Goal>& goals() {
    static std::vector<Goal> all;
    return all;
}

// What one benchmark reported: its time per iteration in milliseconds and its counters, or why
// it failed.
struct Result {
    double milliseconds = 0;
    std::map<std::string, double> counters;
    std::string error;
};

// Keeps each benchmark's results while printing as usual. A benchmark repeated keeps the median
// of its repetitions, so that one slow round on a busy machine does not decide its ratio.
class GoalReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.error_occurred) {
                results_[run.benchmark_name()].error = run.error_message.empty() ? "failed" : run.error_message;
                continue;
            }
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            const std::string name = median ? run.run_name.str() : run.benchmark_name();
            if (run.run_type == Run::RT_Iteration && medians_.count(name)) continue;
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == kSlowestAggregate) {
                results_[run.run_name.str() + "_" + kSlowestAggregate].milliseconds =
                    run.GetAdjustedRealTime() * toMilliseconds(run.time_unit);
                continue;
            }
            if (run.run_type == Run::RT_Aggregate && !median) continue;
            Result& result = results_[name];
            result.milliseconds = run.GetAdjustedRealTime() * toMilliseconds(run.time_unit);
            for (const auto& [counter, value] : run.counters) result.counters[counter] = value.value;
            if (median) medians_.insert(name);
        }
        ConsoleReporter::ReportRuns(runs);
    }

    // The measure, or why there is none.
    std::optional<double> value(const Measure& measure, std::string& why) const {
        if (measure.benchmark == kLargestOfAll) return largest(measure.counter, why);
        const auto it = results_.find(measure.benchmark);
        if (it == results_.end()) {
            why = measure.benchmark + " did not run";
            return std::nullopt;
        }
        if (!it->second.error.empty()) {
            why = measure.benchmark + " failed: " + it->second.error;
            return std::nullopt;
        }
        if (measure.counter.empty()) return it->second.milliseconds;
        const auto counter = it->second.counters.find(measure.counter);
        if (counter == it->second.counters.end()) {
            why = measure.benchmark + " reported no " + measure.counter;
            return std::nullopt;
        }
        return counter->second;
    }

private:
    std::optional<double> largest(const std::string& counter, std::string& why) const {
        std::optional<double> most;
        for (const auto& [name, result] : results_) {
            const auto it = result.counters.find(counter);
            if (it != result.counters.end() && (!most || it->second > *most)) most = it->second;
        }
        if (!most) why = "no benchmark reported " + counter;
        return most;
    }

    static double toMilliseconds(benchmark::TimeUnit unit) {
        switch (unit) {
        case benchmark::kNanosecond: return 1e-6;
        case benchmark::kMicrosecond: return 1e-3;
        case benchmark::kMillisecond: return 1.0;
        case benchmark::kSecond: return 1e3;
        }
        return 1.0;
    }

    std::map<std::string, Result> results_;
    std::set<std::string> medians_;
};

const char* unitName(GoalUnit unit) {
    switch (unit) {
    case GoalUnit::Milliseconds: return "ms";
    case GoalUnit::Kilobytes: return "kB";
    case GoalUnit::Megabytes: return "MB";
    case GoalUnit::Calls: return "";
    }
    return "";
}

// Every goal registered, in order; returns how many were missed (over or missing).
int printGoals(const GoalReporter& reporter) {
    std::printf("\n%-72s %12s %26s %7s\n", "Goal", "measured", "goal", "ratio");
    int met = 0, over = 0, missing = 0;
    for (const Goal& goal : goals()) {
        std::string why;
        const auto measured = reporter.value(goal.measured, why);
        std::optional<double> limit = goal.limit;
        char stated[80];
        std::snprintf(stated, sizeof stated, "%.2f %s", goal.limit, unitName(goal.unit));
        if (measured && !goal.baseline.benchmark.empty()) {
            const auto base = reporter.value(goal.baseline, why);
            limit = base ? std::optional<double>(*base * goal.factor) : std::nullopt;
            if (base) std::snprintf(stated, sizeof stated, "%.3g x %.2f = %.2f %s", goal.factor, *base, *limit,
                                    unitName(goal.unit));
            if (limit && goal.atMost > 0 && goal.atMost < *limit) {
                limit = goal.atMost;
                std::snprintf(stated, sizeof stated, "%.2f %s (%.3g x %.2f)", goal.atMost, unitName(goal.unit),
                              goal.factor, *base);
            }
        }
        if (!measured || !limit || *limit <= 0) {
            if (why.empty()) why = "no limit";
            std::printf("%-72s %12s %26s %7s MISSING (%s)\n", goal.row.c_str(), "-", "-", "-", why.c_str());
            ++missing;
            continue;
        }
        const double ratio = *measured / *limit;
        std::string floor;
        if (!goal.floor.benchmark.empty()) {
            std::string none;
            const auto value = reporter.value(goal.floor, none);
            char shown[40];
            std::snprintf(shown, sizeof shown, value ? "  (floor %.2f ms)" : "  (floor -)", value ? *value : 0.0);
            floor = shown;
        }
        std::printf("%-72s %9.2f %-2s %26s %7.2f %s%s\n", goal.row.c_str(), *measured, unitName(goal.unit), stated,
                    ratio, ratio <= 1.0 ? "ok" : "OVER", floor.c_str());
        ++(ratio <= 1.0 ? met : over);
    }
    std::printf("\n%d goals: %d met, %d over, %d missing\n", met + over + missing, met, over, missing);
    return over + missing;
}

}  // namespace

bool goal(const std::string& row, const Measure& measured, double limit, GoalUnit unit, const Measure& floor) {
    goals().push_back({row, measured, limit, {}, 0, 0, unit, floor});
    return true;
}

bool goal(const std::string& row, const Measure& measured, const Measure& baseline, double factor, GoalUnit unit,
          double atMost) {
    goals().push_back({row, measured, 0, baseline, factor, atMost, unit, {}});
    return true;
}

bool clickGoal(const std::string& row, const std::string& benchmark, double limit, const Measure& floor,
               double firstRoundLimit) {
    goal(row, {benchmark, {}}, limit, GoalUnit::Milliseconds, floor);
    return goal(row + kFirstRoundRow, {benchmark, kFirstRoundCounter}, firstRoundLimit > 0 ? firstRoundLimit : limit,
                GoalUnit::Milliseconds, floor);
}

bool clickGoal(const std::string& row, const std::string& benchmark, const Measure& baseline, double factor) {
    goal(row, {benchmark, {}}, baseline, factor);
    return goal(row + kFirstRoundRow, {benchmark, kFirstRoundCounter}, baseline, factor);
}

}  // namespace bench

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    // Started for one first round (first_round.h): the round tells its time; no table.
    if (bench::firstRoundRoot()) {
        benchmark::RunSpecifiedBenchmarks();
        benchmark::Shutdown();
        return 0;
    }
    // Last in the table: the most memory any of the clerk's actions took, measured.
    bench::goal("Peak resident memory of the largest action (VmHWM)", {bench::kLargestOfAll, bench::kPeakResidentCounter},
                150, bench::GoalUnit::Megabytes);
    bench::GoalReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const int missed = bench::printGoals(reporter);
    std::printf("Peak resident memory of the whole run: %.1f MB\n", bench::processPeakResidentMegabytes());
    benchmark::Shutdown();
    return missed == 0 ? 0 : 1;
}
