/*
 * Turns the figures the benchmarks reported into verdicts and prints them as a table. For each
 * goal, judge looks up the measure through valueOf, works out the limit from a baseline or a fixed
 * figure, checks the baseline where the goal asks for it, and divides measure by limit. A figure
 * that cannot be had travels back as an empty optional with its reason in `why`, which ends up in
 * a Missing judgement and so in the printed row. Nothing is kept between calls.
 */
#include "bench/goal_table.h"

#include <algorithm>
#include <cmath>

namespace bench {
namespace {

const char* unitName(GoalUnit unit) {
    switch (unit) {
    case GoalUnit::Milliseconds: return "ms";
    case GoalUnit::Kilobytes: return "kB";
    case GoalUnit::Megabytes: return "MB";
    case GoalUnit::Calls: return "";
    }
    return "";
}

// Patterns may use fewer than four figures, since printf ignores surplus arguments; a text over
// 127 characters is cut.
std::string format(const char* pattern, double a, double b = 0, double c = 0, double d = 0) {
    char text[128];
    std::snprintf(text, sizeof text, pattern, a, b, c, d);
    return text;
}

std::string withUnit(std::string text, GoalUnit unit) {
    const std::string name = unitName(unit);
    // Calls have no unit name, and the space before it is left out too.
    return name.empty() ? text : text + " " + name;
}

// The benchmark whose counter `by` is the largest, or nothing and why.
const Result* largestBy(const Results& results, const std::string& by, std::string& why) {
    const Result* largest = nullptr;
    double most = 0;
    for (const auto& [name, result] : results) {
        const auto it = result.counters.find(by);
        // The first counter found is taken whatever its value, so zero or negative figures can
        // win; on a tie the earlier name in the map's order stays.
        if (it != result.counters.end() && (!largest || it->second > most)) {
            largest = &result;
            most = it->second;
        }
    }
    if (!largest) why = "no benchmark reported " + by;
    return largest;
}

Judgement missing(std::string why) {
    Judgement judgement;
    judgement.verdict = Verdict::Missing;
    judgement.why = std::move(why);
    return judgement;
}

}  // namespace

// Writes `why` when it returns nothing and leaves it alone on success, so a caller can pass the
// same string through several lookups and find the reason of the one that failed.
std::optional<double> valueOf(const Results& results, const Measure& measure, std::string& why) {
    const Result* result = nullptr;
    if (measure.benchmark == kLargestOfAll) {
        // The counter that picks the benchmark may differ from the one returned: the peak memory,
        // say, of the benchmark with the most rows.
        result = largestBy(results, measure.ofLargest.empty() ? measure.counter : measure.ofLargest, why);
        if (!result) return std::nullopt;
    } else {
        const auto it = results.find(measure.benchmark);
        if (it == results.end()) {
            why = measure.benchmark + " did not run";
            return std::nullopt;
        }
        result = &it->second;
        if (!result->error.empty()) {
            why = measure.benchmark + " failed: " + result->error;
            return std::nullopt;
        }
    }
    if (measure.counter.empty()) return result->milliseconds;
    const auto counter = result->counters.find(measure.counter);
    if (counter == result->counters.end()) {
        // With `ofLargest` empty the benchmark was picked by this very counter, so the first
        // wording is reached only when `ofLargest` is named.
        why = (measure.benchmark == kLargestOfAll ? "the largest by " + measure.ofLargest : measure.benchmark) +
              " reported no " + measure.counter;
        return std::nullopt;
    }
    return counter->second;
}

Goal saveRow(const std::string& row, const Measure& measured, const std::string& benchmark, double factor,
             double allowance, const FloorCounters& counters) {
    Goal g;
    g.row = row;
    g.measured = measured;
    g.baseline = {benchmark, counters.floor};
    g.factor = factor;
    g.plus = allowance;
    // Fastest is compared with fastest, while the limit itself rests on the `floor` counter. The
    // unit stays at Goal's default, milliseconds.
    g.checked = {benchmark, counters.fastestFloor};
    g.baselineCheck = {benchmark, counters.fastestPlainWrite};
    g.baselineCheckSlowest = {benchmark, counters.slowestPlainWrite};
    g.checkFactor = kFloorCheckFactor;
    g.beside = {benchmark, counters.plainWrite};
    g.besideName = "plain write";
    return g;
}

Judgement judge(const Goal& goal, const Results& results) {
    std::string why;
    const auto measured = valueOf(results, goal.measured, why);
    if (!measured) return missing(why);
    Judgement judgement;
    judgement.measured = *measured;
    if (!goal.beside.benchmark.empty()) {
        // A lacking comparison figure shows as "-" and does not make the row Missing, so its
        // reason is dropped.
        std::string none;
        const auto value = valueOf(results, goal.beside, none);
        judgement.beside = goal.besideName + " " + (value ? withUnit(format("%.2f", *value), goal.unit) : "-");
    }
    if (goal.baseline.benchmark.empty()) {
        // A time against a fixed figure says nothing of the program on a machine whose load varies.
        if (goal.unit == GoalUnit::Milliseconds) return missing("a time has no limit measured in the same run");
        judgement.limit = goal.fixed;
        judgement.stated = withUnit(format("%.2f", goal.fixed), goal.unit);
    } else {
        const auto base = valueOf(results, goal.baseline, why);
        if (!base) return missing("its baseline: " + why);
        if (!goal.baselineCheck.benchmark.empty()) {
            // Without a `checked` measure the baseline itself is checked. Each lookup here runs
            // only if the one before succeeded, so `why` still holds the first failure when
            // `slowest` comes out empty.
            const auto checked = goal.checked.benchmark.empty() ? base : valueOf(results, goal.checked, why);
            const auto check = checked ? valueOf(results, goal.baselineCheck, why) : std::nullopt;
            const auto slowest = !check                                   ? std::nullopt
                                 : goal.baselineCheckSlowest.benchmark.empty() ? check
                                                                          : valueOf(results, goal.baselineCheckSlowest, why);
            if (!slowest) return missing("the check of its baseline: " + why);
            // With no slowest measure `slowest` equals `check` and the spread is 0; the max keeps
            // a slowest below the check from tightening the test.
            const double spread = std::max(0.0, *slowest - *check);
            // With factor 1.3, a check of 50 and a slowest of 54, the baseline may reach 1.3 x 50
            // + 4 = 69: one of 68 carries the row, one of 70 makes it Missing.
            if (*checked > goal.checkFactor * *check + spread)
                return missing(withUnit(format("its baseline %.2f", *checked), goal.unit) + " is over " +
                               format("%.3g x %.2f + %.2f", goal.checkFactor, *check, spread) + " " +
                               unitName(goal.unit) + ", the plain work it stands for and its spread");
        }
        // A baseline of 40 with factor 1.5 and 16 added gives 76; a measure of 57 then has the
        // ratio 0.75.
        judgement.limit = goal.factor * *base + goal.plus;
        judgement.stated = goal.plus != 0 ? format("%.3g x %.2f + %.3g = %.2f", goal.factor, *base, goal.plus, judgement.limit)
                                          : format("%.3g x %.2f = %.2f", goal.factor, *base, judgement.limit);
        judgement.stated = withUnit(judgement.stated, goal.unit);
    }
    // Written as a negated comparison so that a NaN limit is refused as well as zero and negative
    // ones, which also keeps the division below sound.
    if (!(judgement.limit > 0) || !std::isfinite(judgement.limit) || !std::isfinite(judgement.measured))
        return missing("no limit");
    judgement.ratio = judgement.measured / judgement.limit;
    // A measure exactly at its limit, ratio 1, still counts as met.
    judgement.verdict = judgement.ratio <= 1.0 ? Verdict::Met : Verdict::Over;
    return judgement;
}

int printTable(const std::vector<Goal>& goals, const Results& results, std::FILE* out) {
    std::fprintf(out, "\n%-72s %12s %34s %7s\n", "Goal", "measured", "goal", "ratio");
    int met = 0, over = 0, lacking = 0;
    for (const Goal& goal : goals) {
        const Judgement j = judge(goal, results);
        if (j.verdict == Verdict::Missing) {
            std::fprintf(out, "%-72s %12s %34s %7s MISSING (%s)\n", goal.row.c_str(), "-", "-", "-", j.why.c_str());
            ++lacking;
            continue;
        }
        // The unit is padded to two characters, so rows counted in calls, which have none, keep
        // the columns aligned.
        std::fprintf(out, "%-72s %9.2f %-2s %34s %7.2f %s%s%s%s\n", goal.row.c_str(), j.measured, unitName(goal.unit),
                     j.stated.c_str(), j.ratio, j.verdict == Verdict::Met ? "ok" : "OVER", j.beside.empty() ? "" : "  (",
                     j.beside.c_str(), j.beside.empty() ? "" : ")");
        ++(j.verdict == Verdict::Met ? met : over);
    }
    std::fprintf(out, "\n%d goals: %d met, %d over, %d missing\n", met + over + lacking, met, over, lacking);
    // Missing rows count as missed, so 0 means that each goal was measured and met, or that there
    // were no goals.
    return over + lacking;
}

}  // namespace bench
