// The benchmarks' main: Google Benchmark's own run, then the table of goals.
#include "bench/first_round.h"
#include "bench/goals.h"
#include "bench/resident_memory.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace bench {
namespace {

constexpr const char* kFirstRoundRow = ", first round in a program started for it (slowest of five)";

std::vector<Goal>& goals() {
    static std::vector<Goal> all;
    return all;
}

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

    const Results& results() const { return results_; }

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

    Results results_;
    std::set<std::string> medians_;
};

}  // namespace

bool goal(const Goal& row) {
    goals().push_back(row);
    return true;
}

bool goal(const std::string& row, const Measure& measured, double limit, GoalUnit unit) {
    Goal g;
    g.row = row;
    g.measured = measured;
    g.unit = unit;
    g.fixed = limit;
    return goal(g);
}

bool goal(const std::string& row, const Measure& measured, const Measure& baseline, double factor, GoalUnit unit,
          double plus) {
    Goal g;
    g.row = row;
    g.measured = measured;
    g.unit = unit;
    g.baseline = baseline;
    g.factor = factor;
    g.plus = plus;
    return goal(g);
}

bool saveAgainstFloor(const std::string& row, const Measure& measured, const std::string& benchmark, double factor,
                      double allowance) {
    return goal(saveRow(row, measured, benchmark, factor, allowance));
}

bool clickGoal(const std::string& row, const std::string& benchmark, const Measure& baseline, double factor,
               double plus) {
    goal(row, {benchmark, {}}, baseline, factor, GoalUnit::Milliseconds, plus);
    return goal(row + kFirstRoundRow, {benchmark, kFirstRoundCounter}, baseline, factor, GoalUnit::Milliseconds, plus);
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
    // Last in the table: the most memory any of the clerk's actions took, measured; and what the
    // program still holds once idle after that action, against a fresh program idle as long
    // (desktop_rounds.h).
    bench::goal("Peak resident memory of the largest action (VmHWM)", {bench::kLargestOfAll, bench::kPeakResidentCounter},
                150, bench::GoalUnit::Megabytes);
    bench::goal("Resident memory 15 idle seconds after the largest action, against a fresh program's",
                {bench::kLargestOfAll, bench::kIdleAfterCounter, bench::kPeakResidentCounter},
                {bench::kLargestOfAll, bench::kFreshIdleCounter, bench::kPeakResidentCounter}, 1.5,
                bench::GoalUnit::Megabytes);
    bench::GoalReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const int missed = bench::printTable(bench::goals(), reporter.results(), stdout);
    std::printf("Peak resident memory of the whole run: %.1f MB\n", bench::processPeakResidentMegabytes());
    benchmark::Shutdown();
    // The table is out, and its verdict is the run's: after a run of the desktop's actions, the
    // Qt application the benchmarks share would be torn down among the exit handlers after Qt's own
    // state, and a crash there would lose the table still buffered and its status.
    std::fflush(stdout);
    std::_Exit(missed == 0 ? 0 : 1);
}
