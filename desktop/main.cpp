// Borvantide on the desktop: sets up the data root, shows the main window and runs the event loop.
//   --quit-after-start   ends as soon as the main window is shown and the program idle (start-up
//                        timing); a message box the main window puts up at start is closed
// The program runs alone on its data root: a second start on the same root ends with status 3;
// where the root cannot be had alone or saved into, the data opens read-only, and the person is told.
//   --screenshot FILE    the same, after saving a PNG of the main window
//   --form NAME          with --screenshot: the registered form of that class name is shown over
//                        the main window (as its menu would show it) and the PNG is of its window
#include "core/data_root_lock.h"
#include "core/paths.h"
#include "core/read_only_data.h"
#include "core/save_journal.h"
#include "desktop/desktop_program.h"
#include "desktop/form_window.h"
#include "program/program_forms.h"

#include <QApplication>
#include <QMessageBox>
#include <QPixmap>
#include <QStringList>
#include <QTimer>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace {

// The window of a form, once it is shown.
QWidget* windowOf(desktop::DesktopProgram& program, const std::string& className) {
    ui::Form* form = program.app().findLoaded(className);
    return form ? program.windows().windowOf(*form) : nullptr;
}

// A box before the main window; --quit-after-start closes it as soon as it is up.
void tellAtStart(QMessageBox::Icon icon, const std::string& text, bool quitAfterStart) {
    QMessageBox box(icon, QApplication::applicationName(), QString::fromStdString(text));
    if (quitAfterStart) QTimer::singleShot(0, &box, &QMessageBox::close);
    box.exec();
}

}  // namespace

int main(int argc, char** argv) {
    // Started from a terminal but not in its foreground (from a script, under timeout), the program
    // would be stopped by the terminal the first time anything writes a warning to it, and wait
    // for ever: a window program is never stopped for its terminal.
    std::signal(SIGTTOU, SIG_IGN);
    std::signal(SIGTTIN, SIG_IGN);
    QApplication qt(argc, argv);
    desktop::applyProgramLook(qt);

    const QStringList args = QApplication::arguments();
    const qsizetype shotAt = args.indexOf(QStringLiteral("--screenshot"));
    const QString screenshotFile = shotAt >= 0 ? args.value(shotAt + 1) : QString();
    if (shotAt >= 0 && screenshotFile.isEmpty()) {
        std::fprintf(stderr, "--screenshot needs a file name\n");
        return 2;
    }
    const bool quitAfterStart = shotAt >= 0 || args.contains(QStringLiteral("--quit-after-start"));
    const qsizetype formAt = args.indexOf(QStringLiteral("--form"));
    const std::string shownForm = formAt >= 0 ? args.value(formAt + 1).toStdString() : std::string();
    if (formAt >= 0 && (shownForm.empty() || shotAt < 0)) {
        std::fprintf(stderr, "--form needs a form's class name, and --screenshot\n");
        return 2;
    }

    // A second copy on the same data would undo or overwrite the saves of the first: it is told so
    // (on the screen and on standard error) and ends, having changed nothing. The root is resolved
    // once, so that the folder locked is the folder recovered and saved into, however it was written.
    const std::filesystem::path root = core::settleDataRoot();
    const core::DataRootLock lock(root);
    if (lock.alreadyHeld()) {
        const std::string refusal = lock.refusal();
        std::fprintf(stderr, "%s\n", refusal.c_str());
        tellAtStart(QMessageBox::Critical, refusal, quitAfterStart);
        return 3;
    }
    // Without the root to itself, or where no save could be stored, the program shows the data
    // read-only: it runs no recovery (another copy may be saving) and refuses every save.
    std::optional<core::ReadOnlyCause> readOnly;
    // Opened by the start-up's check of the report database and kept for the main window's
    // bindings, so that the file is opened once.
    std::shared_ptr<db::Database> reportDatabase;
    if (!lock.held())
        readOnly = core::ReadOnlyCause::NoLock;
    else if (!core::journalWritable(core::saveJournalPath()))
        readOnly = core::ReadOnlyCause::NotWritable;
    if (readOnly) {
        core::setDataReadOnly(true);
        const std::string notice = core::readOnlyNotice(root, *readOnly);
        std::fprintf(stderr, "%s\n", notice.c_str());
        tellAtStart(QMessageBox::Warning, notice, quitAfterStart);
    } else {
        // What the recovery tells goes on standard error too, before its box waits for the person.
        const auto tellRecovery = [&](const std::string& text) {
            std::fprintf(stderr, "%s\n", text.c_str());
            tellAtStart(QMessageBox::Warning, text, quitAfterStart);
        };
        if (const QString problem = desktop::prepareDataRoot(root, tellRecovery, &reportDatabase); !problem.isEmpty())
            tellAtStart(QMessageBox::Critical, problem.toStdString(), quitAfterStart);
    }

    ui::FormRegistry registry;
    program::registerProgramForms(registry);
    if (!shownForm.empty() && !registry.find(shownForm)) {
        std::fprintf(stderr, "No form is registered as %s.\n", shownForm.c_str());
        return 2;
    }
    desktop::DesktopProgram program(registry);
    const std::string pictured = shownForm.empty() ? registry.mainForm() : shownForm;

    // Runs whenever the event queue is empty: the main window is on screen and the program waits
    // for the person, possibly inside a message box the main window asked at start; such a box is
    // closed so that the start can finish, and the program ends once no box is left.
    bool screenshotSaved = false;
    QTimer idle;
    idle.setInterval(0);
    QObject::connect(&idle, &QTimer::timeout, &qt, [&] {
        if (QWidget* box = QApplication::activeModalWidget()) {
            box->close();
            return;
        }
        if (!screenshotFile.isEmpty()) {
            QWidget* window = windowOf(program, pictured);
            screenshotSaved = window && window->grab().save(screenshotFile, "PNG");
            if (!screenshotSaved) std::fprintf(stderr, "The screenshot could not be saved.\n");
        }
        QApplication::exit(0);
    });
    if (quitAfterStart) idle.start();

    if (!program.start()) {
        std::fprintf(stderr, "The main window could not be shown.\n");
        return 1;
    }
    if (!shownForm.empty()) {
        if (ui::Form* form = program.app().form(shownForm)) form->show();
    }
    const int code = qt.exec();
    if (!screenshotFile.isEmpty() && !screenshotSaved) return 1;
    return code;
}
