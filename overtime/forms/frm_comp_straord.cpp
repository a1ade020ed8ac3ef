// The authorisation form itself: its controls set up and wired, its load and activation.
#include "overtime/forms/frm_comp_straord.h"

#include "core/part_record_fields.h"
#include "core/blanks.h"
#include "core/date_field_rules.h"
#include "core/election_folder.h"
#include "core/number_writers.h"
#include "core/records/contribution_rates.h"
#include "forms_common/grid_keys.h"
#include "forms_common/show_message.h"
#include "overtime/entry_pool_figures.h"
#include "forms_common/date_box_leave.h"

#include <initializer_list>

namespace overtime {
// The control tables are filled first because wireEvents() works through them. Wiring comes last,
// so the texts and settings applied before it do not set off the form's handlers.
frmCompStraord::frmCompStraord(ui::Application& app) : ui::Form(app, "frmCompStraord"), files_(app.files()) {
    // Each row fills a PeriodControls by position, so two labels exchanged within a row would
    // still compile and show their figures in the wrong places. Period n is at index n - 1.
    periods_ = {{
        {&txtPrimoDal, &txtPrimoAl, &Frame2, {&txtAutFer1Per, &txtAutFes1Per, &txtNf1Per}, &txtTotAut1, &Label26,
         &Label45, &Label56, &Label52, &Label29},
        {&txtSecDal, &txtSecAl, &Frame6, {&txtAutFer2Per, &txtAutFes2Per, &txtNf2Per}, &txtTotAut2, &Label27,
         &Label46, &Label65, &Label53, &Label32},
        {&txtTerDal, &txtTerAl, &Frame8, {&txtAutFer3Per, &txtAutFes3Per, &txtNf3Per}, &txtTotAut3, &Label28,
         &Label48, &Label66, &Label54, &Label33},
        {&txtQuartusDal, &txtQuartusAl, &Frame14, {&txtAutFer4Per, &txtAutFes4Per, &txtNf4Per}, &txtTotAut4,
         &Label104, &Label100, &Label106, &Label108, &Label103},
        {&txtPentiumDal, &txtPentiumAl, &Frame19, {&txtAutFer5Per, &txtAutFes5Per, &txtNf5Per}, &txtTotAut5,
         &Label127, &Label131, &Label125, &Label123, &Label128},
    }};
    // One row for each of the first three periods: start box, end box and the check box that
    // excludes the period.
    calendar_ = {{{&txtUnodal, &txtUnoal, &Check4}, {&txtDuedal, &txtDueal, &Check5}, {&txtTredal, &txtTreal, &Check6}}};
    ui::applyDesign(*this, design());
    cboDipendenti.setStyle(ui::ComboBox::Style::DropdownList);
    cboDipendenti.setToolTipText("Selezionare il nominativo in elenco. Se non presente in elenco inserire il nuovo "
                                 "nominativo nella casella sottostante");
    // A name is stored in 60 characters: a longer one would be cut without a word, and then no
    // longer be found among the names already kept.
    txtNameDip.setMaxLength(60);
    Text4.setMaxLength(60);
    List1.setToolTipText("Selezionare il nominativo se lo si deve modificare");
    for (ui::Control* control : controls())
        if (control->kind() == ui::ControlKind::TextBox) control->setBackColor(kRest);
    wireEvents();
}

std::string frmCompStraord::type() const { return std::string(core::trimBlanks(Combo1.text())); }

ui::MsgAnswer frmCompStraord::tell(const Message& message) {
    return forms_common::showMessage(*this, message);
}

void frmCompStraord::wireEvents() {
    // The handlers outlive this call. The control is captured by reference, which refers to the
    // form's own member and stays valid; the colours are parameters and have to be copied.
    const auto colours = [](ui::Control& c, ui::Color focus, ui::Color rest) {
        c.onGotFocus = [&c, focus] { c.setBackColor(focus); };
        c.onLostFocus = [&c, rest] { c.setBackColor(rest); };
    };
    for (ui::Control* button : std::initializer_list<ui::Control*>{&cmdAttiva, &cmdAggiungi, &CmdRiepilogo, &cmdSalva})
        colours(*button, kButtonFocus, kButtonRest);
    // The same colour for both events, so this button does not change when it gets the focus.
    colours(cmdTariffe, kButtonRest, kButtonRest);
    colours(Command1, kButtonFocus, ui::rgb(221, 218, 147));
    colours(Combo1, kFocus, kRest);

    cmdAttiva.onClick = [this] { cmdAttiva_Click(); };
    cmdConferma.onClick = [this] { cmdConferma_Click(); };
    cmdAnnulla.onClick = [this] { cmdAnnulla_Click(); };
    cmdDisattiva.onClick = [this] { cmdDisattiva_Click(); };
    Command1.onClick = [this] { Command1_Click(); };
    CmdRiepilogo.onClick = [this] { CmdRiepilogo_Click(); };
    cmdTariffe.onClick = [this] { cmdTariffe_Click(); };
    MSFlexGrid1.onClick = [this] { MSFlexGrid1_Click(); };
    forms_common::pickWithEnterOrSpace(MSFlexGrid1);
    Frame3.onClick = [this] { Frame3_Click(); };
    cmdSalva.onClick = [this] { cmdSalva_Click(); };
    cmdAggiungi.onClick = [this] { cmdAggiungi_Click(); };
    cmdStampe.onClick = [this] { cmdStampe_Click(); };
    cboDipendenti.onClick = [this] { cboDipendenti_Click(); };
    // Form_Activate() disables this menu, and reaching the names list is what makes it available
    // again.
    cboDipendenti.onGotFocus = [this] { mnuDipendenti.setEnabled(true); };
    txtNameDip.onGotFocus = [this] { txtNameDip_GotFocus(); };
    txtNameDip.onLostFocus = [this] { txtNameDip_LostFocus(); };
    List1.onClick = [this] { List1_Click(); };
    Command2.onClick = [this] { Command2_Click(); };
    Command3.onClick = [this] { Command3_Click(); };
    mnuEsci.onClick = [this] { mnuEsci_Click(); };
    mnuDate.onClick = [this] { mnuDate_Click(); };
    mnuNome.onClick = [this] { mnuNome_Click(); };
    mnuNumero.onClick = [this] { mnuNumero_Click(); };
    mnuDipendenti.onClick = [this] { mnuDipendenti_Click(); };

    txtDataEle.onGotFocus = [this] { txtDataEle.setBackColor(kFocus); };
    txtDataEle.onChange = [this] { txtDataEle_Change(); };
    txtDataEle.onLostFocus = [this] {
        txtDataEle.setBackColor(kRest);
        // Formatting waits until the box is left, so that a half-typed date is not rewritten under
        // the cursor.
        txtDataEle.setText(core::DateFieldRules::formatOnLeaving(txtDataEle.text()));
    };
    // The pointer is captured by value because the loop variable is gone when the handler runs.
    for (ui::TextBox* box : {&txtDataDecreto, &txtDataDetermina})
        box->onLostFocus = [this, box] { forms_common::leaveDateBox(*this, *box); };

    txtNumDip.onGotFocus = [this] { txtNumDip.setBackColor(kFocus); };
    txtNumDip.onLostFocus = [this] { txtNumDip_LostFocus(); };
    // The pool follows the monthly hours, whether they are typed or set by code. The count is read
    // at that moment; a change to the count box alone does not come through here.
    txtMonteOre.onChange = [this] { txtMoGlob.setText(moGlobText(txtNumDip.text(), txtMonteOre.text())); };
    txtGlobo.onChange = [this] { txtGlobo_Change(); };
    txtMoUtil.onChange = [this] { txtMoUtil_Change(); };

    // Handlers take periods numbered from 1 and the side as 1 for start, 2 for end. Periods 4 and
    // 5 stay in `periods_` but get no handlers here.
    for (int p = 0; p < 3; ++p) {
        wireCalendarBox(*calendar_[p].start, p + 1, 1);
        wireCalendarBox(*calendar_[p].end, p + 1, 2);
        calendar_[p].exclude->onClick = [this, p] { checkExclude_Click(p + 1); };
        wirePeriod(p + 1);
    }
}

// The residue depends on two labels, the hours used and the pool, so a change to either one
// recomputes it and the order in which they are set does not matter.
void frmCompStraord::wirePeriod(int period) {
    PeriodControls& c = periods_[period - 1];
    c.end->onChange = [this, period] { periodEnd_Change(period); };
    c.used->onChange = [this, period] { residue_Change(period); };
    c.pool->onChange = [this, period] { residue_Change(period); };
    for (int kind = 0; kind < 3; ++kind) {
        c.hours[kind]->onGotFocus = [this, period, kind] { hourBox_GotFocus(period, kind); };
        // Leaving the third hours box goes to AuthorisedHoursCheck for the whole period, where the
        // first two have a handler for the single box.
        if (kind < 2)
            c.hours[kind]->onLostFocus = [this, period, kind] { hourBox_LostFocus(period, kind); };
        else
            c.hours[kind]->onLostFocus = [this, period] { AuthorisedHoursCheck(period); };
    }
}

void frmCompStraord::wireCalendarBox(ui::TextBox& box, int period, int side) {
    box.onGotFocus = [this, &box, period, side] { calendarBox_GotFocus(box, period, side); };
    box.onChange = [this, &box, period] { calendarBox_Change(box, period); };
    box.onLostFocus = [this, &box, period, side] { calendarBox_LostFocus(box, period, side); };
}

// The election types are added here and not in showFirstStep(), which runs again at every clearing
// and would list them twice.
void frmCompStraord::Form_Load() {
    for (std::string_view electionType : core::kElectionTypes) Combo1.addItem(std::string(electionType));
    showFirstStep();
}

// Hides and disables what belongs to the later steps without touching texts, so it serves both a
// form just loaded and one being cleared. The election's type, date, count and activation button
// are in neither list and stay as they were.
void frmCompStraord::showFirstStep() {
    for (ui::Control* c : std::initializer_list<ui::Control*>{&Label91, &Label92, &Label93, &Label94, &Frame20,
                                                              &Frame3, &Frame9, &Frame13, &Frame18, &MSFlexGrid1,
                                                              &cmdCalcola, &cmdDisattiva, &List1, &Frame16,
                                                              &cboDipendenti})
        c->setVisible(false);
    for (ui::Control* c : std::initializer_list<ui::Control*>{
             &txtSonoDip, &txtNameDip, &txtMonteOre, &txtMoGlob, &txtGlobo, &txtMoUtil, &txtRestante, &txtTotAut,
             &CmdRiepilogo, &cmdTariffe, &Check1, &Check2, &txtCompDf, &txtCompNof, &txtCompNef, &cmdSalva,
             &cmdAggiungi, &cmdCalcola, &cmdStampe, &cboDipendenti})
        c->setEnabled(false);
    for (PeriodControls& period : periods_) {
        period.start->setEnabled(false);
        period.end->setEnabled(false);
        for (ui::TextBox* box : period.hours) box->setEnabled(false);
        period.total->setEnabled(false);
    }
}

// Brings a used form back to its opening state. The files are closed first, and Form_Activate() at
// the end asks for the name and rates files again, so what it shows is read anew.
void frmCompStraord::clearToFirstStep() {
    closeFiles();
    record_ = {};
    beforeRevision_.reset();
    cboDipendenti.setListIndex(-1);
    List1.clear();
    for (ui::CheckBox* exclude : {&Check4, &Check5, &Check6}) exclude->setValue(0);
    // Every box but the election's own choices is empty on a form just opened. The period boxes
    // are emptied as a rewrite, so that no pool is worked out for a period with no dates.
    rewritingDates_ = true;
    // The cast gives null for controls that are not text boxes, which the condition then skips.
    // The election date and the employee count keep their texts.
    for (ui::Control* control : controls())
        if (auto* box = dynamic_cast<ui::TextBox*>(control); box && box != &txtDataEle && box != &txtNumDip)
            box->setText("");
    // Has to be reset before the user types again, or later date changes would still be taken for
    // a rewrite.
    rewritingDates_ = false;
    // All five periods are cleared. The residue is last in the list because clearing the hours
    // used and the pool runs residue_Change() for the wired periods.
    for (const PeriodControls& period : periods_) {
        for (ui::Label* figure : {period.used, period.pool, period.maximum, period.average, period.residue})
            figure->setCaption("");
    }
    // Emptied again after the loop, since emptying txtGlobo and txtMoUtil there runs their change
    // handlers.
    txtRestante.setText("");
    // Some of these captions carry data from one step to the next: Label88 the picked name record,
    // Label93 and Label94 the decree and determination dates. Left in place, they would go into
    // the next save.
    for (ui::Label* state : {&Label58, &Label67, &Label78, &Label79, &Label81, &Label82, &Label83, &Label88, &Label113,
                             &Label64, &Label87, &lblCat, &lblCat2, &Label93, &Label94})
        state->setCaption("");
    Label57.setCaption("Categoria");
    Label89.setCaption("Data decreto di pubblicazione");
    MSFlexGrid1.clear();
    // Two rows and two columns with one of each fixed leave the headings and a single free cell.
    MSFlexGrid1.setRows(2);
    MSFlexGrid1.setCols(2);
    MSFlexGrid1.setFixedRows(1);
    MSFlexGrid1.setFixedCols(1);
    mnuDipendenti.setCaption("Dipendenti inseriti");
    cmdAttiva.setCaption("Attiva");
    // These are the choices of the first step, enabled here because showFirstStep() does not do
    // it.
    for (ui::Control* c : std::initializer_list<ui::Control*>{&Combo1, &txtDataEle, &txtNumDip, &cmdAttiva})
        c->setEnabled(true);
    for (ui::Control* c : std::initializer_list<ui::Control*>{&Check4, &Check5, &Check6, &txtUnodal, &txtUnoal,
                                                              &txtDuedal, &txtDueal, &txtTredal, &txtTreal})
        c->setEnabled(true);
    showFirstStep();
    // Called directly, as the form is already open and the names and rates have to be shown again.
    Form_Activate();
}

// Loads what the form needs from outside the election: the names list, if its file opens, and the
// contribution rates. Rates that are stored go into four labels. A read that failed is kept apart
// from rates that are missing, and the message about missing parameters is not shown for it.
void frmCompStraord::Form_Activate() {
    if (files_.On6()) Dipendenti();
    core::RecordFile* rates = files_.On2();
    // Rates held only in part are none: the file is told, and the rates are missing.
    core::ContributionRates record;
    const core::HeldRecord read = rates ? core::readHeldRecord(*rates, record) : core::HeldRecord{};
    if (read.stored()) {
        using Rates = core::ContributionRates;
        // Each label is paired with its field, so the formatting is written once. An entry whose
        // rates are all empty is refused at the save.
        for (auto [label, field] : {std::pair{&Label37, Rates::ContrPrev}, std::pair{&Label38, Rates::IrapEnte},
                                    std::pair{&Label43, Rates::ContrDip}, std::pair{&Label47, Rates::foncred}})
            label->setCaption(core::formatPlainNumber(record.get(field)));
    } else if (read.state != core::HeldRecord::State::Failed) {
        tell({"Mancano i parametri per le ritenute previdenziali ed assistenziali per il calcolo", "Attenzione!"});
    }
    mnuModifica.setEnabled(false);
    mnuDipendenti.setEnabled(false);
}

void frmCompStraord::closeFiles() { files_.closeAll(); }

void frmCompStraord::mnuEsci_Click() {
    unload();
    closeFiles();
}

}  // namespace overtime
