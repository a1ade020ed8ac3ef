#pragma once
// The whole program on the desktop's real windows (drawn offscreen) over a data root of its own,
// for the benchmarks of user actions. Message boxes are answered Yes (or OK) where one was
// expected; any other is a problem of the run, and so is an action the runtime refused.
#include "bench/data_root.h"
#include "desktop/desktop_program.h"
#include "platform/ui/ui.h"
#include "program/program_forms.h"

#include <QTimer>

#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace bench {

class DesktopSession {
public:
    // A fresh data root with the program's own data in it, for the benchmark's data set.
    DesktopSession();
    // The same on a data root another process made.
    explicit DesktopSession(const std::filesystem::path& existingRoot);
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
    // The event loop runs for `seconds` with nothing to do, as between two of the person's actions;
    // no box is watched for meanwhile.
    void idleFor(int seconds);

    void pickItem(ui::ComboBox& combo, const std::string& text);

    // Closes the form, then runs what undoes the round's writes, so that each round starts alike.
    void close(ui::Form& form);
    std::function<void()> afterClose;

private:
    void prepare();
    void answerBox();

    DataRoot root_;
    ui::FormRegistry registry_;
    std::unique_ptr<desktop::DesktopProgram> program_;
    QTimer boxWatch_;
    std::deque<std::string> boxesExpected_;
    std::filesystem::path fileAnswer_;
    std::string problem_;
};

}  // namespace bench
