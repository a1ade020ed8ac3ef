/*
 * Drives the authorisation form as a person would, with keys, typing, pasting and the menu, and
 * checks the focus, the texts, the messages and the open file numbers that result. The fixture
 * prepares a parameter file under the session's data root before a test body runs, and each test
 * then gets the form through shown().
 */
#include "overtime/forms/frm_comp_straord.h"

#include "core/file_numbers.h"
#include "testing/form_test.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace overtime {
namespace {

class FrmCompStraordTest : public harness::FormTest {
protected:
    // The stream is a temporary, so the 32 zero bytes are written and the file closed by the end
    // of the statement, before a test can show the form.
    FrmCompStraordTest() {
        std::filesystem::create_directories(session.dataRoot() / "Params");
        std::ofstream(session.dataRoot() / "Params/Conprev.dat", std::ios::binary) << std::string(32, '\0');
    }

    frmCompStraord& shown() {
        auto& form = app.form<frmCompStraord>();
        form.show();
        return form;
    }
};

TEST_F(FrmCompStraordTest, TheFirstStepIsReachedByTabInItsOrder) {
    frmCompStraord& form = shown();
    EXPECT_TRUE(form.Combo1.hasFocus());
    // The list is the expected tab order after Combo1; a failure prints the name of the control
    // that missed the focus.
    for (ui::Control* next : std::initializer_list<ui::Control*>{&form.txtDataEle, &form.txtNumDip, &form.cmdAttiva}) {
        user.pressKey(form, ui::Key::forCode(ui::keys::Tab));
        EXPECT_TRUE(next->hasFocus()) << next->name();
    }
    EXPECT_TRUE(messages().empty());
}

// A refused character costs the end of the text, and the person types on after what is left.
TEST_F(FrmCompStraordTest, TypingGoesOnAfterARefusedCharacterInTheElectionDate) {
    frmCompStraord& form = shown();
    const std::string refusal = "Il formato ( . ) non è esatto. Inserire il simbolo  ( / )  oppure  ( - )  ";
    ASSERT_TRUE(user.typeText(form.txtDataEle, "12."));
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(lastMessage(), refusal);
    EXPECT_EQ(form.txtDataEle.text(), "12");
    // Typing goes on from the "12" left by the refusal. The slashes stay while the box has the
    // focus and become hyphens only when Tab leaves it.
    ASSERT_TRUE(user.typeText(form.txtDataEle, "/05/09"));
    EXPECT_EQ(form.txtDataEle.text(), "12/05/09");
    user.pressKey(form, ui::Key::forCode(ui::keys::Tab));
    EXPECT_EQ(form.txtDataEle.text(), "12-05-09");

    // Pasted at once, the refused characters go with one message and the others stay.
    ASSERT_TRUE(user.replaceText(form.txtDataEle, ""));
    ASSERT_TRUE(user.paste(form.txtDataEle, "1.5.9"));
    // The count is of the whole test: one message from the typed dot and one from the paste,
    // although the pasted text held two dots.
    EXPECT_EQ(messages().size(), 2u);
    EXPECT_EQ(form.txtDataEle.text(), "159");
    ASSERT_TRUE(user.replaceText(form.txtDataEle, "1-5-9"));
    EXPECT_EQ(form.txtDataEle.text(), "1-5-9");
}

TEST_F(FrmCompStraordTest, EsciUnloadsTheFormAndClosesItsFileNumbers) {
    frmCompStraord& form = shown();
    // Both numbers must be open first, otherwise finding them closed after the menu choice would
    // prove nothing.
    ASSERT_TRUE(app.files().isOpen(kRatesFileNumber));
    ASSERT_TRUE(app.files().isOpen(kNamesFileNumber));
    user.chooseMenu(form.mnuEsci);
    EXPECT_EQ(app.findLoaded("frmCompStraord"), nullptr);
    for (int number : {1, 2, 3, 4, 5, 6, 8}) EXPECT_FALSE(app.files().isOpen(number)) << number;
}

TEST_F(FrmCompStraordTest, TheNameListsTellWhatAPickDoes) {
    frmCompStraord& form = shown();
    EXPECT_EQ(form.cboDipendenti.toolTipText(),
              "Selezionare il nominativo in elenco. Se non presente in elenco inserire il nuovo nominativo nella "
              "casella sottostante");
    EXPECT_EQ(form.List1.toolTipText(), "Selezionare il nominativo se lo si deve modificare");
}

}  // namespace
}  // namespace overtime
