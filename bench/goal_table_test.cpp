// The goal table judges what the benchmarks report: each row against a limit measured in the same
// run, a baseline slower than the plain work it stands for refused, a row that lost its measure or
// its limit missing. And end to end, on a real save and its real floor at a small size: a save
// made slow on purpose fails its row, and a floor made slow on purpose cannot carry one.
#include "bench/file_changes.h"
#include "bench/goal_table.h"
#include "core/record_file.h"
#include "core/save_journal.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace bench {
namespace {

namespace fs = std::filesystem;

constexpr const char* kSave = "DesktopSave/20000/iterations:1/manual_time";

// A save's results: its time, its first round, its floor and the plain write of the same bytes (the
// medians of its rounds), their fastest rounds and the slowest plain write (the medians when not
// given).
Result saveResult(double milliseconds, double firstRound, double floor, double plainWrite, double fastestFloor = -1,
                  double fastestPlainWrite = -1, double slowestPlainWrite = -1) {
    return {milliseconds,
            {{"first_ms", firstRound},
             {"floor_ms", floor},
             {"plain_write_ms", plainWrite},
             {"floor_fastest_ms", fastestFloor < 0 ? floor : fastestFloor},
             {"plain_write_fastest_ms", fastestPlainWrite < 0 ? plainWrite : fastestPlainWrite},
             {"plain_write_slowest_ms", slowestPlainWrite < 0 ? plainWrite : slowestPlainWrite}},
            {}};
}

Goal saveTime() { return saveRow("save", {kSave, {}}, kSave, kSaveFactor, kSaveAllowance); }
Goal saveFirstRound() {
    return saveRow("save, first round", {kSave, "first_ms"}, kSave, kFirstRoundFactor, kFirstRoundAllowance);
}

Goal fixedLimit(const Measure& measured, double limit, GoalUnit unit) {
    Goal g;
    g.row = "fixed";
    g.measured = measured;
    g.unit = unit;
    g.fixed = limit;
    return g;
}

Goal ratio(const Measure& measured, const Measure& baseline, double factor, GoalUnit unit = GoalUnit::Milliseconds) {
    Goal g;
    g.row = "ratio";
    g.measured = measured;
    g.baseline = baseline;
    g.factor = factor;
    g.unit = unit;
    return g;
}

struct Case {
    const char* what;
    Goal goal;
    Results results;
    Verdict verdict;
    double limit;            // when met or over
    const char* whyHolds;    // a part of why, when missing
};

TEST(GoalTable, EachRowIsJudgedAgainstALimitMeasuredInTheSameRun) {
    const Case cases[] = {
        {"a save within 1.5 x its floor + 16 ms", saveTime(), {{kSave, saveResult(100, 0, 60, 55)}}, Verdict::Met, 106,
         ""},
        {"a save over it", saveTime(), {{kSave, saveResult(107, 0, 60, 55)}}, Verdict::Over, 106, ""},
        {"its first round within 2 x the floor + 50 ms", saveFirstRound(), {{kSave, saveResult(0, 170, 60, 55)}},
         Verdict::Met, 170, ""},
        {"its first round over it", saveFirstRound(), {{kSave, saveResult(0, 171, 60, 55)}}, Verdict::Over, 170, ""},
        {"a floor just within 1.3 x the plain write still carries the row", saveTime(),
         {{kSave, saveResult(100, 0, 65, 50)}}, Verdict::Met, 113.5, ""},
        {"a floor slower than 1.3 x the plain write carries no row, however fast the save", saveTime(),
         {{kSave, saveResult(10, 0, 66, 50)}}, Verdict::Missing, 0, "the plain work it stands for"},
        {"the floor is checked on its fastest round against the fastest plain write", saveTime(),
         {{kSave, saveResult(100, 0, 60, 30, 39, 30)}}, Verdict::Met, 106, ""},
        {"a fastest floor over 1.3 x the fastest plain write carries no row", saveTime(),
         {{kSave, saveResult(100, 0, 60, 55, 40, 30, 30)}}, Verdict::Missing, 0,
         "its baseline 40.00 ms is over 1.3 x 30.00 + 0.00 ms"},
        {"the plain writes' own spread in the run is allowed to the floor, no more", saveTime(),
         {{kSave, saveResult(100, 0, 60, 40, 44, 30, 35)}}, Verdict::Met, 106, ""},
        {"beyond that spread the floor carries no row", saveTime(),
         {{kSave, saveResult(100, 0, 60, 40, 44.1, 30, 35)}}, Verdict::Missing, 0, "over 1.3 x 30.00 + 5.00 ms"},
        {"a floor without its plain write", saveTime(),
         {{kSave, {100, {{"floor_ms", 60}, {"floor_fastest_ms", 60}}, {}}}}, Verdict::Missing, 0,
         "reported no plain_write_fastest_ms"},
        {"a save that failed", saveTime(), {{kSave, {100, {}, "the save changed nothing"}}}, Verdict::Missing, 0,
         "failed: the save changed nothing"},
        {"a save that did not run", saveTime(), {}, Verdict::Missing, 0, "did not run"},
        {"a time against a fixed figure", fixedLimit({kSave, {}}, 50, GoalUnit::Milliseconds),
         {{kSave, saveResult(10, 0, 60, 55)}}, Verdict::Missing, 0, "no limit measured in the same run"},
        {"memory against its fixed limit", fixedLimit({kSave, "peak_MB"}, 150, GoalUnit::Megabytes),
         {{kSave, {1, {{"peak_MB", 151}}, {}}}}, Verdict::Over, 150, ""},
        {"a list within 1.5 x its plain view", ratio({"List", {}}, {"List", "plain_view_ms"}, 1.5),
         {{"List", {30, {{"plain_view_ms", 20}}, {}}}}, Verdict::Met, 30, ""},
        {"a baseline of nothing is no limit", ratio({"List", {}}, {"List", "plain_view_ms"}, 1.5),
         {{"List", {30, {{"plain_view_ms", 0}}, {}}}}, Verdict::Missing, 0, "no limit"},
        {"the idle memory of the action with the largest peak, against its fresh program's",
         ratio({kLargestOfAll, "idle_MB", "peak_MB"}, {kLargestOfAll, "fresh_MB", "peak_MB"}, 1.5, GoalUnit::Megabytes),
         {{"Small", {1, {{"peak_MB", 60}, {"idle_MB", 90}, {"fresh_MB", 40}}, {}}},
          {"Large", {1, {{"peak_MB", 140}, {"idle_MB", 50}, {"fresh_MB", 35}}, {}}}},
         Verdict::Met, 52.5, ""},
        {"the largest action that measured no idle memory", ratio({kLargestOfAll, "idle_MB", "peak_MB"},
                                                                  {kLargestOfAll, "fresh_MB", "peak_MB"}, 1.5,
                                                                  GoalUnit::Megabytes),
         {{"Small", {1, {{"peak_MB", 60}, {"idle_MB", 40}, {"fresh_MB", 40}}, {}}},
          {"Large", {1, {{"peak_MB", 140}}, {}}}},
         Verdict::Missing, 0, "the largest by peak_MB reported no idle_MB"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Judgement j = judge(c.goal, c.results);
        EXPECT_EQ(j.verdict, c.verdict) << j.why;
        if (c.verdict == Verdict::Missing) {
            EXPECT_NE(j.why.find(c.whyHolds), std::string::npos) << j.why;
        } else {
            EXPECT_DOUBLE_EQ(j.limit, c.limit);
            EXPECT_DOUBLE_EQ(j.ratio, j.measured / c.limit);
        }
    }
}

TEST(GoalTable, TheTableShowsEachRowsLimitAndCountsEveryRowNotMetAsAMiss) {
    const std::vector<Goal> goals = {saveTime(), saveFirstRound(),
                                     ratio({"List", {}}, {"List", "plain_view_ms"}, 1.5)};
    const Results results = {{kSave, saveResult(100, 400, 60, 55)}};   // the list did not run
    char* text = nullptr;
    std::size_t size = 0;
    std::FILE* out = ::open_memstream(&text, &size);
    const int missed = printTable(goals, results, out);
    std::fclose(out);
    const std::string printed(text, size);
    std::free(text);
    EXPECT_EQ(missed, 2);
    EXPECT_NE(printed.find("1.5 x 60.00 + 16 = 106.00 ms"), std::string::npos) << printed;
    EXPECT_NE(printed.find("(plain write 55.00 ms)"), std::string::npos) << printed;
    EXPECT_NE(printed.find("OVER"), std::string::npos) << printed;
    EXPECT_NE(printed.find("MISSING (List did not run)"), std::string::npos) << printed;
    EXPECT_NE(printed.find("3 goals: 1 met, 1 over, 1 missing"), std::string::npos) << printed;
}

// A data root of its own with a small record file saved in it, as a form saves one.
class SmallSave : public ::testing::Test {
protected:
    static constexpr std::size_t kRecord = 64;
    static constexpr std::int64_t kRecords = 256;

    SmallSave() {
        std::random_device random;
        root_ = fs::temp_directory_path() / ("borv-goal-table-" + std::to_string(random()));
        folder_ = root_ / "Elezioni" / "Prova";
        fs::create_directories(folder_);
        setenv("TOLVARINE_ROOT", root_.c_str(), 1);
        save(0);
    }
    ~SmallSave() override {
        unsetenv("TOLVARINE_ROOT");
        std::error_code ignored;
        fs::remove_all(root_, ignored);
    }

    // Every record filled with `fill`, in one save; `slowedBy` waits inside it before the commit.
    void save(std::uint8_t fill, std::chrono::milliseconds slowedBy = {}) {
        core::SaveTransaction transaction;
        core::RecordFile file = core::RecordFile::open(folder_, "Dati.tvd", kRecord);
        std::vector<std::uint8_t> record(kRecord, fill);
        for (std::int64_t n = 1; n <= kRecords; ++n) ASSERT_TRUE(file.write(n, record));
        std::this_thread::sleep_for(slowedBy);
        ASSERT_FALSE(transaction.commit());
    }

    // Five rounds of the save, each followed by its floor (`insideFloor` within its clock), which
    // puts the file back: the medians, as the bench reports them.
    Result rounds(std::chrono::milliseconds saveSlowedBy, const std::function<void()>& insideFloor = {}) {
        const FileSnapshot before({folder_});
        std::vector<double> times, floors, plainWrites;
        for (int round = 0; round < 5; ++round) {
            const auto start = std::chrono::steady_clock::now();
            save(static_cast<std::uint8_t>(round + 1), saveSlowedBy);
            times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
            const FileChanges changes = before.changes();
            EXPECT_GT(changes.bytes, 0u);
            const FileSnapshot::FloorTimes floor = before.floor(changes, insideFloor);
            floors.push_back(floor.floorSeconds * 1000);
            plainWrites.push_back(floor.plainSeconds * 1000);
        }
        const auto median = [](std::vector<double> v) {
            std::sort(v.begin(), v.end());
            return v[v.size() / 2];
        };
        return saveResult(median(times), 0, median(floors), median(plainWrites),
                          *std::min_element(floors.begin(), floors.end()),
                          *std::min_element(plainWrites.begin(), plainWrites.end()),
                          *std::max_element(plainWrites.begin(), plainWrites.end()));
    }

    fs::path root_, folder_;
};

TEST_F(SmallSave, ASaveMadeSlowOnPurposeFailsItsRow) {
    // Slower by far than its floor may make it, whatever the disk's mood: four of its own floors and
    // a tenth of a second besides.
    const Result honest = rounds({});
    const auto slowedBy = std::chrono::milliseconds(100 + static_cast<int>(4 * honest.counters.at("floor_ms")));
    const Judgement j = judge(saveTime(), {{kSave, rounds(slowedBy)}});
    EXPECT_EQ(j.verdict, Verdict::Over) << j.why << j.measured << " against " << j.stated;
    EXPECT_GE(j.measured, static_cast<double>(slowedBy.count()));
}

TEST_F(SmallSave, AFloorMadeSlowOnPurposeCarriesNoRow) {
    // The floor kept waiting four of its plain writes and a tenth of a second besides: even a save
    // as slow as that wait would meet a limit drawn from it.
    const Result honest = rounds({});
    const auto wait = std::chrono::milliseconds(100 + static_cast<int>(4 * honest.counters.at("plain_write_ms")));
    const Result slowFloor = rounds({}, [wait] { std::this_thread::sleep_for(wait); });
    EXPECT_GE(slowFloor.counters.at("floor_ms"), static_cast<double>(wait.count()));
    const Judgement j = judge(saveTime(), {{kSave, slowFloor}});
    EXPECT_EQ(j.verdict, Verdict::Missing) << j.measured << " against " << j.stated;
    EXPECT_NE(j.why.find("the plain work it stands for and its spread"), std::string::npos) << j.why;
}

}  // namespace
}  // namespace bench
