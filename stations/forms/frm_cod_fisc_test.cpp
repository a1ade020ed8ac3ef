/*
 * Checks which form and which box receive the code from the calculator, and that the waiting forms
 * are enabled again afterwards. The revision forms are real ones, put into the wanted state
 * through their frames and the selector label. openFrom shows the calculator without naming an
 * opener, so those tests go through the choice by visibility; a test that needs a named opener
 * calls openFor as well.
 */
#include "stations/forms/frm_cod_fisc.h"
#include "stations/forms/frm_mod_seggi.h"
#include "stations/forms/frm_mod_speciale.h"

#include "testing/form_test.h"

#include <gtest/gtest.h>

namespace stations {
namespace {

// Written straight into the code box, so no test depends on the municipality database or on the
// computation.
constexpr const char* kCode = "RSSMRA80A01H501U";

class CodFiscHandOverTest : public harness::FormTest {
protected:
    CodFiscHandOverTest() {
        forms.add<frmCodFisc>("frmCodFisc");
        forms.add<frmModSeggi>("frmModSeggi");
        forms.add<frmModSpeciale>("frmModSpeciale");
    }
    // The calculator as a revision form opens it: the opener shown and disabled, the code computed.
    frmCodFisc& openFrom(ui::Form& opener) {
        opener.show();
        opener.setEnabled(false);
        // show() alone leaves the calculator's opener_ empty, unlike openFor.
        auto& calculator = app.form<frmCodFisc>();
        calculator.show();
        calculator.txtCodiceFiscale.setText(kCode);
        return calculator;
    }
    static void panels(frmModSeggi& f, bool member, bool add, const char* selector) {
        f.Frame1.setVisible(member);
        f.Frame2.setVisible(add);
        f.Label19.setCaption(selector);
    }
};

TEST_F(CodFiscHandOverTest, TheNormalRevisionTakesTheCodeInThePanelShown) {
    struct Case {
        bool member, add;
        const char* selector;
        std::string txtFisc, txtFisc2, text9;
        bool calculatorStays;
    };
    // With both frames shown the code goes to Text9 and the calculator stays. With Frame1 alone,
    // selector "1" fills txtFisc, "0" fills txtFisc2 and "x" fills nothing. With Frame1 hidden no
    // box takes the code, yet the calculator closes.
    for (const Case& c : {Case{true, true, "1", "", "", kCode, true}, Case{true, false, "1", kCode, "", "", false},
                          Case{true, false, "0", "", kCode, "", false}, Case{true, false, "x", "", "", "", false},
                          Case{false, false, "1", "", "", "", false}}) {
        auto& revision = app.form<frmModSeggi>();
        panels(revision, c.member, c.add, c.selector);
        frmCodFisc& calculator = openFrom(revision);
        user.click(calculator.cmdEsporta);
        EXPECT_EQ(revision.txtFisc.text(), c.txtFisc) << c.selector << c.add;
        EXPECT_EQ(revision.txtFisc2.text(), c.txtFisc2) << c.selector << c.add;
        EXPECT_EQ(revision.Text9.text(), c.text9) << c.selector << c.add;
        EXPECT_TRUE(revision.enabled());
        EXPECT_EQ(app.findLoaded("frmCodFisc") != nullptr, c.calculatorStays);
        // The calculator must go before the next case, which expects to start with a new one.
        if (c.calculatorStays) calculator.unload();
        revision.unload();
    }
}

// In the first half frmModSeggi is not loaded at all, so the visible frmModSpeciale gets the code.
TEST_F(CodFiscHandOverTest, TheSpecialRevisionTakesTheCodeOnlyWhenTheNormalOneIsNotShown) {
    auto& special = app.form<frmModSpeciale>();
    special.Frame1.setVisible(true);
    special.Label19.setCaption("0");
    frmCodFisc& calculator = openFrom(special);
    user.click(calculator.cmdEsporta);
    EXPECT_EQ(special.txtFisc2.text(), kCode);
    EXPECT_TRUE(special.enabled());
    EXPECT_EQ(app.findLoaded("frmCodFisc"), nullptr);

    auto& normal = app.form<frmModSeggi>();
    panels(normal, true, false, "1");
    // Emptied so that a code wrongly given to this form again would show in the last check.
    special.txtFisc2.setText("");
    normal.show();
    // Both revision forms are visible now and no opener is named, so the normal one comes first
    // although the special one was used to open the calculator.
    user.click(openFrom(special).cmdEsporta);
    EXPECT_EQ(normal.txtFisc.text(), kCode);
    EXPECT_EQ(special.txtFisc2.text(), "");
}

TEST_F(CodFiscHandOverTest, TheFormThatOpenedTheCalculatorTakesTheCodeWhateverElseIsOnScreen) {
    auto& normal = app.form<frmModSeggi>();
    panels(normal, true, false, "1");
    normal.show();
    auto& special = app.form<frmModSpeciale>();
    special.Frame1.setVisible(true);
    special.Label19.setCaption("1");
    frmCodFisc& calculator = openFrom(special);
    // Naming the opener overrides the preference for the normal form. openFor writes only the two
    // name boxes, so the code set by openFrom is still there.
    calculator.openFor("frmModSpeciale", "", "");
    // Disabled although it is not the opener, to show that closing enables frmModSeggi by its
    // fixed name too.
    normal.setEnabled(false);
    user.click(calculator.cmdEsporta);
    EXPECT_EQ(special.txtFisc.text(), kCode);
    EXPECT_EQ(normal.txtFisc.text(), "");
    EXPECT_TRUE(normal.enabled());
    EXPECT_TRUE(special.enabled());
}

TEST_F(CodFiscHandOverTest, HoweverTheCalculatorClosesItsOpenerIsUsableAgain) {
    // frmModSpeciale is the telling choice here: it is not among the names handBack always tries,
    // so it comes back only through opener_.
    auto& special = app.form<frmModSpeciale>();
    // Neither way of closing passes through the Esci button, so enabling the opener rests on
    // Form_QueryUnload.
    for (bool byCode : {false, true}) {
        frmCodFisc& calculator = openFrom(special);
        calculator.openFor("frmModSpeciale", "", "");
        if (byCode)
            calculator.unload();
        else
            user.closeForm(calculator);
        EXPECT_EQ(app.findLoaded("frmCodFisc"), nullptr);
        EXPECT_TRUE(special.enabled()) << byCode;
    }
}

TEST_F(CodFiscHandOverTest, ClosingTheWindowGivesBackTheRevisionFormAsEsciDoes) {
    auto& revision = app.form<frmModSeggi>();
    // No opener is named here; frmModSeggi is enabled because handBack looks for it by name.
    frmCodFisc& calculator = openFrom(revision);
    user.closeForm(calculator);
    EXPECT_EQ(app.findLoaded("frmCodFisc"), nullptr);
    EXPECT_TRUE(revision.enabled());
}

}  // namespace
}  // namespace stations
