// Two forms of one class compared as a person sees them: alike when opened the same way, and each
// thing that sets them apart named with what either shows.
#include "testing/form_state.h"

#include "testing/demo/frm_demo.h"
#include "testing/session.h"

#include <gtest/gtest.h>

namespace harness {
namespace {

FormState openedDemo(const std::function<void(demo::frmDemo&, ui::UserActions&)>& walk) {
    Session session;
    auto& form = session.app.form<demo::frmDemo>();
    form.show();
    walk(form, session.user);
    return formStateOf(form);
}

TEST(FormState, FormsOpenedAlikeShowNoDifference) {
    const auto walk = [](demo::frmDemo& f, ui::UserActions& user) { user.replaceText(f.txtNome, "Rossi"); };
    EXPECT_EQ(formStateDifferences(openedDemo(walk), openedDemo(walk)), "");
}

TEST(FormState, EachDifferenceNamesItsControlWithWhatBothShow) {
    const FormState fresh = openedDemo([](demo::frmDemo&, ui::UserActions&) {});
    const FormState walked = openedDemo([](demo::frmDemo& f, ui::UserActions& user) {
        user.click(f.Check1);             // a value, and a box enabled
        user.pick(f.cboTipo, 1);          // a list's selection, and a caption following it
        user.clickCell(f.grdElenco, 2, 0);
        f.grdElenco.setTextMatrix(2, 1, "0,00");   // a cell
        f.SSTab1.setTab(1);
        f.mnuEsci.setChecked(true);
        f.cmdSalva.setVisible(false);
    });
    const std::string differences = formStateDifferences(fresh, walked);
    for (const char* control : {"Check1: expected visible enabled caption \"Importo\" value 0",
                                "txtImporto: expected visible disabled", "cboTipo: ", "lblScelta: ",
                                "\"12,50\"", "SSTab1: ", "mnuEsci: ", "cmdSalva: expected visible enabled"})
        EXPECT_NE(differences.find(control), std::string::npos) << control << "\n" << differences;
    for (const char* alike : {"txtNome:", "lblEco:", "Option1:", "Frame1:"})
        EXPECT_EQ(differences.find(alike), std::string::npos) << alike << "\n" << differences;
}

}  // namespace
}  // namespace harness
