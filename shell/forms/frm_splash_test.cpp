/*
 * Shows the splash window and moves a simulated clock, so the five seconds are checked to the
 * millisecond without waiting. Whether the window is still open is asked of the application by
 * name, since the form may be gone.
 */
#include "shell/forms/frm_splash.h"

#include "shell/forms/shell_form_test.h"

#include <gtest/gtest.h>

namespace shell {
namespace {

class SplashTest : public testing::ShellFormTest {
protected:
    frmSplash& showSplash() {
        frmSplash& splash = app.form<frmSplash>();
        splash.show();
        return splash;
    }
};

TEST_F(SplashTest, ShowsNameAndVersionOnTwoLines) {
    frmSplash& splash = showSplash();
    EXPECT_EQ(splash.lblVersion.caption(), "Versione 3.9.6\r2024");
    EXPECT_EQ(splash.lblProductName.caption(), "Borvantide");
    EXPECT_EQ(splash.lblCompanyProduct.caption(), "AGGIORNAMENTO 2024");
}

TEST_F(SplashTest, ClosesByItselfAfterFiveSeconds) {
    showSplash();
    // One millisecond short of the 5000 set in Form_Load; the next step reaches it exactly.
    user.advanceClock(4999);
    EXPECT_NE(app.findLoaded("frmSplash"), nullptr);
    user.advanceClock(1);
    EXPECT_EQ(app.findLoaded("frmSplash"), nullptr);
}

TEST_F(SplashTest, ClosesAtOnceOnAClickOrAKey) {
    user.click(showSplash().Frame1);
    EXPECT_EQ(app.findLoaded("frmSplash"), nullptr);
    user.advanceClock(10000);  // the timer went with the window

    user.pressKey(showSplash(), ui::Key::forCharacter('x'));
    EXPECT_EQ(app.findLoaded("frmSplash"), nullptr);
}

TEST_F(SplashTest, ShowingItAgainWhileOpenDoesNotRestartTheFiveSeconds) {
    showSplash();
    user.advanceClock(3000);
    // The form is still loaded, so Form_Load does not run again: 3000 and 2000 add up to the first
    // 5000.
    showSplash();
    user.advanceClock(2000);
    EXPECT_EQ(app.findLoaded("frmSplash"), nullptr);
}

}  // namespace
}  // namespace shell
