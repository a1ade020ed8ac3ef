#include "overtime/forms/frm_mod_straord.h"

#include "core/blanks.h"
#include "core/decimal_comma_filter.h"
#include "core/date_field_rules.h"
#include "core/number_readers.h"
#include "core/number_writers.h"
#include "core/numbered_file.h"
#include "core/utf8.h"
#include "forms_common/date_box_filter.h"
#include "forms_common/election_pickers.h"
#include "forms_common/reread_after_save.h"
#include "forms_common/show_message.h"
#include "overtime/entry_pool_figures.h"
#include "overtime/forms/frm_mod_straord_colours.h"
#include "overtime/forms/frm_mod_straord_design.h"
#include "overtime/hour_box.h"
#include "overtime/revision_lists.h"
#include "overtime/revision_pools.h"
#include "overtime/revision_search.h"
#include "overtime/revision_writes.h"

#include <initializer_list>

namespace overtime {
namespace {

using Employee = core::EmployeeOvertimeRecord;
using Extra = core::ExtraPeriodRecord;
using Control = core::OvertimeControlRecord;
using core::PhaseFlag;

constexpr ui::Color kSearchByName = ui::rgb(0, 0, 255);
constexpr ui::Color kSearchByNumber = ui::rgb(0, 0, 128);
constexpr ui::Color kOptionChosen = ui::rgb(0, 255, 0);
constexpr ui::Color kOptionOther = ui::rgb(0, 128, 0);
constexpr ui::Color kLiquidationPanel = ui::rgb(170, 187, 149);
constexpr ui::Color kAuthorisationPanel = ui::rgb(142, 210, 230);

void enable(std::initializer_list<ui::Control*> controls, bool on) {
    for (ui::Control* c : controls) c->setEnabled(on);
}

std::string whole(std::int16_t value) { return std::to_string(value); }
std::string amount(core::Currency value) { return core::AmountFormat::show(value); }
std::string rate(core::Currency value) { return core::formatPlainNumber(value); }
double valueOf(std::string_view text) { return core::HourValue(text); }

// A name as the employee record stores it: 60 characters, blank padded.
std::string storedName(std::string_view name) {
    std::string stored = core::utf8::firstCharacters(name, 60);
    return stored + std::string(60 - core::utf8::length(stored), ' ');
}

}  // namespace

frmModStraord::frmModStraord(ui::Application& app) : ui::Form(app, "frmModStraord") {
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
    wireEvents();
}

void frmModStraord::wireEvents() {
    Combo1.onClick = [this] { Combo1_Click(); };
    cmbElezioni.onClick = [this] { cmbElezioni_Click(); };
    txtDataEle.onChange = [this] { txtDataEle_Change(); };
    txtDataEle.onLostFocus = [this] { txtDataEle_LostFocus(); };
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

    for (int p = 1; p <= 5; ++p) {
        PeriodControls& c = periods_[static_cast<std::size_t>(p - 1)];
        for (ui::TextBox* box : c.authorised) box->onChange = [this, p] { authorisedHours_Change(p); };
        c.pool->onChange = [this, p] { pool_Change(p); };
        c.used->onChange = [this, p] { residue_Change(p); };
        if (p <= 3) c.end->onChange = [this, p] { periodEnd_Change(p); };
    }
    // Periods 4 and 5 work their figures out whenever the search changes their total.
    txtTotAut4.onChange = [this] {
        if (!txtAutFer4Per.enabled()) ApriExtra(4);
    };
    txtTotAut5.onChange = [this] {
        if (!txtAutFer5Per.enabled()) ApriExtra(5);
    };
    txtMoGlob.onChange = [this] { txtMoGlob_Change(); };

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
        c.authorised[2]->onLostFocus = [this, p] {
            if (hourBox_LostFocus(p, false, 2)) checkAuthorisedHours(p);
        };
        c.paidTotal->onGotFocus = [this, p] { paidTotal_GotFocus(p); };
        c.paidTotal->onLostFocus = [this, p] { paidTotal_LostFocus(p); };
        for (ui::TextBox* box : {c.authorised[0], c.authorised[1], c.authorised[2], c.paid[0], c.paid[1], c.paid[2],
                                 c.paidTotal})
            box->setBackColor(mod_straord_colours::kBoxRest);
        for (ui::Frame* frame : {c.frame, c.authorisedFrame, c.paidFrame})
            frame->setBackColor(mod_straord_colours::frameColour(p));
    }
    cmdInserimento.onClick = [this] { cmdInserimento_Click(); };
    cmdRicalcola.onClick = [this] { cmdRicalcola_Click(); };
    cmdRicalcola.onGotFocus = [this] { cmdRicalcola.setBackColor(mod_straord_colours::kButtonFocus); };
    cmdRicalcola.onLostFocus = [this] { cmdRicalcola.setBackColor(mod_straord_colours::kButtonRest); };
    cmdSalva.onClick = [this] { cmdSalva_Click(); };
    cmdContinua.onClick = [this] { cmdContinua_Click(); };

    Frame22.onClick = [this] { Frame22_Click(); };
    Frame22.onDblClick = [this] { Frame22_DblClick(); };
    cmdTariffe.onClick = [this] { cmdTariffe_Click(); };
    MSFlexGrid2.onClick = [this] { MSFlexGrid2_Click(); };
    Frame26.onClick = [this] { Frame26_Click(); };
    Frame19.onClick = [this] { closeElectionAmounts(false); };
    Frame20.onClick = [this] { closeElectionAmounts(true); };
    Frame19.onDblClick = [this] { openElectionAmounts(); };
    Frame20.onDblClick = [this] { openElectionAmounts(); };
    for (ui::TextBox* box : {&txtIrpef, &txtInail, &txtInailUno, &txtInailDue}) {
        box->onGotFocus = [this, box] { amountBox_GotFocus(*box); };
        box->onLostFocus = [this, box] { amountBox_LostFocus(*box); };
        box->onKeyPress = [](int& keyAscii) {
            keyAscii = static_cast<int>(core::DecimalCommaFilter(static_cast<char32_t>(keyAscii)));
        };
        box->setBackColor(mod_straord_colours::kBoxRest);
    }
}

ui::MsgAnswer frmModStraord::tell(const Message& message) { return forms_common::showMessage(*this, message); }

void frmModStraord::error(std::string_view text) {
    msgBox(std::string(text), ui::MsgButtons::Ok, ui::MsgIcon::Exclamation, "Errore");
}

std::string frmModStraord::type() const { return std::string(core::trimBlanks(Combo1.text())); }

// ---------------------------------------------------------------------------------------------
// Opening and the election

void frmModStraord::Form_Load() {
    setKeyPreview(true);
    for (ui::Control* c : std::initializer_list<ui::Control*>{&Frame25, &Frame26, &Frame28}) c->setVisible(false);
    enable({&cmdRicerca2, &cmdTariffe, &cmdInserimento, &txtNameDip, &txtMonteOre, &txtMoGlob, &txtGlobo, &txtMoUtil,
            &txtRestante},
           false);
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
    enable({&txtCompDf, &txtCompNof, &txtCompNef, &txtDovuto, &txtIrpef, &txtInail, &cmdRicalcola, &cmdSalva,
            &cmdContinua, &cmdRicerca, &cmdPrimo, &cmdUltimo, &cmdPrecedente, &cmdSuccessivo, &txtCpStato, &txtIrap,
            &txtTotaleSpesa, &txtComplessivo, &txtCpDip, &txtFonCre, &txtTotaleContr},
           false);
    Frame24.setVisible(false);
    Option4.setVisible(false);
    forms_common::TipoElezioni(Combo1);
}

void frmModStraord::Combo1_Click() {
    cmbElezioni.clear();
    forms_common::DataEle(Combo1.text(), {&cmbElezioni});
}

void frmModStraord::showFrames(std::string_view date) {
    const ExtraFrames frames = framesFor(Combo1.text(), date);
    Frame28.setVisible(frames.period4);
    Frame10.setVisible(frames.period5);
    Frame17.setVisible(frames.inailFirst);
    Frame14.setVisible(frames.inailSecond);
}

void frmModStraord::cmbElezioni_Click() {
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
    if (txtDataEle.text().empty()) {
        Combo1.setEnabled(true);
        Combo1.setFocus();
        return;
    }
    txtDataEle.setText(core::DateFieldRules::formatOnLeaving(txtDataEle.text()));
    for (int p = 0; p < 3; ++p)
        if (periods_[p].authorised[0]->enabled() || periods_[p].paid[0]->enabled()) return;
    if (Frame25.visible()) return;
    if (!picked) showFrames(txtDataEle.text());
    cmdRicerca2.setEnabled(true);
    enable({&Combo1, &txtDataEle}, false);
    enable({&cmdAnnulla3, &cmdRicerca}, true);
    txtSonoDip.setText("1");
    cmdRicerca_Click();
    Check11.setEnabled(true);
    cmdRicerca.setFocus();
}

void frmModStraord::mnuEsci_Click() { unload(); }

// The printouts form asks for its own election; nothing of this form is saved.
void frmModStraord::cmdStampe_Click() {
    unload();
    if (ui::Form* printouts = app().form("frmTutteStampe")) printouts->show();
}

// ---------------------------------------------------------------------------------------------
// The search

void frmModStraord::cmdRicerca_Click() {
    if (Combo1.text().empty() || txtDataEle.text().empty()) {
        error(kIncompleteSearch);
        enable({&Combo1, &txtDataEle}, true);
        if (Combo1.text().empty()) Combo1.setFocus();
        else txtDataEle.setFocus();
        return;
    }
    ++searchDepth_;
    const bool period4 = Frame28.visible();
    const EmployeeLoad load = loadEmployee(app().files(), type(), txtDataEle.text(), txtSonoDip.text(), period4,
                                           period4 && Frame10.visible());
    if (load.outcome == EmployeeLoad::Outcome::ElectionMissing || load.outcome == EmployeeLoad::Outcome::Unreadable) {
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
            closePhasePanel(PhaseFlag::Liquidation);
            closePhasePanel(PhaseFlag::Authorisation);
        }
    } else {
        const Control& control = load.control;
        txtIrpef.setText(amount(control.get(Control::Irpef)));
        txtInail.setText(amount(control.get(Control::inail)));
        txtInailUno.setText(amount(control.get(Control::InailPrimo)));
        txtInailDue.setText(amount(control.get(Control::InailSecondo)));
        lblMed1.setCaption(whole(control.get(Control::Medio1)));
        lblMens1.setCaption(whole(control.get(Control::Mensile1)));
        lblMens2.setCaption(whole(control.get(Control::Mensile2)));
        lblMed2.setCaption(whole(control.get(Control::Medio2)));
        lblMed3.setCaption(whole(control.get(Control::Medio3)));
        lblMens3.setCaption(whole(control.get(Control::Mensile3)));
        for (int p = 0; p < 5; ++p) periods_[p].phase->setCaption(whole(control.get(Control::phaseFlag[p])));

        if (load.outcome == EmployeeLoad::Outcome::NoSuchEmployee) {
            loaded_.reset();
            loadedName_.clear();
            error(kNoSuchEmployee);
            showEmployeeMissing();
        } else {
            loaded_ = load.number;
            employee_ = load.employee;
            extras_[0] = load.period4 ? load.period4->record : core::ExtraPeriodRecord{};
            extras_[1] = load.period5 ? load.period5->record : core::ExtraPeriodRecord{};
            const Employee& e = load.employee;
            loadedName_ = e.get(Employee::Nome);
            txtNameDip.setText(loadedName_);
            for (int p = 0; p < 3; ++p) {
                const core::PeriodFields& f = Employee::periods[p];
                const PeriodControls& c = periods_[p];
                c.start->setText(e.get(f.start));
                c.end->setText(e.get(f.end));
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
            txtComplessivo.setText(amount(e.get(Employee::Dovuto) + e.get(Employee::TotaleSpesa)));
            Label43.setCaption(rate(e.get(Employee::AliCpDip)));
            txtCpDip.setText(amount(e.get(Employee::CpDip)));
            Label47.setCaption(rate(e.get(Employee::AliFonCre)));
            txtFonCre.setText(amount(e.get(Employee::FonCre)));
            txtTotaleContr.setText(amount(e.get(Employee::TotaleContr)));
        }
        if (load.last) {
            txtMonteOre.setText(whole(load.last->get(Employee::MonteOre)));
            txtMoUtil.setText(whole(load.last->get(Employee::MoUtil)));
            txtGlobo.setText(whole(load.last->get(Employee::globo)));
            txtMoGlob.setText(whole(load.last->get(Employee::MoGlob)));
        }
        const std::optional<ExtraPeriodShown>* extras[2] = {&load.period4, &load.period5};
        for (int k = 0; k < 2; ++k) {
            if (!*extras[k]) continue;
            const ExtraPeriodShown& shown = **extras[k];
            const Extra& r = shown.record;
            const PeriodControls& c = periods_[3 + k];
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
    if (Check11.value() != 1) enable({&cmdPrimo, &cmdUltimo, &cmdPrecedente, &cmdSuccessivo, &cmdAnnulla3}, true);
    --searchDepth_;
}

// A number that names no record loads nobody: nothing of another employee stays to be acted on.
void frmModStraord::showEmployeeMissing() {
    txtNameDip.setText("");
    for (const PeriodControls& c : periods_) {
        c.start->setText("");
        c.end->setText("");
        for (ui::TextBox* box : c.authorised) box->setText("");
        for (ui::TextBox* box : c.paid) box->setText("");
        c.paidTotal->setText("");
        c.authorisedTotal->setText("");
    }
    for (ui::TextBox* box : {&txtTotAut, &txtEsegDf, &txtEsegNof, &txtEsegNef, &txtTotEseg, &txtCompDf, &txtCompNof,
                             &txtCompNef, &txtDovuto, &txtCpStato, &txtIrap, &txtTotaleSpesa, &txtComplessivo,
                             &txtCpDip, &txtFonCre, &txtTotaleContr})
        box->setText("");
    for (ui::Label* label : {&lblCat, &lblCat2, &Label37, &Label38, &Label43, &Label47}) label->setCaption("");
}

void frmModStraord::Check11_Click() {
    if (Check11.value() == 1) {
        Check11.setForeColor(kSearchByName);
        txtNameDip.setVisible(false);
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
        cmdRicerca_Click();
        Check11.setForeColor(kSearchByNumber);
    }
}

void frmModStraord::vedonome() {
    for (std::string& item : employeeNameItems(app().files(), type(), txtDataEle.text())) cmbNome.addItem(std::move(item));
}

void frmModStraord::cmbNome_Click() { txtSonoDip.setText(numberOfNameItem(cmbNome.text())); }

void frmModStraord::txtSonoDip_Change() {
    if (txtSonoDip.text().empty()) return;
    if (Check11.value() == 1) {
        enable({&cmdRicerca, &Check1}, true);
        cmdRicerca_Click();
        Check1.setEnabled(false);
    } else {
        Check1.setEnabled(true);
    }
    if (!Frame25.visible()) cmdRicerca.setEnabled(true);
}

void frmModStraord::cmdRicerca2_Click() {
    Frame25.setVisible(true);
    Option4.setVisible(Frame28.visible());
    Option5.setVisible(Frame10.visible());
    Option2.setValue(true);
    Option1.setValue(true);
    Option1.setFocus();
}

void frmModStraord::MSFlexGrid1_Click() {
    const int row = MSFlexGrid1.row();
    if (row < 1 || MSFlexGrid1.col() != 1 || row > valueOf(Label90.caption())) return;
    Text1.setText(MSFlexGrid1.text());
    txtSonoDip.setText(numberOfListCell(Text1.text()));
    txtNameDip.setText(Text1.text());
    cmdRicerca_Click();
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
        enable({&Combo1, &txtDataEle, &cmdRicerca, &cmdPrimo, &cmdUltimo, &cmdPrecedente, &cmdSuccessivo, &txtSonoDip,
                &cmdInserimento, &cmdRicerca2},
               false);
    } else {
        txtNameDip.setEnabled(false);
        // A name typed and abandoned must not be saved later with the employee.
        if (loaded_) txtNameDip.setText(loadedName_);
        cmdSalva2.setVisible(false);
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
    if (core::trimBlanks(txtNameDip.text()).empty()) {
        error("Inserire il nominativo");
        txtNameDip.setFocus();
        return;
    }
    if (const auto failure = writeEmployeeName(app().files(), type(), txtDataEle.text(), *loaded_, txtNameDip.text())) {
        tell(nameNotSaved(*failure));
        return;
    }
    loadedName_ = storedName(txtNameDip.text());
    enable({&txtDataEle, &txtSonoDip, &cmdRicerca}, true);
    cmdRicerca.setFocus();
    enable({&cmdPrimo, &cmdUltimo, &cmdPrecedente, &cmdSuccessivo}, true);
    cmdSalva2.setVisible(false);
    Check1.setValue(0);
}

// ---------------------------------------------------------------------------------------------
// Phase switching

std::array<ui::CheckBox*, 5> frmModStraord::phaseBoxes(PhaseFlag mode) {
    if (mode == PhaseFlag::Liquidation) return {&Check5, &Check6, &Check7, &Check13, &Check2};
    return {&Check8, &Check9, &Check10, &Check12, &Check3};
}

void frmModStraord::openPhasePanel(PhaseFlag mode) {
    if (!cmdRicerca.enabled() || txtNameDip.text().empty()) return;
    const bool liquidation = mode == PhaseFlag::Liquidation;
    int averages = 0;
    for (const ui::Label* label : {&lblMed1, &lblMed2, &lblMed3})
        averages += core::readWholeNumber16(label->caption()).value_or(0);
    if (averages == 0) {
        msgBox(liquidation
                   ? "Per inserire le ore da liquidare bisogna prima finire di salvare tutti i dipendenti"
                   : "Per inserire le ore da autorizzare bisogna prima finire di salvare tutti i dipendenti",
               ui::MsgButtons::Ok, ui::MsgIcon::None, "Inserimento ore da liquidare");
        return;
    }
    // The panel takes the search panel's place.
    Frame21.setVisible(false);
    Frame24.setVisible(true);
    Frame24.setCaption(liquidation ? "Attivazione liquidazione ore straordinario"
                                   : "Attivazione autorizzazione ore straordinario");
    Frame24.setBackColor(liquidation ? kLiquidationPanel : kAuthorisationPanel);
    Label55.setCaption(liquidation ? "Scegliere il periodo su cui attivare l'inserimento delle ore da liquidare. E' "
                                     "anche possibile attivare più di uno dei periodi o tutti "
                                   : "Scegliere il periodo su cui attivare l'inserimento delle ore da autorizzare. E' "
                                     "anche possibile attivare più di uno dei periodi o tutti");
    const auto shown = phaseBoxes(mode);
    const auto other = phaseBoxes(liquidation ? PhaseFlag::Authorisation : PhaseFlag::Liquidation);
    for (ui::CheckBox* box : other) box->setVisible(false);
    for (ui::CheckBox* box : shown) box->setVisible(true);
    (liquidation ? cmdAttiva2 : cmdAttiva).setVisible(false);
    (liquidation ? cmdAnnulla2 : cmdAnnulla).setVisible(false);
    ui::CommandButton& attiva = liquidation ? cmdAttiva : cmdAttiva2;
    attiva.setVisible(true);
    attiva.setEnabled(true);
    (liquidation ? cmdAnnulla : cmdAnnulla2).setVisible(true);
    (liquidation ? mnuAutoriz : mnuLiqui).setEnabled(false);

    // A period can be ticked when it is included and in the other phase; 4 and 5 only where the
    // election has them.
    shown[3]->setVisible(Frame28.visible());
    shown[4]->setVisible(Frame10.visible());
    for (int p = 0; p < 5; ++p) {
        const bool liquidationOpen = valueOf(periods_[p].phase->caption()) == 1;
        shown[p]->setEnabled(liquidation ? !liquidationOpen : liquidationOpen);
        if (isExcludedMark(periods_[p].start->text())) shown[p]->setEnabled(false);
    }
    for (ui::CheckBox* box : shown) box->setValue(0);
}

void frmModStraord::applyPhases(PhaseFlag mode) {
    const bool liquidation = mode == PhaseFlag::Liquidation;
    const auto boxes = phaseBoxes(mode);
    std::array<bool, 5> chosen{};
    bool anyChosen = false, anyUsable = false;
    for (int p = 0; p < 5; ++p) {
        // A tick that the person cannot see or change is not theirs to apply.
        const bool usable = boxes[p]->visible() && boxes[p]->enabled();
        anyUsable = anyUsable || usable;
        chosen[p] = usable && boxes[p]->value() == 1;
        anyChosen = anyChosen || chosen[p];
    }
    ui::CommandButton& attiva = liquidation ? cmdAttiva : cmdAttiva2;
    const auto noneChosen = [&] {
        msgBox("Selezionare almeno uno dei periodi", ui::MsgButtons::Ok, ui::MsgIcon::None, "Attivazione liquidazione ore");
    };
    if (liquidation) {
        if (!anyChosen) return noneChosen();
        if (!anyUsable) return attiva.setEnabled(false);
    } else {
        if (!anyUsable) return attiva.setEnabled(false);
        if (!anyChosen) return noneChosen();
    }
    if (tell(phaseQuestion(mode, chosen)) != ui::MsgAnswer::Yes) return;
    if (const auto failure = writePhaseFlags(app().files(), type(), txtDataEle.text(), chosen, mode)) {
        tell(phasesNotSaved(*failure));
        return;
    }
    Frame24.setVisible(false);
    Frame21.setVisible(true);
    (liquidation ? mnuAutoriz : mnuLiqui).setEnabled(true);
    cmdRicerca_Click();
}

void frmModStraord::closePhasePanel(PhaseFlag mode) {
    Frame24.setVisible(false);
    Frame21.setVisible(true);
    (mode == PhaseFlag::Liquidation ? mnuAutoriz : mnuLiqui).setEnabled(true);
}

void frmModStraord::Check2_Click() {
    if (Check2.value() == 1) {
        Check3.setValue(0);
        cmdTariffe.setEnabled(true);
    } else {
        cmdTariffe.setEnabled(false);
    }
}

void frmModStraord::Check3_Click() {
    if (Check3.value() == 1) {
        Check2.setValue(0);
        cmdTariffe.setEnabled(true);
    } else {
        cmdTariffe.setEnabled(false);
    }
}

// ---------------------------------------------------------------------------------------------
// The list, the keys and the navigation

// The function keys stand for the period frames' Click (F1 to F4) and DblClick (F5 to F8), and
// for those of "Parametri" (F9, F10), with Shift or Ctrl held or not.
void frmModStraord::Form_KeyDown(int& keyCode, int /*shift*/) {
    if (keyCode >= ui::keys::F1 && keyCode < ui::keys::F1 + 4) return openPeriod(keyCode - ui::keys::F1 + 1);
    if (keyCode >= ui::keys::F1 + 4 && keyCode < ui::keys::F1 + 8) return closePeriod(keyCode - ui::keys::F1 - 3);
    if (keyCode == ui::keys::F1 + 8) return Frame22_Click();
    if (keyCode == ui::keys::F10) return Frame22_DblClick();
    // Esc closes the list, and only the list: it gives nothing back in the middle of other steps.
    if (keyCode == ui::keys::Escape && Frame25.visible()) Frame25_Click();
}

void frmModStraord::Frame25_Click() {
    Frame25.setVisible(false);
    Check1.setEnabled(true);
    enable({&cmdRicerca, &cmdRicerca2, &cmdPrimo, &cmdUltimo, &cmdPrecedente, &cmdSuccessivo}, true);
}

void frmModStraord::Option_Click(int period) {
    ui::OptionButton* options[5] = {&Option1, &Option2, &Option3, &Option4, &Option5};
    if (!options[period - 1]->value()) return;
    for (int k = 0; k < 5; ++k) options[k]->setForeColor(k == period - 1 ? kOptionChosen : kOptionOther);
    elencami(period);
}

void frmModStraord::elencami(int period) {
    enable({&cmdRicerca, &cmdRicerca2, &cmdPrimo, &cmdUltimo, &cmdPrecedente, &cmdSuccessivo}, false);
    const EmployeeList list = employeeList(app().files(), type(), txtDataEle.text(), period);
    const char* headers[6] = {"", "Cognome e Nome", "Feriali", "Festive", "Fe/No", "Totale"};
    for (int col = 1; col <= 5; ++col) {
        MSFlexGrid1.setTextMatrix(0, col, headers[col]);
        MSFlexGrid1.setColWidth(col, col == 1 ? 4000 : 1000);
        if (col > 1) MSFlexGrid1.setColAlignment(col, 2);
    }
    const int employees = static_cast<int>(list.rows.size());
    MSFlexGrid1.setRows(employees + 2);
    Label90.setCaption(std::to_string(employees));
    const auto fill = [&](int row, const EmployeeListRow& entry) {
        MSFlexGrid1.setTextMatrix(row, 1, entry.nameCell);
        for (int k = 0; k < 3; ++k) MSFlexGrid1.setTextMatrix(row, 2 + k, std::to_string(entry.hours[k]));
        MSFlexGrid1.setTextMatrix(row, 5, std::to_string(entry.total));
    };
    for (int r = 0; r < employees; ++r) fill(r + 1, list.rows[r]);
    fill(employees + 1, list.totals);
}

void frmModStraord::cmdPrimo_Click() {
    txtSonoDip.setText("1");
    cmdRicerca_Click();
}

void frmModStraord::cmdPrecedente_Click() {
    txtSonoDip.setText(core::formatPlainNumber(valueOf(txtSonoDip.text()) - 1));
    if (valueOf(txtSonoDip.text()) == 0) {
        if (const auto last = lastEmployeeNumber(app().files(), type(), txtDataEle.text()))
            txtSonoDip.setText(whole(*last));
    }
    cmdRicerca_Click();
}

void frmModStraord::cmdSuccessivo_Click() {
    const double next = valueOf(txtSonoDip.text()) + 1;
    txtSonoDip.setText(core::formatPlainNumber(next));
    if (employeeRecordCount(app().files(), type(), txtDataEle.text()) < next) txtSonoDip.setText("1");
    cmdRicerca_Click();
}

void frmModStraord::cmdUltimo_Click() {
    // An empty or missing file leaves the number as it is; the search then says why.
    if (const auto last = lastEmployeeNumber(app().files(), type(), txtDataEle.text())) txtSonoDip.setText(whole(*last));
    cmdRicerca_Click();
}

void frmModStraord::cmdAnnulla3_Click() {
    Check11.setValue(0);
    // The date list too: an election's period left it locked, and a new election is picked there.
    enable({&Combo1, &txtDataEle, &cmbElezioni}, true);
    Cancella();
    Label39.setCaption("");
    Label41.setCaption("");
    Combo1.setText("");
    for (ui::TextBox* box : {&txtDataEle, &txtSonoDip, &txtNameDip}) box->setText("");
    loaded_.reset();
    loadedName_.clear();
    enable({&cmdRicerca, &cmdPrimo, &cmdUltimo, &cmdPrecedente, &cmdSuccessivo, &txtSonoDip, &cmdInserimento,
            &cmdRicerca2, &cmdContinua},
           false);
    Combo1.setFocus();
    enable({&Check11, &Check1}, false);
    Label39.setCaption("");
    for (ui::Frame* frame : {&Frame28, &Frame10, &Frame17, &Frame14}) frame->setVisible(false);
    cmbElezioni.clear();
}

void frmModStraord::Cancella() {
    // The order keeps the clearing from reloading: the dates of periods 4 and 5 go before their
    // hours, so their recomputation finds no start date.
    const auto emptyPeriod = [](const PeriodControls& c) {
        for (ui::TextBox* box : {c.start, c.end, c.authorised[0], c.authorised[1], c.authorised[2], c.paid[0],
                                 c.paid[1], c.paid[2], c.paidTotal, c.authorisedTotal})
            box->setText("");
    };
    const auto emptyLabels = [](std::initializer_list<ui::Label*> labels) {
        for (ui::Label* label : labels) label->setCaption("");
    };
    emptyPeriod(periods_[0]);
    emptyLabels({&Label66, &Label67, &Label68, &lblMed1, &lblMed2, &lblMed3, &lblMens1, &lblMens2, &lblMens3, &Label59,
                 &Label73, &Label63, &Label86, &Label65, &Label89});
    emptyPeriod(periods_[1]);
    emptyPeriod(periods_[2]);
    emptyLabels({&Label39, &Label41, &Label94, &Label95, &Label98});
    emptyPeriod(periods_[3]);
    emptyLabels({&Label69, &Label70, &Label82, &Label84, &Label85});
    emptyPeriod(periods_[4]);
    for (ui::TextBox* box : {&txtTotAut, &txtEsegDf, &txtEsegNof, &txtEsegNef, &txtTotEseg}) box->setText("");
    emptyLabels({&lblCat, &lblCat2});
    for (ui::TextBox* box : {&txtCompDf, &txtCompNof, &txtCompNef, &txtDovuto, &txtCpStato, &txtIrap, &txtTotaleSpesa,
                             &txtCpDip})
        box->setText("");
    Label43.setCaption("");
    txtFonCre.setText("");
    Label47.setCaption("");
    for (ui::TextBox* box : {&txtTotaleContr, &txtMonteOre, &txtMoUtil, &txtGlobo, &txtMoGlob, &txtRestante, &txtIrpef,
                             &txtInail, &txtInailUno, &txtComplessivo})
        box->setText("");
    enable({&txtInail, &txtIrpef, &cmdSalva, &cmdTariffe}, false);
    amountsOpened_ = false;
}

// ---------------------------------------------------------------------------------------------
// Period figures

void frmModStraord::authorisedHours_Change(int period) {
    const PeriodControls& c = periods_[period - 1];
    double sum = 0;
    for (const ui::TextBox* box : c.authorised) sum += readHourBox(box->text()).value_or(0);
    c.authorisedTotal->setText(core::formatPlainNumber(sum));
}

void frmModStraord::periodEnd_Change(int period) {
    const PeriodControls& c = periods_[period - 1];
    if (const auto caption = individualMaximumCaption(c.start->text(), c.end->text(), txtDataEle.text()))
        c.maximum->setCaption(*caption);
}

void frmModStraord::Utili(int period) {
    periods_[period - 1].used->setCaption(
        hoursUsedText(periodHoursUsed(app().files(), type(), txtDataEle.text(), period)));
}

void frmModStraord::pool_Change(int period) {
    Utili(period);
    residue_Change(period);
}

void frmModStraord::residue_Change(int period) {
    const PeriodControls& c = periods_[period - 1];
    c.residue->setCaption(remainingText(c.pool->caption(), c.used->caption()));
}

void frmModStraord::ApriExtra(int period) {
    const PeriodControls& c = periods_[period - 1];
    const ExtraPeriodFigures figures =
        extraPeriodFigures(app().files(), type(), txtDataEle.text(), period, c.start->text(), c.end->text());
    if (figures.excluded) {
        for (ui::TextBox* box : c.authorised) box->setText("0");
        c.authorisedTotal->setText("0");
        c.average->setCaption("0");
        c.pool->setCaption("0");
        for (ui::TextBox* box : c.authorised) box->setEnabled(false);
    } else {
        c.used->setCaption(hoursUsedText(figures.hoursUsed));
        // Each figure goes in as computed, then as shown.
        const auto show = [](ui::Label& label, double value) {
            label.setCaption(core::formatPlainNumber(value));
            label.setCaption(core::formatNumber(value, core::NumberPattern::WholeOrBlank));
        };
        show(*c.maximum, figures.maximum);
        show(*c.pool, figures.pool);
        show(*c.average, figures.average);
        txtGlobo.setText(core::formatNumber(valueOf(txtGlobo.text()) + valueOf(c.pool->caption()),
                                            core::NumberPattern::WholeOrBlank));
    }
    // The nested searches end once every box shows what is stored. A period without dates that
    // still stores hours would never get there (its boxes go to "0", the search brings the hours
    // back): inside a search its reload, which would show nothing new, is left out.
    if (c.start->text().empty() || (figures.excluded && searchDepth_ > 0)) return;
    cmdRicerca_Click();
}

void frmModStraord::txtMoGlob_Change() { txtRestante.setText(remainingText(txtGlobo.text(), txtMoUtil.text())); }

}  // namespace overtime
