// Borvantide on the desktop: sets up the data root, shows the main window and runs the event loop.
//   --quit-after-start   ends as soon as the main window is shown and idle (start-up timing)
//   --screenshot FILE    saves a PNG of the main window once it is shown, then ends
#include "core/paths.h"
#include "desktop/desktop_program.h"
#include "desktop/form_window.h"
#include "desktop/program_forms.h"

#include <QApplication>
#include <QMessageBox>
#include <QPixmap>
#include <QStringList>
#include <QTimer>

#include <cstdio>

namespace {

// The window of the main form, once it is shown.
QWidget* mainWindow(desktop::DesktopProgram& program, const ui::FormRegistry& registry) {
    ui::Form* form = program.app().findLoaded(registry.mainForm());
    return form ? program.windows().windowOf(*form) : nullptr;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication qt(argc, argv);
    desktop::applyProgramLook(qt);

    const QStringList args = QApplication::arguments();
    const bool quitAfterStart = args.contains(QStringLiteral("--quit-after-start"));
    const qsizetype shotAt = args.indexOf(QStringLiteral("--screenshot"));
    const QString screenshotFile = shotAt >= 0 ? args.value(shotAt + 1) : QString();
    if (shotAt >= 0 && screenshotFile.isEmpty()) {
        std::fprintf(stderr, "--screenshot needs a file name\n");
        return 2;
    }

    if (const QString problem = desktop::prepareDataRoot(core::dataRoot()); !problem.isEmpty())
        QMessageBox::critical(nullptr, QApplication::applicationName(), problem);

    ui::FormRegistry registry;
    desktop::registerProgramForms(registry);
    desktop::DesktopProgram program(registry);
    if (!program.start()) {
        std::fprintf(stderr, "The main window could not be shown.\n");
        return 1;
    }

    // Both run once the event queue is empty: the window is on screen and the program idle.
    if (!screenshotFile.isEmpty()) {
        QTimer::singleShot(0, &qt, [&] {
            QWidget* window = mainWindow(program, registry);
            const bool saved = window && window->grab().save(screenshotFile, "PNG");
            if (!saved) std::fprintf(stderr, "The screenshot could not be saved.\n");
            QApplication::exit(saved ? 0 : 1);
        });
    } else if (quitAfterStart) {
        QTimer::singleShot(0, &qt, [] { QApplication::exit(0); });
    }
    return qt.exec();
}
