#include "statement/forms/frm_mod_rend.h"

#include "core/number_writers.h"
#include "forms_common/election_pickers.h"
#include "statement/amount_box.h"
#include "statement/forms/frm_mod_rend_design.h"
#include "statement/type_names.h"

#include <string_view>

namespace statement {
namespace {

constexpr std::string_view kPostalHalf = "L'importo totale sarà ripartito al 50%";

}  // namespace

frmModRend::frmModRend(ui::Application& app) : StatementForm(app, "frmModRend") {
    applyStatementDesign(modRendDesign(), Frame19, Frame18, Option4);
    cmdRicerca.onClick = [this] { cmdRicerca_Click(); };
    Check1.onClick = [this] { Check1_Click(); };
    // The presidents' box is only checked when left here; the boxes below have more to do.
    wireAmountBox(txtIndennità, Frame3, &Frame3);
    Text1.onLostFocus = [this] { Text1_LostFocus(); };
    txtCartStato.onLostFocus = [this] { txtCartStato_LostFocus(); };
    txtMissioni.onLostFocus = [this] { txtMissioni_LostFocus(); };
    txtAcconti.onLostFocus = [this] { txtAcconti_LostFocus(); };
    Option3.onClick = [this] { Option3_Click(); };
    Option4.onClick = [this] { Option4_Click(); };
}

// ---------------------------------------------------------------------------------------------
// Opening, the election and the layout by type

void frmModRend::Form_Load() {
    setShown({&Label1, &Label10, &txtTotStato, &txtTotComune, &txtTotProv}, false);
    enable({&Check1, &cmdSalva, &txtOnorari, &txtStraordinario, &txtSpeciali, &txtCarico, &txtIndennità, &txtMagMis,
            &txtAta, &txtStampanti, &txtTrasporti, &txtDisciplina, &txtAssunzioni, &txtNecessità, &txtMissioni,
            &txtTotale, &txtAcconti, &txtDifferenza, &txtTotProv, &Text1},
           false);
    forms_common::TipoElezioni(Combo1);
}

void frmModRend::layOut(const std::string& T) {
    // Each type sets only its own things: the layout adds up over the types chosen.
    if (T == "Politiche") {
        setShown({&Option1, &Option2, &Option3, &Option4, &txtCartRegione, &txtCartStato, &Label12, &Label11,
                  &txtCarico2},
                 false);
        Frame3.setCaption(std::string(kPhoneCalls));
        Frame9.setCaption("Spese postali");
        Label13.setCaption("");
    } else if (isOneOf(type(), {"Regionali", "Comunali"})) {
        Frame3.setCaption(std::string(kPhoneCalls));
        Frame9.setCaption("Spese postali");
    } else if (T == "Politiche_Regionali") {
        setShown({&Option1, &Option2, &txtCartRegione, &txtCartStato, &Label9, &Label12, &txtCarico2}, true);
        Frame9.setCaption("Spese spedizione cartoline");
        Label13.setCaption("agli elettori residenti all'estero");
    } else if (T == "Europee_Comunali") {
        setShown({&Option3, &Option4}, true);
        Option3.setCaption(std::string(kPostalHalf));
    } else if (T == "Referendum_Comunali") {
        setShown({&Option1, &Option2, &Option3, &Option4}, true);
        Frame9.setCaption("Spese postali");
        Option1.setCaption(std::string(kHalfSplit));
        Option3.setCaption(std::string(kPostalHalf));
    } else if (T == "Europee") {
        setShown({&Option1, &Option2, &Option3, &Option4}, false);
    } else {
        setShown({&Option1, &Option2, &Option3, &Option4, &txtCartRegione, &txtCartStato, &Label9, &Label12, &Label15,
                  &Label1, &Label10, &txtTotStato},
                 false);
        txtTotComune.setEnabled(false);
    }
}

void frmModRend::forgetElection() {
    // The statement on screen is not that of the election now on the pickers, and the next step
    // is that election's search. Its items are locked again, as "Annulla" does, so that none is
    // left open for typing with no way to save it.
    Check1.setValue(0);
    enable({&Check1, &cmdSalva}, false);
    cmdRicerca.setEnabled(true);
}

// ---------------------------------------------------------------------------------------------
// "Annulla"

void frmModRend::cmdAnnulla_Click() {
    missingItems_.clear();
    Check1.setValue(0);
    Check1.setEnabled(false);
    clearItems();
    cmdRicerca.setEnabled(true);
    cmdSalva.setEnabled(false);
    for (ui::TextBox* box : {&txtTotStato, &txtTotComune, &txtTotProv}) box->setText("");
    resetOptions({&Option1, &Option2, &Option3, &Option4});
    setShown({&Label12, &Label15, &txtTotComune, &txtTotStato}, false);
    txtFraz.setText("");
    // The statement on screen is gone: a save waits for the next search.
    election_.reset();
}

// "Modifica" opened the options and leaving the advances marked the statement: neither stands on a
// statement searched afresh.
void frmModRend::clearBeyondAnnulla() {
    enable({&Option1, &Option2, &Option3, &Option4}, false);
    Label4.setCaption("");
}

// ---------------------------------------------------------------------------------------------
// "Modifica"

void frmModRend::Check1_Click() {
    if (Check1.value() == 1) {
        const std::string t = type();
        if (Combo1.text() == "Politiche_Regionali" || isOneOf(t, {"Europee_Comunali", "Comunali", "Referendum_Comunali"})) {
            enable({&txtIndennità, &txtStampanti, &Option1, &Option2}, true);
            if (Option2.value()) enable({&txtTotStato, &txtTotComune}, true);
            enable({&txtTrasporti, &txtDisciplina, &Text1, &Option3, &Option4, &txtAssunzioni}, true);
            if (!Option3.value()) enable({&txtCartStato, &txtCartRegione}, true);
            enable({&txtNecessità, &txtMissioni, &txtAcconti}, true);
            txtIndennità.setFocus();
        } else {
            // The provincial statements and "Politiche_Comunali" are revised like "Europee".
            enable({&txtIndennità, &txtStampanti, &txtTrasporti, &txtDisciplina, &Text1, &txtAssunzioni, &txtNecessità,
                    &txtMissioni, &txtAcconti},
                   true);
            txtIndennità.setFocus();
        }
        // An item the stored statement lacks is typed, also where the search otherwise shows a sum.
        for (ui::TextBox* box : missingItems_) box->setEnabled(true);
        formatBoxes({&Text1, &txtSpeciali, &txtCarico, &txtMissioni, &txtTotale, &txtOnorari, &txtStraordinario,
                     &txtIndennità, &txtMagMis, &txtAta, &txtStampanti, &txtTotStato, &txtTotComune, &txtTrasporti,
                     &txtDisciplina, &txtAssunzioni, &txtNecessità, &txtAcconti, &txtDifferenza});
        return;
    }
    enable({&txtCarico, &txtSpeciali, &txtIndennità, &txtTotStato, &txtTotComune, &txtMagMis, &txtAta, &txtStampanti,
            &txtTrasporti, &txtDisciplina, &txtAssunzioni, &txtCartStato, &txtCartRegione, &txtNecessità,
            &txtMissioni, &txtAcconti, &txtTotProv, &Text1},
           false);
    if (Label4.caption() == "M") return;
    formatBoxes({&txtCarico, &txtMissioni, &txtTotale, &txtOnorari, &txtStraordinario, &txtIndennità, &txtAta,
                 &txtStampanti, &txtTotStato, &txtTotComune, &txtTrasporti, &txtDisciplina, &txtAssunzioni,
                 &txtNecessità, &txtAcconti, &txtDifferenza, &Text1});
}

// ---------------------------------------------------------------------------------------------
// The shares

bool frmModRend::gateOpen() const { return Label14.caption().empty() && Combo1.text() == "Europee_Comunali"; }

bool frmModRend::printedSharesOpen() const { return Combo1.text() == "Politiche_Regionali" || gateOpen(); }

// The items are locked from the search until "Modifica": the option the search selects, or one
// chosen meanwhile, opens the printed matter only while they are open for change.
bool frmModRend::printedMatterTypeable() const { return Check1.value() == 1 || gateOpen(); }

// The shares of the combined municipal elections are opened for typing; those of
// "Politiche_Regionali" stay as "Modifica" left them.
void frmModRend::printedSharesShown() {
    if (Combo1.text() != "Politiche_Regionali") enable({&txtTotComune, &txtTotStato}, true);
}

void frmModRend::Option3_Click() {
    if (!gateOpen()) return;
    setShown({&Label12, &Label15, &txtCartRegione, &txtCartStato}, false);
    Option4.setValue(false);
    txtAssunzioni.setEnabled(true);
    txtAssunzioni.setFocus();
}

void frmModRend::Option4_Click() {
    if (!gateOpen()) return;
    Label15.setCaption("Comune");
    Label12.setCaption("Stato");
    setShown({&Label15, &Label12, &txtCartRegione, &txtCartStato}, true);
    Option3.setValue(false);
    enable({&txtCartRegione, &txtCartStato}, true);
    txtCartRegione.setFocus();
}

// ---------------------------------------------------------------------------------------------
// The boxes with more to do when left, total and balance

void frmModRend::Text1_LostFocus() {
    if (!acceptLeaving(Text1)) return;
    // The hires keep their text as typed; only an empty box gets "0".
    if (Text1.text().empty()) Text1.setText("0");
    paintFrame(Frame19, kFrameRest);
    if (txtCartRegione.visible()) {
        txtCartRegione.setEnabled(true);
        txtCartRegione.setFocus();
    }
}

void frmModRend::txtCartStato_LostFocus() {
    if (!amount_LostFocus(txtCartStato, nullptr)) return;
    txtCartStato.setEnabled(false);
    txtAssunzioni.setText("");
    txtAssunzioni.setFocus();
    sumInto(txtAssunzioni, txtCartStato, txtCartRegione);
}

bool frmModRend::countsPrintedShares() const { return txtTotStato.visible() && type() != "Europee_Comunali"; }

void frmModRend::txtMissioni_LostFocus() {
    if (amount_LostFocus(txtMissioni, &Frame12)) computeTotal();
}

bool frmModRend::computeBalance() {
    normaliseAmount(txtAcconti);
    if (!showBalance()) return false;
    txtTotale.setText(core::AmountFormat::showText(txtTotale.text()));
    return true;
}

void frmModRend::txtAcconti_LostFocus() {
    if (!acceptLeaving(txtAcconti)) return;
    const bool wasEmpty = txtAcconti.text().empty();
    if (!computeBalance()) return;
    // Left empty, the untick formats the boxes before the flag is set; typed, it no longer does.
    if (!wasEmpty) Label4.setCaption("M");
    Check1.setValue(0);
    Check1.setEnabled(false);
    if (wasEmpty) Label4.setCaption("M");
    offerSave();
}

// ---------------------------------------------------------------------------------------------
// "Salva"

std::vector<ui::TextBox*> frmModRend::checkedAtSave() {
    return {&txtOnorari, &txtStraordinario, &txtSpeciali, &txtCarico, &txtCarico2, &txtIndennità, &txtStampanti,
            &txtTotStato, &txtTotComune, &txtTotProv, &txtTrasporti, &txtDisciplina, &Text1, &txtAssunzioni,
            &txtCartRegione, &txtCartStato, &txtNecessità, &txtMissioni, &txtAcconti, &txtMagMis};
}

// The items were locked when the advances were left: "Modifica" opens them again.
void frmModRend::reopenItems() { Check1.setEnabled(true); }

// The statement stays on screen; another search may follow.
void frmModRend::statementSaved() {
    cmdSalva.setEnabled(false);
    cmdRicerca.setEnabled(true);
}

}  // namespace statement
