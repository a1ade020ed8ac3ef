#pragma once
// What the desktop smoke tests share: a fresh data root for each test and message boxes answered
// on the real dialogs.
#include "desktop/control_view.h"
#include "desktop/desktop_program.h"
#include "desktop/form_window.h"
#include "desktop/smoke_files.h"
#include "program/program_forms.h"
#include "platform/ui/control.h"
#include "platform/ui/form_registry.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QStringList>
#include <QTest>
#include <QTimer>

#include <cstdlib>
#include <deque>
#include <filesystem>
#include <random>
#include <string>

namespace desktop::smoke {

namespace fs = std::filesystem;

// A fresh data root for each test, set up as main() sets it up. Message boxes are answered by
// clicking the button a test named beforehand; a box nobody expected is closed and fails the test.
class SmokeFixture : public ::testing::Test {
protected:
    SmokeFixture() {
        std::random_device random;
        root_ = fs::temp_directory_path() / ("borv-desktop-" + std::to_string(random()));
        setenv("TOLVARINE_ROOT", root_.c_str(), 1);
        QObject::connect(&boxWatch_, &QTimer::timeout, &boxWatch_, [this] { answerBox(); });
        boxWatch_.start(10);
    }
    ~SmokeFixture() override {
        EXPECT_TRUE(unexpectedBoxes_.isEmpty()) << unexpectedBoxes_.join(QStringLiteral(" | ")).toStdString();
        unsetenv("TOLVARINE_ROOT");
        std::error_code ignored;
        fs::remove_all(root_, ignored);
    }

    // The next box is answered with the button of this text.
    void answer(const QString& buttonText) { answers_.push_back(buttonText); }

    void answerBox() {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible()) return;
        boxTexts_ << box->text();
        boxWidths_ << box->width();
        if (answers_.empty()) {
            unexpectedBoxes_ << box->text();
            box->close();
            return;
        }
        const QString wanted = answers_.front();
        answers_.pop_front();
        for (QAbstractButton* button : box->buttons())
            if (button->text() == wanted) return QTest::mouseClick(button, Qt::LeftButton);
        unexpectedBoxes_ << box->text() + QStringLiteral(" (no button ") + wanted + QStringLiteral(")");
        box->close();
    }

    template <class W>
    W* widgetOf(DesktopProgram& program, const ui::Control& control) {
        FormWindow* window = program.windows().windowOf(control.form());
        ControlView* view = window ? window->viewOf(control) : nullptr;
        return view ? dynamic_cast<W*>(view->widget()) : nullptr;
    }

    fs::path root_;
    ui::FormRegistry registry_;
    QTimer boxWatch_;
    std::deque<QString> answers_;
    QStringList boxTexts_;         // every box seen, in order
    QList<int> boxWidths_;         // and how wide each was drawn
    QStringList unexpectedBoxes_;
};

// The whole program over a fresh data root that names its institution, so that the main window
// opens as clerks see it daily.
class ProgramFixture : public SmokeFixture {
protected:
    void SetUp() override {
        ASSERT_TRUE(prepareDataRoot(root_).isEmpty());
        program::registerProgramForms(registry_);
        poke(root_ / "Params" / "Ente.dat", 0, text("ROMA", 60));
    }
};

}  // namespace desktop::smoke
