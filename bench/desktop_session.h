#pragma once
// The whole program on the desktop's real windows (drawn offscreen) over a data root of its own,
// for the benchmarks of user actions. Message boxes are answered Yes (or OK) where one was
// expected; any other is a problem of the run, and so is an action the runtime refused.
#include "bench/data_root.h"
#include "bench/file_changes.h"
#include "desktop/desktop_program.h"
#include "platform/ui/ui.h"
#include "program/program_forms.h"

#include <benchmark/benchmark.h>

#include <QTimer>

#include <chrono>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace bench {

class DesktopSession {
public:
    // A fresh data root with the program's own data in it, for the benchmark's data set.
    DesktopSession();
    ~DesktopSession();
    DesktopSession(const DesktopSession&) = delete;
    DesktopSession& operator=(const DesktopSession&) = delete;

    const std::filesystem::path& root() const { return root_.path(); }
    // The program on the data root's files.
    void start();

    ui::UserActions& user() { return program_->actions(); }
    desktop::DesktopProgram& program() { return *program_; }
    template <class F>
    F& form() { return program_->app().form<F>(); }
    const std::string& problem() const { return problem_; }
    void check(const ui::ActionResult& done, const char* what) {
        if (!done) fail(std::string(what) + ": " + done.why);
    }
    void fail(const std::string& what) {
        if (problem_.empty()) problem_ = what;
    }
    // A box is expected next, whose text holds `text` (any text when empty).
    void expectBox(const std::string& text = {}) { boxesExpected_.push_back(text); }
    // The next file dialog is answered with this file, as if the person typed it and saved.
    void expectFileDialog(const std::filesystem::path& file) { fileAnswer_ = file; }

    // The windows redraw what the action changed, as the event loop does once the action is over.
    static void settle();

    void pickItem(ui::ComboBox& combo, const std::string& text);

    // Closes the form, then runs what undoes the round's writes, so that each round starts alike.
    void close(ui::Form& form);
    std::function<void()> afterClose;

private:
    void answerBox();

    DataRoot root_;
    ui::FormRegistry registry_;
    std::unique_ptr<desktop::DesktopProgram> program_;
    QTimer boxWatch_;
    std::deque<std::string> boxesExpected_;
    std::filesystem::path fileAnswer_;
    std::string problem_;
};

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

// One row of the goal table: `rounds` times the clerk's action, each round `prepare` (not timed),
// `action` timed up to the moment the windows have redrawn what it changed, then `after` (not
// timed). The benchmark's time is the median of the rounds; it reports the first round's time too
// ("first_ms"), and the peak resident memory of the rounds (kPeakResidentCounter). With a
// snapshot, each round's changes to its files are put back after `after`, and that restore, timed,
// is the round's baseline ("baseline_ms", the median): the changed bytes written once, each file
// flushed once, plus one flush. "changed_kB" are the bytes the action changed, "written_kB" the
// bytes it handed to write calls on files (medians).
void timeRounds(benchmark::State& state, DesktopSession& session, int rounds, const std::function<void()>& prepare,
                const std::function<void()>& action, const std::function<void()>& after,
                const FileSnapshot* snapshot = nullptr);

// The usual registration of such a row: one iteration of its rounds, the time given by the rounds.
void clickRow(benchmark::internal::Benchmark* b);

// The name Google Benchmark gives a row registered with clickRow, e.g. "DesktopDeletion/20000".
std::string clickRowName(const std::string& nameAndArgs);

}  // namespace bench
