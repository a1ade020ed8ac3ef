#pragma once
// The clerk's actions timed on the desktop's real windows: each action from the click up to the
// moment the windows have redrawn what it changed. A save's rounds also count its system calls
// against what it changed (see file_changes.h and file_writes.h).
#include "bench/desktop_session.h"
#include "bench/file_changes.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace bench {

// Times `action` and the redraw after it, in each iteration after `prepare`; the form then closes.
template <class F>
void timeAction(benchmark::State& state, DesktopSession& session,
                const std::function<void(DesktopSession&, F&)>& prepare,
                const std::function<void(DesktopSession&, F&)>& action) {
    for (auto _ : state) {
        F& form = session.form<F>();
        prepare(session, form);
        DesktopSession::settle();
        const auto start = std::chrono::steady_clock::now();
        action(session, form);
        DesktopSession::settle();
        const auto stop = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(stop - start).count());
        session.close(form);
        if (!session.problem().empty()) {
            state.SkipWithError(session.problem().c_str());
            break;
        }
    }
}

// The counters of a save's rounds (timeRounds with the folders it saves in), from the round that came nearest
// to a limit, or over it:
inline constexpr const char* kFloorCounter = "floor_ms";                // the floor's time (median)
inline constexpr const char* kChangedCounter = "changed_kB";            // the bytes that differ
inline constexpr const char* kWriteCallsCounter = "write_calls";        // on the busiest file
inline constexpr const char* kWrittenCounter = "written_kB";            // handed to write calls
inline constexpr const char* kPageBoundCounter = "pages_journal_kB";    // dirtied pages + journal
inline constexpr const char* kFlushesCounter = "flushes";               // of files
inline constexpr const char* kFlushBoundCounter = "files_changed_plus_1";  // files changed + 1
inline constexpr const char* kFolderFlushesCounter = "folder_flushes";  // folders of new files
inline constexpr const char* kJournalCounter = "journal_kB";            // handed to the journal's write calls
inline constexpr const char* kJournalBoundCounter = "twice_changed_plus_4k_a_file_kB";
// The most write calls a save may make on one file.
inline constexpr double kWriteCallsAFile = 8;

// One row of the goal table, `benchmark` its full name: `rounds` times the clerk's action, each
// round `prepare` (not timed), `action` timed up to the moment the windows have redrawn what it
// changed, then `after` (not timed). The benchmark's time is the median of the rounds; it reports
// the peak resident memory of the process while an action ran (from its click to the redraw, the
// memory held from before counted in) and of the whole of each program started for the first
// round, whichever is larger (kPeakResidentCounter), and as its first round (kFirstRoundCounter)
// the slowest of kFirstRounds first rounds in programs started for it (first_round.h). With `savedFolders` the action is a save: what it changed under them, against
// the files as `prepare` left them, is put back after `after` with the floor's calls, timed, and
// the save's counters above are reported; then the files are put back as they were before the
// first round, before and after each first round in a program of its own. In a process started
// for one first round, one round is timed and told, and nothing else is done.
inline constexpr int kFirstRounds = 5;
void timeRounds(benchmark::State& state, const std::string& benchmark, DesktopSession& session, int rounds,
                const std::function<void()>& prepare, const std::function<void()>& action,
                const std::function<void()>& after, const std::vector<std::filesystem::path>& savedFolders = {});

// The rows of a save timed by timeRounds, `benchmark` its full name: its time from the click at
// most `limit` milliseconds (the median of its rounds) and `firstRoundLimit` (its first round in a
// program started for it), the floor beside it; its write calls on its
// busiest file at most kWriteCallsAFile; its bytes handed to write calls at most the pages it
// dirties plus its journal; its flushes of files at most one a file it changed plus the journal's;
// its journal at most twice the bytes it changed plus 4 KiB a file it changed.
inline constexpr double kSaveMedianLimit = 50;
bool saveGoals(const std::string& row, const std::string& benchmark, double firstRoundLimit,
               double limit = kSaveMedianLimit);

// The usual registration of such a row: one iteration of its rounds, the time given by the rounds.
void clickRow(benchmark::internal::Benchmark* b);

// The name Google Benchmark gives a row registered with clickRow, e.g. "DesktopDeletion/20000".
std::string clickRowName(const std::string& nameAndArgs);

}  // namespace bench
