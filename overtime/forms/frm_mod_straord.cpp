/*
 * Sets up the overtime revision form and brings an election into it. The constructor gathers the
 * controls of each period into periods_, so that handlers work by period number, and then wires
 * the events; Form_Load locks the boxes. An election comes in by a pick from the list or by a
 * typed date, and both ways end in takeDate, which fixes the type and date and searches the first
 * employee. That step is refused while one of the first three periods is open for editing, which
 * it tells from the enabled state of their boxes. After a refusal the same path is run again to
 * put back the election and employee.
 */
#include "overtime/forms/frm_mod_straord.h"

#include "core/blanks.h"
#include "core/decimal_comma_filter.h"
#include "core/date_field_rules.h"
#include "core/election_folder.h"
#include "core/number_readers.h"
#include "core/paths.h"
#include "core/record_file.h"
#include "core/records/employee_overtime_record.h"
#include "forms_common/grid_keys.h"
#include "forms_common/date_box_filter.h"
#include "forms_common/election_pickers.h"
#include "forms_common/show_message.h"
#include "overtime/forms/frm_mod_straord_colours.h"
#include "overtime/forms/frm_mod_straord_design.h"
#include "overtime/forms/frm_mod_straord_texts.h"
#include "overtime/authorisation_files.h"
#include "overtime/revision_search.h"

#include <filesystem>
#include <initializer_list>

namespace overtime {
namespace {

using namespace mod_straord;
using namespace mod_straord_colours;
using core::PhaseFlag;

}  // namespace

frmModStraord::frmModStraord(ui::Application& app) : ui::Form(app, "frmModStraord") {
    // One row per period, with the controls in the order of the fields of PeriodControls. Entry p
    // - 1 belongs to period p. Many control names do not tell their period (Label94 and Frame28
    // belong to period 4), so this table is where the link is made; two entries swapped would make
    // a handler work on the wrong period. The pointers are to members of this form and own
    // nothing.
    periods_ = {{
        {&txtPrimoDal, &txtPrimoAl, {&txtAutFer1Per, &txtAutFes1Per, &txtNf1Per}, &txtTotAut1,
         {&txtPag1Df, &txtPag1Nf, &txtPag1NeF}, &txtTotale1, &Label66, &lblMed1, &lblMens1, &Label59, &Label73,
         &lblPrimo, &Frame1, &Frame2, &Frame3},
        {&txtSecDal, &txtSecAl, {&txtAutFer2Per, &txtAutFes2Per, &txtNf2Per}, &txtTotAut2,
         {&txtPag2Df, &txtPag2Nf, &txtPag2NeF}, &txtTotale2, &Label67, &lblMed2, &lblMens2, &Label63, &Label86,
         &lblSecondo, &Frame4, &Frame6, &Frame7},
        {&txtTerDal, &txtTerAl, {&txtAutFer3Per, &txtAutFes3Per, &txtNf3Per}, &txtTotAut3,
         {&txtPag3Df, &txtPag3Nf, &txtPag3NeF}, &txtTotale3, &Label68, &lblMed3, &lblMens3, &Label65, &Label89,
         &lblTerzo, &Frame5, &Frame8, &Frame9},
        {&txtQuartusDal, &txtQuartusAl, {&txtAutFer4Per, &txtAutFes4Per, &txtNf4Per}, &txtTotAut4,
         {&txtPag4Df, &txtPag4Nf, &txtPag4NeF}, &txtTotale4, &Label94, &Label95, &Label98, &Label41, &Label39,
         &lblQuarto, &Frame28, &Frame29, &Frame30},
        {&txtPentiumDal, &txtPentiumAl, {&txtAutFer5Per, &txtAutFes5Per, &txtNf5Per}, &txtTotAut5,
         {&txtPag5Df, &txtPag5Nf, &txtPag5NeF}, &txtTotale5, &Label82, &Label84, &Label85, &Label70, &Label69,
         &lblQuinto, &Frame10, &Frame12, &Frame15},
    }};
    ui::applyDesign(*this, modStraordDesign());
    MSFlexGrid1.setCols(6);
    for (ui::OptionButton* option : {&Option1, &Option2, &Option3, &Option4, &Option5})
        option->setForeColor(kOptionOther);
    Check11.setForeColor(kSearchByNumber);
    cmdPrecedente.setToolTipText("Precedente");
    cmdSuccessivo.setToolTipText("Successivo");
    // Comes last, so that the captions, columns and colours set above do not run the handlers
    // assigned there.
    wireEvents();
}

void frmModStraord::wireEvents() {
    Combo1.onClick = [this] { Combo1_Click(); };
    cmbElezioni.onClick = [this] { cmbElezioni_Click(); };
    txtDataEle.onChange = [this] { txtDataEle_Change(); };
    txtDataEle.onLostFocus = [this] { txtDataEle_LostFocus(); };
    // Enter takes the date without leaving the box. takeDate then locks the box, and the check in
    // txtDataEle_LostFocus keeps the loss of focus from taking the date a second time.
    txtDataEle.onKeyPress = [this](int& keyAscii) {
        if (keyAscii == '\r') takeDate(false);
    };
    mnuEsci.onClick = [this] { mnuEsci_Click(); };
    cmdStampe.onClick = [this] { cmdStampe_Click(); };

    cmdRicerca.onClick = [this] { cmdRicerca_Click(); };
    Check11.onClick = [this] { Check11_Click(); };
    cmbNome.onClick = [this] { cmbNome_Click(); };
    txtSonoDip.onChange = [this] { txtSonoDip_Change(); };
    cmdRicerca2.onClick = [this] { cmdRicerca2_Click(); };
    MSFlexGrid1.onClick = [this] { MSFlexGrid1_Click(); };

    Check1.onClick = [this] { Check1_Click(); };
    cmdSalva2.onClick = [this] { cmdSalva2_Click(); };

    // The two phases share their handlers and differ only in the flag passed: opening, applying
    // and closing a panel must each get the same flag.
    mnuLiqui.onClick = [this] { openPhasePanel(PhaseFlag::Liquidation); };
    mnuAutoriz.onClick = [this] { openPhasePanel(PhaseFlag::Authorisation); };
    cmdAttiva.onClick = [this] { applyPhases(PhaseFlag::Liquidation); };
    cmdAttiva2.onClick = [this] { applyPhases(PhaseFlag::Authorisation); };
    cmdAnnulla.onClick = [this] { closePhasePanel(PhaseFlag::Liquidation); };
    cmdAnnulla2.onClick = [this] { closePhasePanel(PhaseFlag::Authorisation); };
    Check2.onClick = [this] { Check2_Click(); };
    Check3.onClick = [this] { Check3_Click(); };

    Frame25.onClick = [this] { Frame25_Click(); };
    int period = 1;
    for (ui::OptionButton* option : {&Option1, &Option2, &Option3, &Option4, &Option5})
        option->onClick = [this, period = period++] { Option_Click(period); };
    cmdPrimo.onClick = [this] { cmdPrimo_Click(); };
    cmdPrecedente.onClick = [this] { cmdPrecedente_Click(); };
    cmdSuccessivo.onClick = [this] { cmdSuccessivo_Click(); };
    cmdUltimo.onClick = [this] { cmdUltimo_Click(); };
    cmdAnnulla3.onClick = [this] { cmdAnnulla3_Click(); };

    // Change events, by period. The number p is captured by value, as the loop variable is gone
    // when a handler runs; periods_ counts from 0, hence p - 1.
    for (int p = 1; p <= 5; ++p) {
        PeriodControls& c = periods_[static_cast<std::size_t>(p - 1)];
        for (ui::TextBox* box : c.authorised) box->onChange = [this, p] { authorisedHours_Change(p); };
        c.pool->onChange = [this, p] { pool_Change(p); };
        c.used->onChange = [this, p] { residue_Change(p); };
        // Periods 4 and 5 have no handler on their end date; theirs start from the authorised
        // total, just below.
        if (p <= 3) c.end->onChange = [this, p] { periodEnd_Change(p); };
    }
    // Periods 4 and 5 work their figures out whenever the search changes their total.
    txtTotAut4.onChange = [this] {
        // Works only while the first authorised box is locked, as Form_Load leaves it. Once the
        // box is open for typing, a change of the total no longer calls ApriExtra.
        if (!txtAutFer4Per.enabled()) ApriExtra(4);
    };
    txtTotAut5.onChange = [this] {
        if (!txtAutFer5Per.enabled()) ApriExtra(5);
    };
    txtMoGlob.onChange = [this] { txtMoGlob_Change(); };

    // Clicks, focus and colours, by period. The index k names one of the three boxes of a group,
    // and the bool given to hourBox_LostFocus tells the paid hours (true) from the authorised ones
    // (false).
    for (int p = 1; p <= 5; ++p) {
        PeriodControls& c = periods_[static_cast<std::size_t>(p - 1)];
        c.frame->onClick = [this, p] { openPeriod(p); };
        c.frame->onDblClick = [this, p] { closePeriod(p); };
        for (int k = 0; k < 3; ++k) {
            c.authorised[k]->onGotFocus = [this, p, k] { authorisedBox_GotFocus(p, k); };
            c.paid[k]->onGotFocus = [this, p, k] { paidBox_GotFocus(p, k); };
            c.paid[k]->onLostFocus = [this, p, k] { hourBox_LostFocus(p, true, k); };
        }
        c.authorised[0]->onLostFocus = [this, p] { hourBox_LostFocus(p, false, 0); };
        c.authorised[1]->onLostFocus = [this, p] { hourBox_LostFocus(p, false, 1); };
        // The third box closes the group of authorised hours: leaving it also starts the check of
        // the whole period, but only when hourBox_LostFocus returns true for the box itself.
        c.authorised[2]->onLostFocus = [this, p] {
            if (hourBox_LostFocus(p, false, 2)) checkAuthorisedHours(p);
        };
        c.paidTotal->onGotFocus = [this, p] { paidTotal_GotFocus(p); };
        c.paidTotal->onLostFocus = [this, p] { paidTotal_LostFocus(p); };
        for (ui::TextBox* box : {c.authorised[0], c.authorised[1], c.authorised[2], c.paid[0], c.paid[1], c.paid[2],
                                 c.paidTotal})
            box->setBackColor(kBoxRest);
        for (ui::Frame* frame : {c.frame, c.authorisedFrame, c.paidFrame})
            frame->setBackColor(mod_straord_colours::frameColour(p));
    }
    cmdInserimento.onClick = [this] { cmdInserimento_Click(); };
    cmdRicalcola.onClick = [this] { cmdRicalcola_Click(); };
    cmdRicalcola.onGotFocus = [this] { cmdRicalcola.setBackColor(kButtonFocus); };
    cmdRicalcola.onLostFocus = [this] { cmdRicalcola.setBackColor(kButtonRest); };
    cmdSalva.onClick = [this] { cmdSalva_Click(); };
    cmdContinua.onClick = [this] { cmdContinua_Click(); };

    Frame22.onClick = [this] { Frame22_Click(); };
    Frame22.onDblClick = [this] { Frame22_DblClick(); };
    cmdTariffe.onClick = [this] { cmdTariffe_Click(); };
    MSFlexGrid2.onClick = [this] { MSFlexGrid2_Click(); };
    forms_common::pickWithEnterOrSpace(MSFlexGrid2);
    Frame26.onClick = [this] { Frame26_Click(); };
    // A click on either frame closes the amounts and a double click opens them. Only the closing
    // is told which frame was used: false for Frame19, true for Frame20.
    Frame19.onClick = [this] { closeElectionAmounts(false); };
    Frame20.onClick = [this] { closeElectionAmounts(true); };
    Frame19.onDblClick = [this] { openElectionAmounts(); };
    Frame20.onDblClick = [this] { openElectionAmounts(); };
    for (ui::TextBox* box : {&txtIrpef, &txtInail, &txtInailUno, &txtInailDue}) {
        box->onGotFocus = [this, box] { amountBox_GotFocus(*box); };
        box->onLostFocus = [this, box] { amountBox_LostFocus(*box); };
        // The key code comes by reference, so the filter's result replaces the key that was typed.
        box->onKeyPress = [](int& keyAscii) {
            keyAscii = static_cast<int>(core::DecimalCommaFilter(static_cast<char32_t>(keyAscii)));
        };
        box->setBackColor(kBoxRest);
    }
}

ui::MsgAnswer frmModStraord::tell(const Message& message) { return forms_common::showMessage(*this, message); }

void frmModStraord::error(std::string_view text) {
    msgBox(std::string(text), ui::MsgButtons::Ok, ui::MsgIcon::Exclamation, "Errore");
}

// Blanks around the type are cut off here, because stillAnEmployee builds the election folder from
// it.
std::string frmModStraord::type() const { return std::string(core::trimBlanks(Combo1.text())); }

// ---------------------------------------------------------------------------------------------
// Opening and the election

void frmModStraord::Form_Load() {
    setKeyPreview(true);
    // Frame25 has to start hidden, since takeDate loads nothing while it is on show. Frame28 is
    // the frame of period 4 and waits for showFrames.
    for (ui::Control* c : std::initializer_list<ui::Control*>{&Frame25, &Frame26, &Frame28}) c->setVisible(false);
    enable({&cmdRicerca2, &cmdTariffe, &cmdInserimento, &txtNameDip, &txtMonteOre, &txtMoGlob, &txtGlobo, &txtMoUtil,
            &txtRestante},
           false);
    // Locked boxes are also a signal: takeDate reads them as "no period is being edited", and the
    // total handlers of periods 4 and 5 as leave to run ApriExtra. Leaving them enabled here would
    // block the loading of an election.
    for (const PeriodControls& c : periods_) {
        enable({c.start, c.end}, false);
        for (ui::TextBox* box : c.authorised) box->setEnabled(false);
        c.authorisedTotal->setEnabled(false);
        for (ui::TextBox* box : c.paid) box->setEnabled(false);
        c.paidTotal->setEnabled(false);
    }
    enable({&txtTotAut, &txtEsegDf, &txtEsegNof, &txtEsegNef, &txtTotEseg}, false);
    cmdSalva2.setVisible(false);
    Check1.setEnabled(false);
    cmbNome.setVisible(false);
    Check11.setEnabled(false);
    Check12.setVisible(false);
    // The search button is among these; takeDate enables it once an election is fixed.
    enable({&txtCompDf, &txtCompNof, &txtCompNef, &txtDovuto, &txtIrpef, &txtInail, &cmdRicalcola, &cmdSalva,
            &cmdContinua, &cmdRicerca, &cmdPrimo, &cmdUltimo, &cmdPrecedente, &cmdSuccessivo, &txtCpStato, &txtIrap,
            &txtTotaleSpesa, &txtComplessivo, &txtCpDip, &txtFonCre, &txtTotaleContr},
           false);
    Frame24.setVisible(false);
    Option4.setVisible(false);
    forms_common::TipoElezioni(Combo1);
}

void frmModStraord::Form_Activate() { forms_common::refreshElectionPickers(Combo1, cmbElezioni); }

// Puts the form back on the election and employee it showed. The texts are copied first because
// clearing the form may empty the controls they come from. The employee loaded counts before the
// number in the box, so a number typed but not yet searched is dropped.
void frmModStraord::reloadAfterRefusal() {
    const std::string type = Combo1.text(), date = txtDataEle.text(), name = cmbNome.text();
    const std::string number = loaded_ ? std::to_string(*loaded_) : txtSonoDip.text();
    const bool byName = Check11.value() == 1;
    clearToLoaded();
    forms_common::pickElectionAgain(Combo1, cmbElezioni, type, date);
    // takeDate enables Check11 after its search, so finding it locked here means that the election
    // was not taken again.
    if (!Check11.enabled()) return;  // the election was not searched (or is gone)
    if (byName) {
        Check11.setValue(1);
        forms_common::pickAgain(cmbNome, name);
    } else if (txtSonoDip.text() != number && stillAnEmployee(number)) {
        // An employee gone meanwhile (another window deleted one before him) is not searched: the
        // form stands on the election's first employee, as opened afresh.
        txtSonoDip.setText(number);
        // Needed only when the number differs from the one on show. Taking the election has
        // already searched employee 1, so for number 1 nothing is left to do, while for 7 the box
        // is changed and searched again.
        cmdRicerca_Click();
    }
}

// Employees are numbered by their place in the file, so a number is good from 1 up to the count of
// records: with 12 records, 1 and 12 pass, 0 and 13 do not. Text that gives no whole number, or a
// date and type that give no election folder, answers false.
bool frmModStraord::stillAnEmployee(const std::string& number) const {
    const std::optional<core::ElectionFolder> election = core::ElectionFolder::from(type(), txtDataEle.text());
    if (!election) return false;
    // Looking makes no file: the employee file's length, as it stands.
    std::error_code missing;
    // The error code keeps a missing file from throwing. The length means nothing in that case,
    // which is why the return below tests the code before it uses the length.
    const std::uintmax_t length =
        std::filesystem::file_size(core::resolveName(election->path(), employeeFileName(txtDataEle.text())), missing);
    const std::optional<std::int16_t> n = core::readWholeNumber16(number);
    return !missing && n && *n >= 1 && *n <= core::recordCount(length, core::EmployeeOvertimeRecord::kSize);
}

// Gives up what is open on the form before an election is picked again. The cancel handler is
// called directly, so the form is cleared by the same steps as with the button.
void frmModStraord::clearToLoaded() {
    resetPhasePanel();
    Check1.setValue(0);  // a name correction given up
    cmdAnnulla3_Click();
    // "Annulla" locks the number and the names list, which the form opens with at hand.
    enable({&txtSonoDip, &cmbNome}, true);
}

void frmModStraord::Combo1_Click() {
    // Emptied first, so that no dates of the type chosen before stay in the list.
    cmbElezioni.clear();
    forms_common::DataEle(Combo1.text(), {&cmbElezioni});
}

// The date is a parameter because a picked one is still only in the list when this runs. Each
// frame is set to shown or hidden, so one left over from another election disappears.
void frmModStraord::showFrames(std::string_view date) {
    const ExtraFrames frames = framesFor(Combo1.text(), date);
    Frame28.setVisible(frames.period4);
    Frame10.setVisible(frames.period5);
    Frame17.setVisible(frames.inailFirst);
    Frame14.setVisible(frames.inailSecond);
}

void frmModStraord::cmbElezioni_Click() {
    // Done here because takeDate(true) leaves the frames alone; for a typed date it calls
    // showFrames itself.
    showFrames(cmbElezioni.text());
    txtDataEle.setText(cmbElezioni.text());
    takeDate(true);
}

void frmModStraord::txtDataEle_Change() { forms_common::filterDateCharacters(txtDataEle); }

void frmModStraord::txtDataEle_LostFocus() {
    // Leaving the box because the election has just been fixed takes nothing more.
    if (txtDataEle.enabled()) takeDate(false);
}

// A typed date is taken when the box is left or on Enter, a picked one at once.
void frmModStraord::takeDate(bool picked) {
    // Without a date there is nothing to load: the type is freed again and gets the focus, for
    // another choice.
    if (txtDataEle.text().empty()) {
        Combo1.setEnabled(true);
        Combo1.setFocus();
        return;
    }
    // The date is put in its final form before it is used to choose the frames and to search.
    txtDataEle.setText(core::DateFieldRules::formatOnLeaving(txtDataEle.text()));
    // An open first box, authorised or paid, means that hours of that period are being edited, and
    // loading an election now would overwrite them. Only periods 1 to 3 are looked at.
    for (int p = 0; p < 3; ++p)
        if (periods_[p].authorised[0]->enabled() || periods_[p].paid[0]->enabled()) return;
    if (Frame25.visible()) return;
    if (!picked) showFrames(txtDataEle.text());
    // The election taken is loaded afresh: what the form showed of another, or of this one before
    // another window changed it, is all put up again.
    ui::FreshLoad load(*this);
    cmdRicerca2.setEnabled(true);
    // The type and date stay locked while the election is on the form, so that what is shown and
    // the election named above it cannot drift apart. The cancel button is enabled in the same
    // step.
    enable({&Combo1, &txtDataEle}, false);
    enable({&cmdAnnulla3, &cmdRicerca}, true);
    // Must be set before the search, which starts from the first employee of the election.
    txtSonoDip.setText("1");
    cmdRicerca_Click();
    // An election that could not be read leaves its date box empty, and nothing of it on show.
    if (!txtDataEle.text().empty()) load.loaded();
    Check11.setEnabled(true);
    cmdRicerca.setFocus();
}

void frmModStraord::mnuEsci_Click() { unload(); }

// The printouts form asks for its own election; nothing of this form is saved.
void frmModStraord::cmdStampe_Click() {
    // This object must outlive unload(), as app() is still called on it afterwards. If no form has
    // that name, nothing opens, but this one is closed all the same.
    unload();
    if (ui::Form* printouts = app().form("frmTutteStampe")) printouts->show();
}

}  // namespace overtime
