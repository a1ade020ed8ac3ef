#pragma once
// The clerk's actions timed on the desktop's real windows: each action from the click up to the
// moment the windows have redrawn what it changed. A save's rounds also count its system calls
// against what it changed (see file_changes.h and file_writes.h).
#include "bench/desktop_session.h"
#include "bench/file_changes.h"
#include "bench/goals.h"
#include "bench/plain_view.h"
#include "bench/resident_memory.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace bench {

// The counter of a list or a search: the same rows in a plain Qt view (plain_view.h), the median
// of the iterations' (each after the action's own time, not within it).
inline constexpr const char* kPlainViewCounter = "plain_view_ms";

// What a list or a search shows, for its plain view: the rows, and the one picked (-1 for none).
struct RowsShown {
    PlainRows rows;
    int pick = -1;
};

// Times `action` and the redraw after it, in each iteration after `prepare`; then times the rows
// `shown` names in a plain view; the form then closes.
template <class F>
void timeAction(benchmark::State& state, DesktopSession& session,
                const std::function<void(DesktopSession&, F&)>& prepare,
                const std::function<void(DesktopSession&, F&)>& action,
                const std::function<RowsShown(DesktopSession&, F&)>& shown) {
    std::vector<double> plainViews;
    for (auto _ : state) {
        F& form = session.form<F>();
        prepare(session, form);
        DesktopSession::settle();
        const auto start = std::chrono::steady_clock::now();
        action(session, form);
        DesktopSession::settle();
        const auto stop = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(stop - start).count());
        const RowsShown rows = shown(session, form);
        plainViews.push_back(plainViewMilliseconds(rows.rows, rows.pick));
        session.close(form);
        if (!session.problem().empty()) {
            state.SkipWithError(session.problem().c_str());
            break;
        }
    }
    if (!plainViews.empty()) state.counters[kPlainViewCounter] = medianOf(plainViews);
}

// The rows of a list or a combo as it shows them, one cell each.
template <class List>
PlainRows rowsOf(const List& list) {
    PlainRows rows;
    rows.reserve(static_cast<std::size_t>(list.listCount()));
    for (int i = 0; i < list.listCount(); ++i) rows.push_back({list.list(i)});
    return rows;
}

// The rows of a grid as it shows them, every cell.
template <class Grid>
PlainRows cellsOf(const Grid& grid) {
    PlainRows rows(static_cast<std::size_t>(grid.rows()));
    for (int r = 0; r < grid.rows(); ++r)
        for (int c = 0; c < grid.cols(); ++c) rows[static_cast<std::size_t>(r)].push_back(grid.textMatrix(r, c));
    return rows;
}

// The counter of an action that writes a PDF: its own page content deflated and the file written,
// as pdf_baseline.h times it (the median of its rounds).
inline constexpr const char* kDeflateAndWriteCounter = "deflate_and_write_ms";
inline constexpr double kPdfFactor = 1.2;

// The row of a list or a search timed by timeAction: at most kListFactor times its plain view.
inline constexpr double kListFactor = 1.5;
bool listGoal(const std::string& row, const std::string& benchmark);

// The counters of a save's rounds (timeRounds with the folders it saves in), from the round that came nearest
// to a limit, or over it:
// (the floor's time and the plain write of the same bytes: goal_table.h, kFloorCounters)
inline constexpr const char* kCpuCounter = "cpu_ms";                    // the process's CPU over the save (median)
inline constexpr const char* kFirstRoundCpuCounter = "first_cpu_ms";    // the same in its first rounds (slowest)
inline constexpr const char* kOnePassCounter = "one_pass_ms";           // one pass over its bytes (median)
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
// the files as `prepare` left them, is put back after `after` and made again with the floor's
// calls, timed, then put back again (file_changes.h), and the save's counters above are reported; then the files are put back as they were before the
// first round, before and after each first round in a program of its own. In a process started
// for one first round, one round is timed and told, and nothing else is done.
inline constexpr int kFirstRounds = 5;
void timeRounds(benchmark::State& state, const std::string& benchmark, DesktopSession& session, int rounds,
                const std::function<void()>& prepare, const std::function<void()>& action,
                const std::function<void()>& after, const std::vector<std::filesystem::path>& savedFolders = {});

// The rows of a save timed by timeRounds, `benchmark` its full name: its time from the click
// against its floor (the median of its rounds), and its first round in a program started for it,
// as goals.h says (saveAgainstFloor), a plain write of the same bytes beside them. Its write calls on its busiest
// file at most kWriteCallsAFile; its bytes handed to write calls at most the pages it dirties plus
// its journal; its flushes of files at most one a file it changed plus the journal's; its journal at
// most twice the bytes it changed plus 4 KiB a file it changed.
bool saveGoals(const std::string& row, const std::string& benchmark);

// The rows of the CPU a save spends (the whole process's, worker threads included), in its rounds
// and in its first rounds: at most kCpuFactor times one plain pass over the bytes it handles
// (one_pass.h).
inline constexpr double kCpuFactor = 8;
bool cpuGoals(const std::string& row, const std::string& benchmark);

// The usual registration of such a row: one iteration of its rounds, the time given by the rounds.
void clickRow(benchmark::internal::Benchmark* b);

// The name Google Benchmark gives a row registered with clickRow, e.g. "DesktopDeletion/20000".
std::string clickRowName(const std::string& nameAndArgs);

}  // namespace bench
