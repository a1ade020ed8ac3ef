/*
 * Runs a desktop action for a number of rounds and reports its time, CPU and peak memory as
 * benchmark counters, with goal rows to hold them against. Each round prepares, settles the
 * windows, times the action up to the redraw, then cleans up. For a save, each round also counts
 * the writes, compares the files with snapshots and puts them back. The same benchmark is then run
 * in programs of their own for first rounds and idle memory, and there a shorter path times one
 * round and tells its starter. The goal functions read the counters by name, so both sides must
 * use the same benchmark name.
 */
#include "bench/desktop_rounds.h"

#include "bench/file_writes.h"
#include "bench/first_round.h"
#include "bench/goals.h"
#include "bench/one_pass.h"
#include "bench/resident_memory.h"

#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <optional>
#include <vector>

namespace bench {
namespace {

// A save's system calls in one round, beside the limits of what it changed.
struct SaveCalls {
    // The write calls are those of one file, the busiest, while the kilobytes written and the
    // flushes are sums over all files.
    double writeCalls = 0, writtenKB = 0, pageBoundKB = 0, flushes = 0, flushBound = 0, folderFlushes = 0;
    double journalKB = 0, journalBoundKB = 0;

    static SaveCalls of(const WriteCounts& counts, const FileChanges& changes, const std::filesystem::path& journal) {
        SaveCalls calls;
        std::uint64_t written = 0, journalBytes = 0, flushes = 0, busiest = 0;
        // Looked up once the save is over. With no id for the journal, its bytes stay 0 and both
        // the journal figure and its share of the page bound are 0.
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
        // For example, 12288 bytes of dirtied pages and a journal of 2048 bytes allow 14 KB of
        // writes.
        calls.pageBoundKB = static_cast<double>(changes.dirtiedPageBytes(pageSize) + journalBytes) / 1024;
        calls.flushes = static_cast<double>(flushes);
        // The one added is the journal's flush. It also keeps the bound at 1 or more, so
        // nearness() can divide by it.
        calls.flushBound = static_cast<double>(changes.files() + 1);
        calls.folderFlushes = static_cast<double>(counts.folderFlushes);
        // The journal keeps the old bytes of what changes: twice those leave room for where each
        // stretch lies, and 4 KiB a file for its name, identity and lengths.
        calls.journalKB = static_cast<double>(journalBytes) / 1024;
        // For example, 1000 bytes changed over 2 files allow 2000 + 8192 = 10192 bytes, about 9.95
        // KB.
        calls.journalBoundKB = static_cast<double>(2 * changes.bytes + 4096 * changes.files()) / 1024;
        return calls;
    }

    // How near the round came to its limits: above 1 is over.
    double nearness() const {
        // The worst ratio decides: 6 write calls of 8 give 0.75, but 10 KB written against a bound
        // of 8 gives 1.25, so the round is over. Where a bound is 0 the kilobytes themselves stand
        // for the ratio, which avoids a division by zero. Folder flushes have no limit here.
        return std::max({writeCalls / kWriteCallsAFile, pageBoundKB > 0 ? writtenKB / pageBoundKB : writtenKB,
                         flushes / flushBound, journalBoundKB > 0 ? journalKB / journalBoundKB : journalKB});
    }
};

// The CPU the whole process has spent, its worker threads included.
double processCpuMilliseconds() {
    timespec now{};
    ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    // 2 s and 500,000,000 ns become 2000 + 500 = 2500 ms.
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// The largest peak of an action measured so far in this run: an action that reaches it measures
// what it leaves once idle.
double largestPeakSoFar = 0;

// The one round of a process started for it, told to the benchmark that started it; then, when
// asked, the memory held after a while idle. A fresh program asked for that only idles.
void timeFirstRound(benchmark::State& state, DesktopSession& session, const std::function<void()>& prepare,
                    const std::function<void()>& action, const std::function<void()>& after) {
    for (auto _ : state) {
        // A program that only idles skips the action, so its memory can be compared with that held
        // after one.
        if (!idleFresh()) {
            prepare();
            DesktopSession::settle();
            const double cpuStart = processCpuMilliseconds();
            const auto start = std::chrono::steady_clock::now();
            action();
            // The redraw belongs to the action's time, so the windows settle before the clock
            // stops.
            DesktopSession::settle();
            const auto stop = std::chrono::steady_clock::now();
            const double cpu = processCpuMilliseconds() - cpuStart;
            after();
            // Checked after the cleanup, so that its failures count too, and before anything is
            // told to the starter.
            if (!session.problem().empty()) return state.SkipWithError(session.problem().c_str());
            const double milliseconds = std::chrono::duration<double, std::milli>(stop - start).count();
            tellFirstRound(milliseconds, cpu, processPeakResidentMegabytes());
            state.SetIterationTime(milliseconds / 1000);
        } else {
            // With manual timing the iteration's time comes from this call, so a nominal
            // millisecond is given though nothing was timed.
            state.SetIterationTime(0.001);
        }
        if (const int seconds = idleSecondsAfterRound()) {
            session.idleFor(seconds);
            tellIdle(residentMegabytes());
        }
    }
}

}  // namespace

void timeRounds(benchmark::State& state, const std::string& benchmark, DesktopSession& session, int rounds,
                const std::function<void()>& prepare, const std::function<void()>& action,
                const std::function<void()>& after, const std::vector<std::filesystem::path>& savedFolders) {
    // This must come before the rest: a program started for a first round would otherwise take
    // snapshots and start further programs itself. Its files are restored by the program that
    // started it.
    if (firstRoundRoot()) return timeFirstRound(state, session, prepare, action, after);
    const bool save = !savedFolders.empty();
    std::optional<FileSnapshot> before;
    // Taken once, before any round. Every restore below goes back to this state, whereas
    // `prepared` is renewed each round.
    if (save) before.emplace(savedFolders);
    for (auto _ : state) {
        std::vector<double> times, floors, plainWrites, cpus, passes, changed;
        std::vector<SaveCalls> calls;
        double peak = 0;
        for (int round = 0; round < rounds && session.problem().empty(); ++round) {
            prepare();
            DesktopSession::settle();
            std::optional<FileSnapshot> prepared;   // the save's own changes are against this
            if (save) prepared.emplace(savedFolders);
            // Counting starts after the snapshot and stops before the cleanup, so the bench's own
            // file work stays out of the counts.
            if (save) startCountingWrites();
            // From the memory the program holds as the clerk clicks: the bench's own rounds around
            // the action (its snapshots, the restore) are not the program's.
            resetPeakResident();
            const double cpuStart = processCpuMilliseconds();
            const auto start = std::chrono::steady_clock::now();
            action();
            DesktopSession::settle();
            const auto stop = std::chrono::steady_clock::now();
            cpus.push_back(processCpuMilliseconds() - cpuStart);
            peak = std::max(peak, peakResidentMegabytes());
            const WriteCounts counts = save ? stopCountingWrites() : WriteCounts{};
            times.push_back(std::chrono::duration<double, std::milli>(stop - start).count());
            after();
            if (save) {
                // Compared after `after` has run: anything that writes to the saved folders there
                // would enter the changes but not the write counts.
                const FileChanges changes = prepared->changes();
                changed.push_back(static_cast<double>(changes.bytes) / 1024);
                calls.push_back(SaveCalls::of(counts, changes, session.root() / ".journal"));
                // The pass goes first, because the floor's timing then puts the files back and
                // writes them again.
                passes.push_back(onePassMilliseconds(*prepared, changes));
                const FileSnapshot::FloorTimes floor = prepared->floor(changes);
                floors.push_back(floor.floorSeconds * 1000);
                plainWrites.push_back(floor.plainSeconds * 1000);
                prepared.reset();
                // Undoes what `prepare` changed as well, so the next round starts from the same
                // files.
                before->putBack(before->changes());
            }
        }
        // A problem may have ended the loop before any round was timed, so this check stands ahead
        // of the medians.
        if (!session.problem().empty()) {
            state.SkipWithError(session.problem().c_str());
            return;
        }
        // Rounds of 40, 42 and 90 ms report 42 ms, given to the library as 0.042 s.
        state.SetIterationTime(medianOf(times) / 1000);
        // The files as before the first round, for each program started for its first round.
        std::string why;
        const auto firstRounds = firstRoundsInPrograms(benchmark, session.root(), kFirstRounds, [&] {
            if (save) before->putBack(before->changes());
        }, why);
        if (!firstRounds) return state.SkipWithError(why.c_str());
        std::vector<double> firstTimes, firstCpus;
        for (const FirstRound& first : *firstRounds) {
            firstTimes.push_back(first.milliseconds);
            firstCpus.push_back(first.cpuMilliseconds);
            peak = std::max(peak, first.peakMegabytes);
        }
        state.counters[kFirstRoundCounter] = slowestOf(firstTimes);
        state.counters[kPeakResidentCounter] = peak;
        state.counters[kCpuCounter] = medianOf(cpus);
        state.counters[kFirstRoundCpuCounter] = slowestOf(firstCpus);
        // With peaks of 300, 250 and 400 MB in turn, the first and third actions are measured
        // idle; the second gets no idle counters.
        if (peak >= largestPeakSoFar) {
            largestPeakSoFar = peak;
            const auto idle = idleMemoryInPrograms(benchmark, session.root(), kIdleSeconds, [&] {
                if (save) before->putBack(before->changes());
            }, why);
            if (!idle) return state.SkipWithError(why.c_str());
            state.counters[kIdleAfterCounter] = idle->afterAction;
            state.counters[kFreshIdleCounter] = idle->fresh;
        }
        if (save) {
            // All the system call counters come from this single round, so each figure stands
            // beside its own bound. There must be at least one round, or there is no element to
            // refer to.
            const SaveCalls& nearest = *std::max_element(
                calls.begin(), calls.end(), [](const SaveCalls& a, const SaveCalls& b) { return a.nearness() < b.nearness(); });
            state.counters[kFloorCounters.floor] = medianOf(floors);
            state.counters[kFloorCounters.plainWrite] = medianOf(plainWrites);
            state.counters[kFloorCounters.fastestFloor] = *std::min_element(floors.begin(), floors.end());
            state.counters[kFloorCounters.fastestPlainWrite] = *std::min_element(plainWrites.begin(), plainWrites.end());
            state.counters[kFloorCounters.slowestPlainWrite] = slowestOf(plainWrites);
            state.counters[kOnePassCounter] = medianOf(passes);
            state.counters[kChangedCounter] = medianOf(changed);
            state.counters[kWriteCallsCounter] = nearest.writeCalls;
            state.counters[kWrittenCounter] = nearest.writtenKB;
            state.counters[kPageBoundCounter] = nearest.pageBoundKB;
            state.counters[kFlushesCounter] = nearest.flushes;
            state.counters[kFlushBoundCounter] = nearest.flushBound;
            state.counters[kFolderFlushesCounter] = nearest.folderFlushes;
            state.counters[kJournalCounter] = nearest.journalKB;
            state.counters[kJournalBoundCounter] = nearest.journalBoundKB;
        }
    }
}

// The limit on write calls is a constant. The other system call limits vary with what the save
// changed, so they are read from counters with a factor of 1.0: 4 files changed allow 5 flushes.
bool saveGoals(const std::string& row, const std::string& benchmark) {
    saveAgainstFloor(row, {benchmark, {}}, benchmark, kSaveFactor, kSaveAllowance);
    saveAgainstFloor(row + ", first round in a program started for it (slowest of five)",
                     {benchmark, kFirstRoundCounter}, benchmark, kFirstRoundFactor, kFirstRoundAllowance);
    goal(row + ": write calls on its busiest file", {benchmark, kWriteCallsCounter}, kWriteCallsAFile, GoalUnit::Calls);
    goal(row + ": bytes written against pages dirtied + journal", {benchmark, kWrittenCounter},
         {benchmark, kPageBoundCounter}, 1.0, GoalUnit::Kilobytes);
    goal(row + ": journal against twice the bytes changed + 4 KiB a file", {benchmark, kJournalCounter},
         {benchmark, kJournalBoundCounter}, 1.0, GoalUnit::Kilobytes);
    return goal(row + ": flushes against files changed + journal", {benchmark, kFlushesCounter},
                {benchmark, kFlushBoundCounter}, 1.0, GoalUnit::Calls);
}

// Only for benchmarks whose rounds were given saved folders, since the one-pass counter is set for
// those alone. A pass of 5 ms allows 40 ms of CPU. First rounds are held against the same pass,
// because their programs report no pass of their own.
bool cpuGoals(const std::string& row, const std::string& benchmark) {
    goal(row + ": CPU against one pass over its bytes", {benchmark, kCpuCounter}, {benchmark, kOnePassCounter},
         kCpuFactor);
    return goal(row + ": CPU of its first round in a program started for it (slowest of five)",
                {benchmark, kFirstRoundCpuCounter}, {benchmark, kOnePassCounter}, kCpuFactor);
}

// Needs the plain view's counter, which timeAction sets and timeRounds does not: a plain view of
// 10 ms allows 15 ms.
bool listGoal(const std::string& row, const std::string& benchmark) {
    return goal(row, {benchmark, {}}, {benchmark, kPlainViewCounter}, kListFactor);
}

// One iteration already holds all the rounds, so the library must not choose a count itself. The
// unit affects only what is shown; iteration times are still set in seconds.
void clickRow(benchmark::internal::Benchmark* b) {
    b->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
}

// Must match what clickRow sets, as the library adds these suffixes for a fixed iteration count
// and manual time: "DesktopDeletion/20000" becomes
// "DesktopDeletion/20000/iterations:1/manual_time". Otherwise the goals would name a row that does
// not exist.
std::string clickRowName(const std::string& nameAndArgs) { return nameAndArgs + "/iterations:1/manual_time"; }

}  // namespace bench
