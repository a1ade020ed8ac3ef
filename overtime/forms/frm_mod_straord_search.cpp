// The revision form's search: an employee found by number, by name or in the list of a period,
// loaded with every figure the election stores for them, and the correction of their name.
#include "core/blanks.h"
#include "core/numbered_file.h"
#include "core/utf8.h"
#include "forms_common/reread_after_save.h"
#include "forms_common/show_message.h"
#include "forms_common/stored_text_box.h"
#include "overtime/authorisation_files.h"
#include "overtime/forms/frm_mod_straord.h"
#include "overtime/forms/frm_mod_straord_colours.h"
#include "overtime/forms/frm_mod_straord_texts.h"
#include "overtime/period_files.h"
#include "overtime/revision_lists.h"
#include "overtime/revision_search.h"
#include "overtime/revision_writes.h"

namespace overtime {
namespace {

using namespace mod_straord;
using namespace mod_straord_colours;
using Employee = core::EmployeeOvertimeRecord;
using Extra = core::ExtraPeriodRecord;
using Control = core::OvertimeControlRecord;
using core::PhaseFlag;

// A name as the employee record stores it: 60 characters, blank padded.
std::string storedName(std::string_view name) {
    // Lengths are counted in characters, not bytes: a name of 6 letters, one of them accented, may
    // take 7 bytes and still gets 54 blanks. The cut to 60 also keeps the subtraction below from
    // going under zero.
    std::string stored = core::utf8::firstCharacters(name, 60);
    return stored + std::string(60 - core::utf8::length(stored), ' ');
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// The search

void frmModStraord::cmdRicerca_Click() {
    // Without the election's type and date there is nothing to search. The focus goes to the first
    // of the two that is empty, and the return comes before searchDepth_ is raised, which keeps
    // the count balanced.
    if (Combo1.text().empty() || txtDataEle.text().empty()) {
        error(kIncompleteSearch);
        enable({&Combo1, &txtDataEle}, true);
        if (Combo1.text().empty()) Combo1.setFocus();
        else txtDataEle.setFocus();
        return;
    }
    // Filling the boxes can start this search again from inside itself, through ApriExtra. The
    // count lets ApriExtra recognise that case and leave out a reload that would never end. Each
    // path from here must reach the decrement at the bottom: a return in between would leave the
    // count raised after the search.
    ++searchDepth_;
    const bool period4 = Frame28.visible();
    const EmployeeLoad load = loadEmployee(app().files(), type(), txtDataEle.text(), txtSonoDip.text(), period4,
                                           period4 && Frame10.visible());
    if (load.outcome == EmployeeLoad::Outcome::ElectionMissing || load.outcome == EmployeeLoad::Outcome::Unreadable) {
        // Forgetting the employee is what makes cmdSalva_Click and cmdSalva2_Click refuse to store
        // anything after a failed search.
        loaded_.reset();
        loadedName_.clear();
        if (load.outcome == EmployeeLoad::Outcome::Unreadable)
            forms_common::showMessage(*this, rereadAfterSave_ ? forms_common::cannotRereadAfterSaveMessage(load.failure, "Errore")
                                                              : core::cannotReadMessage(load.failure, "Errore"));
        else
            error(kNoSuchElection);
        txtDataEle.setEnabled(true);
        txtDataEle.setText("");
        txtDataEle.setFocus();
        // Nothing of the election that could not be read stays on show to be edited, picked or
        // saved: its employee, its amounts, its names, its phase panel.
        Cancella();
        txtNameDip.setText("");
        cmbNome.clear();
        if (Frame24.visible()) {
            // The panel may be open in either mode, so it is closed for both: the first call
            // enables mnuAutoriz again, the second mnuLiqui.
            closePhasePanel(PhaseFlag::Liquidation);
            closePhasePanel(PhaseFlag::Authorisation);
        }
    } else {
        const Control& control = load.control;
        // A field a control record cut short lacks is shown empty: not known, never 0.
        const auto shown = [&](auto field, std::string text) { return load.controlHeld.lacks(field) ? "" : text; };
        // The empty text matters to openPhasePanel: three averages at "0" refuse the panel, while
        // an empty one does not. Formatting a lacking field as 0 would turn "not known" into "not
        // yet saved".
        const auto shownAmount = [&](core::CurrencyField field) { return shown(field, amount(control.get(field))); };
        const auto shownWhole = [&](core::Int16Field field) { return shown(field, whole(control.get(field))); };
        // These figures belong to the election, so they are shown even when the number names no
        // employee.
        txtIrpef.setText(shownAmount(Control::Irpef));
        txtInail.setText(shownAmount(Control::inail));
        txtInailUno.setText(shownAmount(Control::InailPrimo));
        txtInailDue.setText(shownAmount(Control::InailSecondo));
        lblMed1.setCaption(shownWhole(Control::Medio1));
        lblMens1.setCaption(shownWhole(Control::Mensile1));
        lblMens2.setCaption(shownWhole(Control::Mensile2));
        lblMed2.setCaption(shownWhole(Control::Medio2));
        lblMed3.setCaption(shownWhole(Control::Medio3));
        lblMens3.setCaption(shownWhole(Control::Mensile3));
        // openPhasePanel reads these captions back: 1 means that the period is open for
        // liquidation, and an empty caption lets it be ticked in both modes.
        for (int p = 0; p < 5; ++p) periods_[p].phase->setCaption(shownWhole(Control::phaseFlag[p]));

        if (load.outcome == EmployeeLoad::Outcome::NoSuchEmployee) {
            loaded_.reset();
            loadedName_.clear();
            error(kNoSuchEmployee);
            showEmployeeMissing();
        } else {
            loaded_ = load.number;
            employee_ = load.employee;
            // A period that was not loaded gets a blank record, so that nothing of the employee
            // shown before remains in extras_.
            extras_[0] = load.period4 ? load.period4->record : core::ExtraPeriodRecord{};
            extras_[1] = load.period5 ? load.period5->record : core::ExtraPeriodRecord{};
            const Employee& e = load.employee;
            forms_common::showStoredText(txtNameDip, e, Employee::Nome);
            // Taken back from the box, so it is the name exactly as shown; Check1_Click restores
            // it when a correction is abandoned.
            loadedName_ = txtNameDip.text();
            for (int p = 0; p < 3; ++p) {
                const core::PeriodFields& f = Employee::periods[p];
                const PeriodControls& c = periods_[p];
                // The start goes in before the end, because periodEnd_Change works out the
                // individual maximum from both texts.
                c.start->setText(e.get(f.start));
                c.end->setText(e.get(f.end));
                // The authorised total is not set here: authorisedHours_Change sums the three
                // boxes, so 10, 4 and 2 give "16". The paid total, by contrast, comes from the
                // record.
                c.authorised[0]->setText(whole(e.get(f.authorisedDay)));
                c.authorised[1]->setText(whole(e.get(f.authorisedFn)));
                c.authorised[2]->setText(whole(e.get(f.authorisedNf)));
                c.paid[0]->setText(whole(e.get(f.paidDay)));
                c.paid[1]->setText(whole(e.get(f.paidFn)));
                c.paid[2]->setText(whole(e.get(f.paidNf)));
                c.paidTotal->setText(whole(e.get(f.paidTotal)));
            }
            txtTotAut.setText(whole(e.get(Employee::TotAut)));
            txtEsegDf.setText(whole(e.get(Employee::EsegDf)));
            txtEsegNof.setText(whole(e.get(Employee::EsegNof)));
            txtEsegNef.setText(whole(e.get(Employee::EsegNef)));
            txtTotEseg.setText(whole(e.get(Employee::TotEseg)));
            lblCat.setCaption(e.get(Employee::Categoria));
            lblCat2.setCaption(e.get(Employee::Livello));
            txtCompDf.setText(amount(e.get(Employee::CompDf)));
            txtCompNof.setText(amount(e.get(Employee::CompNof)));
            txtCompNef.setText(amount(e.get(Employee::CompNef)));
            txtDovuto.setText(amount(e.get(Employee::Dovuto)));
            Label37.setCaption(rate(e.get(Employee::AliCpStato)));
            txtCpStato.setText(amount(e.get(Employee::CpStato)));
            Label38.setCaption(rate(e.get(Employee::AliIrap)));
            txtIrap.setText(amount(e.get(Employee::Irap)));
            txtTotaleSpesa.setText(amount(e.get(Employee::TotaleSpesa)));
            // Derived rather than read from a field of its own: 1000 due and 400 of charges show
            // 1400.
            txtComplessivo.setText(amount(e.get(Employee::Dovuto) + e.get(Employee::TotaleSpesa)));
            Label43.setCaption(rate(e.get(Employee::AliCpDip)));
            txtCpDip.setText(amount(e.get(Employee::CpDip)));
            Label47.setCaption(rate(e.get(Employee::AliFonCre)));
            txtFonCre.setText(amount(e.get(Employee::FonCre)));
            txtTotaleContr.setText(amount(e.get(Employee::TotaleContr)));
        }
        if (load.last) {
            // The counters come from load.last, not from the record of the employee shown, and
            // they are filled in even when that employee was not found.
            txtMonteOre.setText(whole(load.last->get(Employee::MonteOre)));
            txtMoUtil.setText(whole(load.last->get(Employee::MoUtil)));
            txtGlobo.setText(whole(load.last->get(Employee::globo)));
            // Last of the four, because txtMoGlob_Change computes txtRestante from txtGlobo and
            // txtMoUtil, which must already hold the new figures.
            txtMoGlob.setText(whole(load.last->get(Employee::MoGlob)));
        }
        const std::optional<ExtraPeriodShown>* extras[2] = {&load.period4, &load.period5};
        for (int k = 0; k < 2; ++k) {
            // A period that the load did not bring leaves its boxes untouched.
            if (!*extras[k]) continue;
            const ExtraPeriodShown& shown = **extras[k];
            const Extra& r = shown.record;
            const PeriodControls& c = periods_[3 + k];
            // The dates go before the hours: for an excluded period ApriExtra sets the authorised
            // boxes to "0", and the stored hours have to be written after that to be the ones
            // shown.
            c.start->setText(shown.start());
            c.end->setText(shown.end());
            c.authorised[0]->setText(whole(r.get(Extra::period.authorisedDay)));
            c.authorised[1]->setText(whole(r.get(Extra::period.authorisedFn)));
            c.authorised[2]->setText(whole(r.get(Extra::period.authorisedNf)));
            c.paid[0]->setText(whole(r.get(Extra::period.paidDay)));
            c.paid[1]->setText(whole(r.get(Extra::period.paidFn)));
            c.paid[2]->setText(whole(r.get(Extra::period.paidNf)));
            c.paidTotal->setText(whole(r.get(Extra::period.paidTotal)));
        }
    }
    cmdInserimento.setEnabled(true);
    // In the search by name the moves by number stay off, since the employee is picked from
    // cmbNome.
    if (Check11.value() != 1) enable({&cmdPrimo, &cmdUltimo, &cmdPrecedente, &cmdSuccessivo, &cmdAnnulla3}, true);
    --searchDepth_;
}

// A number that names no record loads nobody: nothing of another employee stays to be acted on.
void frmModStraord::showEmployeeMissing() {
    txtNameDip.setText("");
    for (const PeriodControls& c : periods_) {
        // The dates are emptied before the hours for the reason given in Cancella: ApriExtra
        // starts no new search when it finds no start date.
        c.start->setText("");
        c.end->setText("");
        for (ui::TextBox* box : c.authorised) box->setText("");
        for (ui::TextBox* box : c.paid) box->setText("");
        c.paidTotal->setText("");
        c.authorisedTotal->setText("");
    }
    // Only the employee's own figures are emptied. The election's amounts and the hour counters,
    // which cmdRicerca_Click shows whoever is searched, are left alone.
    for (ui::TextBox* box : {&txtTotAut, &txtEsegDf, &txtEsegNof, &txtEsegNef, &txtTotEseg, &txtCompDf, &txtCompNof,
                             &txtCompNef, &txtDovuto, &txtCpStato, &txtIrap, &txtTotaleSpesa, &txtComplessivo,
                             &txtCpDip, &txtFonCre, &txtTotaleContr})
        box->setText("");
    // The rates go too, because rateOf reads them from these labels and would otherwise price with
    // those of the previous employee.
    for (ui::Label* label : {&lblCat, &lblCat2, &Label37, &Label38, &Label43, &Label47}) label->setCaption("");
}

void frmModStraord::Check11_Click() {
    if (Check11.value() == 1) {
        Check11.setForeColor(kSearchByName);
        txtNameDip.setVisible(false);
        // Emptying the number starts no search, as txtSonoDip_Change returns at once on an empty
        // text; the first search waits for a name to be picked.
        txtSonoDip.setText("");
        cmbNome.setVisible(true);
        cmbNome.setFocus();
        enable({&cmdPrecedente, &cmdSuccessivo, &cmdPrimo, &cmdUltimo, &cmdRicerca2, &Check1, &txtSonoDip}, false);
        vedonome();
    } else {
        cmbNome.clear();
        cmbNome.setVisible(false);
        txtNameDip.setVisible(true);
        txtSonoDip.setText("1");
        enable({&cmdPrecedente, &cmdSuccessivo, &cmdPrimo, &cmdUltimo, &cmdRicerca2, &Check1, &txtSonoDip}, true);
        // Called directly because Check11 is already off, and in that state txtSonoDip_Change only
        // enables controls.
        cmdRicerca_Click();
        Check11.setForeColor(kSearchByNumber);
    }
}

void frmModStraord::vedonome() {
    // The names are appended to what the list holds, so it must be empty beforehand; Check11_Click
    // clears it on leaving the search by name, and so does a search that finds no election.
    for (std::string& item : employeeNameItems(app().files(), type(), txtDataEle.text())) cmbNome.addItem(std::move(item));
}

// Picking a name only writes its number: the search itself is started by txtSonoDip_Change.
void frmModStraord::cmbNome_Click() { txtSonoDip.setText(numberOfNameItem(cmbNome.text())); }

void frmModStraord::txtSonoDip_Change() {
    if (txtSonoDip.text().empty()) return;
    if (Check11.value() == 1) {
        enable({&cmdRicerca, &Check1}, true);
        cmdRicerca_Click();
        // The correction of names is not offered in the search by name, so Check1 goes off again
        // once the search has run.
        Check1.setEnabled(false);
    } else {
        Check1.setEnabled(true);
    }
    // While the list of employees is open its own steps keep the search button off.
    // MSFlexGrid1_Click changes the number with the list still showing and enables the button
    // itself when it has finished.
    if (!Frame25.visible()) cmdRicerca.setEnabled(true);
}

void frmModStraord::cmdRicerca2_Click() {
    Frame25.setVisible(true);
    Option4.setVisible(Frame28.visible());
    Option5.setVisible(Frame10.visible());
    // Period 2 is chosen only so that choosing period 1 runs its Click even when it was chosen
    // already: its list would be replaced at once, unseen, and is not built.
    listOpening_ = true;
    Option2.setValue(true);
    listOpening_ = false;
    // With listOpening_ lowered again, this choice reaches elencami and builds the list of period
    // 1.
    Option1.setValue(true);
    Option1.setFocus();
}

void frmModStraord::MSFlexGrid1_Click() {
    const int row = MSFlexGrid1.row();
    // Row 0 holds the headers and the row after the employees holds the totals. With 30 employees
    // the grid has 32 rows and Label90 shows 30, so rows 1 to 30 are accepted and a click on row
    // 31 does nothing. Only the name column is accepted, because the number is extracted from its
    // text.
    if (row < 1 || MSFlexGrid1.col() != 1 || row > valueOf(Label90.caption())) return;
    Text1.setText(MSFlexGrid1.text());
    txtSonoDip.setText(numberOfListCell(Text1.text()));
    // The text of the cell stands here only for a moment: the search replaces it with the stored
    // name, or empties it when the employee is no longer there.
    txtNameDip.setText(Text1.text());
    cmdRicerca_Click();
    // Closed only after the search, and the controls that elencami turned off are enabled last, as
    // Frame25_Click does when the list is closed without a choice.
    Frame25.setVisible(false);
    enable({&cmdRicerca, &cmdRicerca2, &cmdPrimo, &cmdUltimo, &cmdPrecedente, &cmdSuccessivo, &Check1}, true);
}

// ---------------------------------------------------------------------------------------------
// Name correction

void frmModStraord::Check1_Click() {
    if (Check1.value() == 1) {
        txtNameDip.setEnabled(true);
        txtNameDip.setFocus();
        cmdSalva2.setVisible(true);
        // While a name is being typed no other election or employee can be loaded, so the
        // correction stays tied to loaded_.
        enable({&Combo1, &txtDataEle, &cmdRicerca, &cmdPrimo, &cmdUltimo, &cmdPrecedente, &cmdSuccessivo, &txtSonoDip,
                &cmdInserimento, &cmdRicerca2},
               false);
    } else {
        txtNameDip.setEnabled(false);
        // A name typed and abandoned must not be saved later with the employee.
        if (loaded_) txtNameDip.setText(loadedName_);
        cmdSalva2.setVisible(false);
        // The search button is enabled before it is given the focus.
        enable({&cmdInserimento, &cmdRicerca2, &txtDataEle, &txtSonoDip, &cmdRicerca}, true);
        cmdRicerca.setFocus();
        enable({&cmdPrimo, &cmdUltimo, &cmdPrecedente, &cmdSuccessivo}, true);
    }
}

void frmModStraord::cmdSalva2_Click() {
    if (!loaded_) {
        error(kNoSuchEmployee);
        return;
    }
    // A name made only of blanks is refused here, before anything is written.
    if (core::trimBlanks(txtNameDip.text()).empty()) {
        error("Inserire il nominativo");
        txtNameDip.setFocus();
        return;
    }
    // The record searched may have moved or gone in another window: the search runs again.
    if (const auto change = core::describeChangeSinceRead()) {
        tell(nameNotSaved({*change}));
        reloadAfterRefusal();
        return;
    }
    // On failure the typed name and the correction mode stay as they are, so the save can be tried
    // again.
    if (const auto failure = writeEmployeeName(app().files(), type(), txtDataEle.text(), *loaded_, txtNameDip.text())) {
        tell(nameNotSaved(*failure));
        return;
    }
    // Kept as the record now holds it: a name of 64 characters becomes its first 60, without the
    // padding. It must be set before Check1 is unticked below, because Check1_Click puts
    // loadedName_ back into the box and would otherwise bring the old name back.
    loadedName_ = core::trimTrailingBlanks(storedName(txtNameDip.text()));
    enable({&txtDataEle, &txtSonoDip, &cmdRicerca}, true);
    cmdRicerca.setFocus();
    enable({&cmdPrimo, &cmdUltimo, &cmdPrecedente, &cmdSuccessivo}, true);
    cmdSalva2.setVisible(false);
    Check1.setValue(0);
}

}  // namespace overtime
