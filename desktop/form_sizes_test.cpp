// Every form of the program opens on a 1366x768 screen with a task bar without running off it.
#include "desktop/desktop_program.h"
#include "desktop/form_window.h"
#include "desktop/menu_bar_view.h"
#include "desktop/qt_values.h"
#include "program/program_forms.h"
#include "platform/ui/ui.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>

namespace desktop {
namespace {

namespace fs = std::filesystem;

// What a 1366x768 screen leaves a window once the task bar has its strip.
constexpr QSize kScreenLeft{1366, 740};
// The title bar and borders a window manager adds; the platform may report less (offscreen
// reports a thin border only).
constexpr int kTitleBar = 30;
constexpr int kBorder = 8;
// The least room a window leaves between a control and its edge.
constexpr int kEdgeRoom = 4;

QSize frameSize(const QWidget& window) {
    const QSize decorated = window.size() + QSize(2 * kBorder, kTitleBar + kBorder);
    return window.frameGeometry().size().expandedTo(decorated);
}

TEST(FormSizes, EveryFormOfTheProgramFitsAScreenOf1366x768WithATaskBar) {
    std::random_device random;
    const fs::path root = fs::temp_directory_path() / ("borv-form-sizes-" + std::to_string(random()));
    setenv("TOLVARINE_ROOT", root.c_str(), 1);
    ASSERT_TRUE(prepareDataRoot(root).isEmpty());
    {
        ui::FormRegistry registry;
        program::registerProgramForms(registry);
        DesktopProgram running(registry);
        // The forms ask for what a fresh data root lacks; any such box is answered unread with its
        // default button, so that a form that asks before it starts stays open to be measured.
        QTimer boxCloser;
        QObject::connect(&boxCloser, &QTimer::timeout, &boxCloser, [] {
            QWidget* box = QApplication::activeModalWidget();
            if (auto* message = qobject_cast<QMessageBox*>(box); message && message->defaultButton())
                message->defaultButton()->click();
            else if (box)
                box->close();
        });
        boxCloser.start(10);

        ASSERT_TRUE(running.start());
        for (const std::string& name : registry.names()) {
            ui::Form* form = running.app().form(name);
            ASSERT_NE(form, nullptr) << name;
            form->show();
            FormWindow* window = running.windows().windowOf(*form);
            ASSERT_NE(window, nullptr) << name;
            ASSERT_TRUE(QTest::qWaitForWindowExposed(window)) << name;
            const QSize frame = frameSize(*window);
            EXPECT_LE(frame.width(), kScreenLeft.width()) << name << " is " << frame.width() << " pixels wide";
            EXPECT_LE(frame.height(), kScreenLeft.height()) << name << " is " << frame.height() << " pixels high";
            // Nothing the form shows touches the window's edge: a frame or a button there keeps its
            // border.
            const int menu = window->menuBar() && window->menuBar()->bar() ? window->menuBar()->bar()->height() : 0;
            for (const ui::Control* c : form->controls()) {
                if (c->container() || !c->visible() || c->kind() == ui::ControlKind::Menu ||
                    c->kind() == ui::ControlKind::Timer)
                    continue;
                EXPECT_LE(pixels(c->left() + c->width()) + kEdgeRoom, window->width()) << name << "." << c->name();
                EXPECT_LE(pixels(c->top() + c->height()) + kEdgeRoom, window->height() - menu) << name << "." << c->name();
            }
        }
        running.app().end();
    }
    unsetenv("TOLVARINE_ROOT");
    std::error_code ignored;
    fs::remove_all(root, ignored);
}

}  // namespace
}  // namespace desktop
