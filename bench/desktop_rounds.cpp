#include "bench/desktop_rounds.h"

#include "bench/file_writes.h"
#include "bench/goals.h"
#include "bench/resident_memory.h"

#include <unistd.h>

#include <algorithm>
#include <optional>
#include <vector>

namespace bench {
namespace {

// A save's system calls in one round, beside the limits of what it changed.
struct SaveCalls {
    double writeCalls = 0, writtenKB = 0, pageBoundKB = 0, flushes = 0, flushBound = 0, folderFlushes = 0;

    static SaveCalls of(const WriteCounts& counts, const FileChanges& changes, const std::filesystem::path& journal) {
        SaveCalls calls;
        std::uint64_t written = 0, journalBytes = 0, flushes = 0, busiest = 0;
        const auto journalId = fileIdOf(journal);
        for (const auto& [id, file] : counts.files) {
            busiest = std::max(busiest, file.calls);
            written += file.bytes;
            flushes += file.flushes;
            if (journalId && id == *journalId) journalBytes = file.bytes;
        }
        const auto pageSize = static_cast<std::uint64_t>(::sysconf(_SC_PAGESIZE));
        calls.writeCalls = static_cast<double>(busiest);
        calls.writtenKB = static_cast<double>(written) / 1024;
        calls.pageBoundKB = static_cast<double>(changes.dirtiedPageBytes(pageSize) + journalBytes) / 1024;
        calls.flushes = static_cast<double>(flushes);
        calls.flushBound = static_cast<double>(changes.files() + 1);
        calls.folderFlushes = static_cast<double>(counts.folderFlushes);
        return calls;
    }

    // How near the round came to its limits: above 1 is over.
    double nearness() const {
        return std::max({writeCalls / kWriteCallsAFile, pageBoundKB > 0 ? writtenKB / pageBoundKB : writtenKB,
                         flushes / flushBound});
    }
};

}  // namespace

void timeRounds(benchmark::State& state, DesktopSession& session, int rounds, const std::function<void()>& prepare,
                const std::function<void()>& action, const std::function<void()>& after,
                const std::vector<std::filesystem::path>& savedFolders) {
    const bool save = !savedFolders.empty();
    std::optional<FileSnapshot> before;
    if (save) before.emplace(savedFolders);
    for (auto _ : state) {
        std::vector<double> times, floors, changed;
        std::vector<SaveCalls> calls;
        resetPeakResident();
        for (int round = 0; round < rounds && session.problem().empty(); ++round) {
            prepare();
            DesktopSession::settle();
            std::optional<FileSnapshot> prepared;   // the save's own changes are against this
            if (save) prepared.emplace(savedFolders);
            takeWriteCounts();
            const auto start = std::chrono::steady_clock::now();
            action();
            DesktopSession::settle();
            const auto stop = std::chrono::steady_clock::now();
            const WriteCounts counts = takeWriteCounts();
            times.push_back(std::chrono::duration<double, std::milli>(stop - start).count());
            after();
            if (save) {
                const FileChanges changes = prepared->changes();
                changed.push_back(static_cast<double>(changes.bytes) / 1024);
                calls.push_back(SaveCalls::of(counts, changes, session.root() / ".journal"));
                floors.push_back(prepared->restore(changes) * 1000);
                prepared.reset();
                before->restore(before->changes());
            }
        }
        if (!session.problem().empty()) {
            state.SkipWithError(session.problem().c_str());
            return;
        }
        state.SetIterationTime(medianOf(times) / 1000);
        state.counters[kFirstRoundCounter] = times.front();
        state.counters[kPeakResidentCounter] = peakResidentMegabytes();
        if (save) {
            const SaveCalls& nearest = *std::max_element(
                calls.begin(), calls.end(), [](const SaveCalls& a, const SaveCalls& b) { return a.nearness() < b.nearness(); });
            state.counters[kFloorCounter] = medianOf(floors);
            state.counters[kChangedCounter] = medianOf(changed);
            state.counters[kWriteCallsCounter] = nearest.writeCalls;
            state.counters[kWrittenCounter] = nearest.writtenKB;
            state.counters[kPageBoundCounter] = nearest.pageBoundKB;
            state.counters[kFlushesCounter] = nearest.flushes;
            state.counters[kFlushBoundCounter] = nearest.flushBound;
            state.counters[kFolderFlushesCounter] = nearest.folderFlushes;
        }
    }
}

bool saveGoals(const std::string& row, const std::string& benchmark, double limit) {
    clickGoal(row, benchmark, limit, {benchmark, kFloorCounter});
    goal(row + ": write calls on its busiest file", {benchmark, kWriteCallsCounter}, kWriteCallsAFile, GoalUnit::Calls);
    goal(row + ": bytes written against pages dirtied + journal", {benchmark, kWrittenCounter},
         {benchmark, kPageBoundCounter}, 1.0, GoalUnit::Kilobytes);
    return goal(row + ": flushes against files changed + journal", {benchmark, kFlushesCounter},
                {benchmark, kFlushBoundCounter}, 1.0, GoalUnit::Calls);
}

void clickRow(benchmark::internal::Benchmark* b) {
    b->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
}

std::string clickRowName(const std::string& nameAndArgs) { return nameAndArgs + "/iterations:1/manual_time"; }

}  // namespace bench
