// The revision forms' fiscal-code boxes and the calculator that fills them.
#include "stations/forms/member_revision_form.h"

#include "core/blanks.h"
#include "core/number_readers.h"
#include "core/text_case.h"
#include "stations/fiscal_code_input.h"
#include "stations/forms/frm_cod_fisc.h"

namespace stations {

// The selector kept in Label19 outlives the focus: takeFiscalCode uses it to choose the box that
// receives the code, and calculatorNames to choose whose names go to the calculator.
void MemberRevisionForm::fiscalBoxGotFocus(const char* selector) {
    Label19.setCaption(selector);
    mnuCodFisc.setEnabled(true);
}

void MemberRevisionForm::fiscalBoxLostFocus(ui::TextBox& box) {
    // Done before either return, so the menu stays enabled only while a fiscal-code box has the
    // focus.
    mnuCodFisc.setEnabled(false);
    // The calculator on screen writes the code itself.
    if (ui::Form* calculator = app().findLoaded("frmCodFisc"); calculator && calculator->visible()) return;
    // Only the length is checked here. An empty box fails it too, so the message appears and the
    // focus comes back.
    if (box.text().size() == kFiscalCodeLength) {
        box.setText(core::upperCase(box.text()));
        return;
    }
    msgBox("Codice Fiscale inesatto. Sono stati inseriti meno di 16 caratteri", ui::MsgButtons::Ok, ui::MsgIcon::None,
           "Errore!");
    box.setFocus();
}

void MemberRevisionForm::fillCalculator(const std::string& surname, const std::string& name) {
    if (const auto calculator = app().entry<frmCodFisc>("frmCodFisc"))
        calculator->openFor(className(), core::trimBlanks(surname), core::trimBlanks(name));
}

MemberRevisionForm::CodeTakenBy MemberRevisionForm::takeFiscalCode(const std::string& code) {
    // With the member panel hidden nothing is written, and the result tells the caller that no box
    // took the code.
    if (!Frame1.visible()) return CodeTakenBy::NoBox;
    // "1" for the member's box, "0" for the substitute's; anything else selects neither.
    const auto selector = core::readLocaleNumber(Label19.caption());
    if (!selector || (*selector != 0 && *selector != 1)) return CodeTakenBy::NoBox;
    (*selector == 1 ? txtFisc : txtFisc2).setText(code);
    return CodeTakenBy::MemberPanel;
}

// The names follow the box entered last; with no selector set, the calculator opens with both
// names empty.
void MemberRevisionForm::calculatorNames() {
    if (Label19.caption() == "1")
        fillCalculator(txtComponente.text(), txtNome.text());
    else if (Label19.caption() == "0")
        fillCalculator(txtSostituto.text(), txtNomeS.text());
    else
        fillCalculator("", "");
}

}  // namespace stations
