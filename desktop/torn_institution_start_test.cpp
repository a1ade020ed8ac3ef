// The real program started on an institution file one byte short of its record, its boxes
// answered on the real dialogs: the file is told before the main window asks for the name, and
// neither box comes back by itself, however the windows are activated around them, until the
// clerk acts.
#include "desktop/desktop_program.h"
#include "desktop/form_window.h"
#include "desktop/smoke_files.h"
#include "desktop/smoke_fixture.h"
#include "platform/ui/ui.h"
#include "platform/ui/user_actions.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

namespace desktop {
namespace {

class TornInstitutionStart : public smoke::SmokeFixture {};

TEST_F(TornInstitutionStart, TheFileIsToldFirstAndNeitherBoxComesBackByItself) {
    ASSERT_TRUE(prepareDataRoot(root_).isEmpty());
    program::registerProgramForms(registry_);
    smoke::poke(root_ / "Params" / "Ente.dat", 0, smoke::text("TORN NAME", 59));
    DesktopProgram program(registry_);

    answer(QStringLiteral("OK"));
    answer(QStringLiteral("OK"));
    ASSERT_TRUE(program.start());
    const QString told = QStringLiteral("Il file Params/Ente.dat \u00e8 incompleto");
    const QString asked = QStringLiteral("Inserire denominazione Ente");
    EXPECT_EQ(boxTexts_, (QStringList{told, asked}));

    // The splash window goes and hands the activation back: the name is asked once more, as over
    // an empty file, and the file, told already, is not told again.
    answer(QStringLiteral("OK"));
    program.actions().advanceClock(5000);
    EXPECT_EQ(program.app().findLoaded("frmSplash"), nullptr);
    EXPECT_EQ(boxTexts_, (QStringList{told, asked, asked}));

    // Time passes and the main window is brought to the front again by the window system: no box.
    ui::Form* main = program.app().findLoaded("Form1");
    ASSERT_NE(main, nullptr);
    FormWindow* window = program.windows().windowOf(*main);
    ASSERT_NE(window, nullptr);
    for (int i = 0; i < 4; ++i) {
        program.actions().advanceClock(5000);
        window->activateWindow();
        QTest::qWait(30);
    }
    EXPECT_EQ(boxTexts_, (QStringList{told, asked, asked}));
    program.app().end();
}

}  // namespace
}  // namespace desktop
