#pragma once
// One run of the program under test: a fresh data root of its own (TOLVARINE_ROOT), scripted
// message boxes, a capturing printer, a place for the capturing report engine, and the
// application with the user actions. The form fixture and the scenario runner both use it.
#include "core/test_root.h"
#include "platform/report/report_engine.h"
#include "platform/ui/application.h"
#include "platform/ui/user_actions.h"
#include "testing/capturing_printer.h"
#include "testing/scripted_message_boxes.h"

#include <memory>
#include <utility>

namespace harness {

class Session {
    // First member: the data root exists before anything else is built, and goes last.
    core::testing::TestRoot root_;
    std::unique_ptr<report::ReportEngine> reportEngine_;

public:
    // The data root exists (empty) before any form loads.
    explicit Session(const ui::FormRegistry* forms = nullptr);
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    const std::filesystem::path& dataRoot() const { return root_.path(); }

    // Installs the report engine the forms run their reports through (the capturing one in
    // tests); the session keeps it.
    template <class Engine, class... Args>
    Engine& installReportEngine(Args&&... args) {
        auto engine = std::make_unique<Engine>(std::forward<Args>(args)...);
        Engine& ref = *engine;
        reportEngine_ = std::move(engine);
        app.setReportEngine(&ref);
        return ref;
    }
    report::ReportEngine* reportEngine() const { return reportEngine_.get(); }

    ScriptedMessageBoxes messageBoxes;
    CapturingPrinter printer;
    ui::Application app;   // after the services it points to, so the forms go first
    ui::UserActions user{app};
};

}  // namespace harness
