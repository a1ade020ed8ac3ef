// The benchmarks' main: Google Benchmark's own run, then the table of goals.
#include "bench/goals.h"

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
    std::string benchmark;
    double milliseconds = 0;  // an absolute goal, or
    std::string baseline;     // a multiple of this one's time
    double factor = 0;
};

std::vector<Goal>& goals() {
    static std::vector<Goal> all;
    return all;
}

// Keeps each benchmark's time per iteration, in milliseconds, while printing as usual. A benchmark
// repeated keeps the median of its repetitions, so that one slow round on a busy machine does not
// decide its ratio.
class GoalReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.error_occurred) continue;
            const double time = run.GetAdjustedRealTime() * toMilliseconds(run.time_unit);
            if (run.run_type == Run::RT_Iteration && !medians_.count(run.benchmark_name())) {
                times_[run.benchmark_name()] = time;
            } else if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median") {
                times_[run.run_name.str()] = time;
                medians_.insert(run.run_name.str());
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }

    std::optional<double> time(const std::string& name) const {
        const auto it = times_.find(name);
        return it == times_.end() ? std::nullopt : std::optional<double>(it->second);
    }

private:
    static double toMilliseconds(benchmark::TimeUnit unit) {
        switch (unit) {
        case benchmark::kNanosecond: return 1e-6;
        case benchmark::kMicrosecond: return 1e-3;
        case benchmark::kMillisecond: return 1.0;
        case benchmark::kSecond: return 1e3;
        }
        return 1.0;
    }

    std::map<std::string, double> times_;
    std::set<std::string> medians_;
};

void printGoals(const GoalReporter& reporter) {
    std::printf("\n%-58s %10s %22s %8s\n", "Goal", "time (ms)", "goal (ms)", "ratio");
    for (const Goal& goal : goals()) {
        const auto time = reporter.time(goal.benchmark);
        if (!time) continue;  // filtered out of this run
        double limit = goal.milliseconds;
        char stated[64];
        std::snprintf(stated, sizeof stated, "%.2f", limit);
        if (!goal.baseline.empty()) {
            const auto base = reporter.time(goal.baseline);
            if (!base) continue;
            limit = *base * goal.factor;
            std::snprintf(stated, sizeof stated, "%.3g x %.2f = %.2f", goal.factor, *base, limit);
        }
        const double ratio = *time / limit;
        std::printf("%-58s %10.2f %22s %8.2f %s\n", goal.benchmark.c_str(), *time, stated, ratio,
                    ratio <= 1.0 ? "ok" : "OVER");
    }
}

}  // namespace

bool goalMilliseconds(const std::string& benchmark, double milliseconds) {
    goals().push_back({benchmark, milliseconds, {}, 0});
    return true;
}

bool goalRelative(const std::string& benchmark, const std::string& baseline, double factor) {
    goals().push_back({benchmark, 0, baseline, factor});
    return true;
}

}  // namespace bench

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    bench::GoalReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    bench::printGoals(reporter);
    benchmark::Shutdown();
    return 0;
}
