// Data opened read-only looks so on the desktop for as long as the program runs: the box at start
// goes, the main window's title keeps saying it.
#include "core/read_only_data.h"
#include "desktop/desktop_program.h"
#include "desktop/form_window.h"
#include "desktop/smoke_files.h"
#include "desktop/smoke_fixture.h"
#include "platform/ui/ui.h"
#include "platform/ui/user_actions.h"

#include <gtest/gtest.h>

#include <string>

namespace desktop {
namespace {

class ReadOnlyTitle : public smoke::ProgramFixture {
protected:
    ~ReadOnlyTitle() override { core::setDataReadOnly(false); }

    std::string mainTitle(DesktopProgram& program) {
        const ui::Form* main = program.app().findLoaded("Form1");
        const FormWindow* window = main ? program.windows().windowOf(*main) : nullptr;
        return window ? window->windowTitle().toStdString() : std::string();
    }
};

TEST_F(ReadOnlyTitle, TheMainWindowOfDataOpenedReadOnlySaysSoAndTheWritableOneDoesNot) {
    for (const bool readOnly : {false, true}) {
        SCOPED_TRACE(readOnly ? "read-only" : "writable");
        core::setDataReadOnly(readOnly);
        DesktopProgram program(registry_);
        ASSERT_TRUE(program.start());
        const std::string expected = readOnly ? "Borvantide 3.9.6 - versione 2024  (sola lettura)"
                                              : "Borvantide 3.9.6 - versione 2024  ";
        EXPECT_EQ(mainTitle(program), expected);
        // The splash window goes and the main window is active again: the title stays.
        program.actions().advanceClock(5000);
        ASSERT_EQ(program.app().findLoaded("frmSplash"), nullptr);
        EXPECT_EQ(mainTitle(program), expected);
        program.app().end();
    }
}

}  // namespace
}  // namespace desktop
