#pragma once
// The goal table: each row's measure judged against its limit, from what the benchmarks reported.
// A time is never judged against a fixed figure, which a busy or a quiet machine would make
// meaningless, but against a limit measured in the same run: a multiple of a baseline (a floor, a
// plain Qt view, raw SQLite), plus, where it is named, a fixed allowance for the program's own
// work. A baseline may be checked in turn against a plainer one measured beside it (a floor against
// a plain write and flush of the same bytes): a baseline slower than its check allows cannot carry a
// row. A row whose benchmark did not run, failed, or lost or spoilt its baseline is MISSING.
#include <cstdio>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace bench {

// A benchmark's time in milliseconds (no counter), or its counter of that name. `benchmark` is
// the full name Google Benchmark reports, e.g. "DesktopDeletion/20000/iterations:1/manual_time".
struct Measure {
    std::string benchmark;
    std::string counter;
    // With kLargestOfAll in place of the benchmark: the counter of the benchmark whose counter of
    // this name is the largest of all (when empty, the largest value of `counter` itself).
    std::string ofLargest = {};
};

// In place of a benchmark's name: among all benchmarks run (see Measure::ofLargest).
inline constexpr const char* kLargestOfAll = "*";

// What the goal of a row is judged in.
enum class GoalUnit { Milliseconds, Kilobytes, Megabytes, Calls };

struct Goal {
    std::string row;   // what the person does, as the table shows it
    Measure measured;
    GoalUnit unit = GoalUnit::Milliseconds;
    // The limit: `factor` times `baseline` plus `plus`; or, with no baseline, `fixed` (never a time).
    Measure baseline;
    double factor = 0;
    double plus = 0;
    double fixed = 0;
    // The baseline is believed only while `checked` (the baseline's own fastest round, say, which
    // the disk's mood touches least) is at most `checkFactor` times `baselineCheck` plus the spread
    // the check's own rounds showed in the same run (`baselineCheckSlowest` less `baselineCheck`):
    // on a quiet disk the check is as tight as its factor, on one whose flushes come slow or fast by
    // turns it does not take the turns for a floor's fault.
    Measure checked;
    Measure baselineCheck;
    Measure baselineCheckSlowest;
    double checkFactor = 0;
    // Shown beside the row for comparison, under this name (e.g. "floor"), in the row's unit.
    Measure beside;
    std::string besideName;
};

// What one benchmark reported: its time per iteration in milliseconds and its counters, or why it
// failed.
struct Result {
    double milliseconds = 0;
    std::map<std::string, double> counters;
    std::string error;
};
using Results = std::map<std::string, Result>;   // by the benchmark's full name

enum class Verdict { Met, Over, Missing };

struct Judgement {
    Verdict verdict = Verdict::Missing;
    double measured = 0, limit = 0, ratio = 0;
    std::string stated;   // how the limit was reached, e.g. "1.5 x 68.50 + 16 = 118.75 ms"
    std::string why;      // of a MISSING row
    std::string beside;   // e.g. "floor 68.50 ms"
};

// A save's time: at most kSaveFactor times its floor (the least its changes cost the disk, see
// file_changes.h) plus kSaveAllowance for the form's own work; its first round in a program started
// for it at most kFirstRoundFactor times the floor plus kFirstRoundAllowance. The floor is believed
// only while its fastest round is at most kFloorCheckFactor times the fastest plain write and
// flush of the same bytes, plus the spread of the plain writes' rounds.
inline constexpr double kSaveFactor = 1.5;
inline constexpr double kSaveAllowance = 16;
inline constexpr double kFirstRoundFactor = 2;
inline constexpr double kFirstRoundAllowance = 50;
inline constexpr double kFloorCheckFactor = 1.3;

// The counters of a save's floor, each the median of its rounds, and their fastest rounds.
struct FloorCounters {
    std::string floor, plainWrite, fastestFloor, fastestPlainWrite, slowestPlainWrite;
};
inline const FloorCounters kFloorCounters{"floor_ms", "plain_write_ms", "floor_fastest_ms", "plain_write_fastest_ms",
                                          "plain_write_slowest_ms"};

// The row of a save's `measured` time against the floor and its check, counters of `benchmark`,
// the plain write shown beside.
Goal saveRow(const std::string& row, const Measure& measured, const std::string& benchmark, double factor,
             double allowance, const FloorCounters& counters = kFloorCounters);

// The measure, or nothing and why.
std::optional<double> valueOf(const Results& results, const Measure& measure, std::string& why);

Judgement judge(const Goal& goal, const Results& results);

// Prints every row and the count of goals met, over and missing; returns how many were missed
// (over or missing).
int printTable(const std::vector<Goal>& goals, const Results& results, std::FILE* out);

}  // namespace bench
