#pragma once
// The program on the desktop: the forms runtime with the desktop's services (message boxes,
// report engine, printer), every shown form in its window, the person's input forwarded as user
// actions and real time driving the timers. main() makes one; the smoke tests make one too.
#include "core/start_recovery.h"
#include "desktop/clock_driver.h"
#include "desktop/desktop_printer.h"
#include "desktop/desktop_report_engine.h"
#include "desktop/form_windows.h"
#include "desktop/idle_memory_release.h"
#include "desktop/input_router.h"
#include "desktop/message_box_dialog.h"
#include "platform/ui/application.h"
#include "platform/ui/user_actions.h"

#include <QString>

#include <filesystem>
#include <memory>

class QApplication;

namespace db {
class Database;
}

namespace desktop {

// The look the forms were drawn for: one style on every machine and a small sans-serif font; Qt's
// own dialogs and buttons in Italian.
void applyProgramLook(QApplication& qt);

// Makes sure the data root and what comes with the program are there, a save left unfinished by
// a kill or a power cut undone first (with the data root already held by this program alone).
// What the recovery must tell (files a save that could not be undone whole may have left
// half-saved; data now read-only because its journal could not be acted on or set aside) goes to
// `tell`, which returns once the person has seen it; without `tell` it is returned. Returns the
// message for the person when something could not be set up; empty when all is well. The report
// database's connection goes to `reportDatabase` when given, for the main window to bind on
// without opening the file again. Report definitions come into the data root as each report is
// first run.
QString prepareDataRoot(const std::filesystem::path& dataRoot, const core::TellAtStart& tell = {},
                        std::shared_ptr<db::Database>* reportDatabase = nullptr);

class DesktopProgram {
public:
    explicit DesktopProgram(const ui::FormRegistry& registry);
    ~DesktopProgram();
    DesktopProgram(const DesktopProgram&) = delete;
    DesktopProgram& operator=(const DesktopProgram&) = delete;

    // Loads and shows the registered main window.
    bool start() { return app_.start(); }

    ui::Application& app() { return app_; }
    ui::UserActions& actions() { return actions_; }
    FormWindows& windows() { return *windows_; }
    DesktopReportEngine& reportEngine() { return reportEngine_; }
    // Tells the person something in an information box (where a print went).
    void tell(const QString& text);

private:
    MessageBoxDialogs messageBoxes_;
    DesktopReportEngine reportEngine_;
    DesktopPrinter printer_;
    ui::Application app_;
    ui::UserActions actions_{app_};
    std::unique_ptr<FormWindows> windows_;
    std::unique_ptr<InputRouter> router_;
    std::unique_ptr<ClockDriver> clock_;
    IdleMemoryRelease memoryRelease_;
};

}  // namespace desktop
