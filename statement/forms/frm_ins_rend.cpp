#include "statement/forms/frm_ins_rend.h"

#include "core/blanks.h"
#include "core/date_field_rules.h"
#include "core/number_writers.h"
#include "core/paths.h"
#include "forms_common/date_box_filter.h"
#include "forms_common/election_pickers.h"
#include "forms_common/show_message.h"
#include "platform/db/report_database.h"
#include "statement/amount_box.h"
#include "statement/forms/statement_form_parts.h"
#include "statement/forms/frm_ins_rend_design.h"
#include "statement/overtime_sums.h"
#include "statement/station_fee_sums.h"
#include "statement/statement_files.h"
#include "statement/statement_total.h"
#include "statement/type_names.h"

#include <array>
#include <initializer_list>
#include <string_view>

namespace statement {
namespace {

constexpr std::string_view kOneThirdSplit = "L'importo totale sarà ripartito 1/3 Regione  e  2/3 Stato";
constexpr std::string_view kHalfSplit = "L'importo totale sarà ripartito 1/2 Comune  e  1/2 Stato";
constexpr std::string_view kNoElection =
    "Non sono stati trovati record per la compilazione del rendiconto. Inserire i dati esatti";

}  // namespace

frmInsRend::frmInsRend(ui::Application& app) : ui::Form(app, "frmInsRend") {
    ui::applyDesign(*this, insRendDesign());
    for (ui::TextBox* box : {&txtStraordinario, &txtOnorari, &txtSpeciali, &txtIndennità, &txtMagMis, &txtStampanti,
                             &txtTotStato, &txtTotProv, &txtTotComune, &txtTrasporti, &txtDisciplina, &Text1,
                             &txtAssunzioni, &txtCartRegione, &txtCartStato, &txtNecessità, &txtMissioni, &txtTotale,
                             &txtAcconti, &txtFraz, &txtDifferenza, &txtCarico, &txtCarico2, &txtAta})
        box->setBackColor(kAmountBack);
    for (ui::Frame* frame : {&Frame4, &Frame2, &Frame17, &Frame3, &Frame7, &Frame8, &Frame10, &Frame20, &Frame9,
                             &Frame11, &Frame12, &Frame13, &Frame14, &Frame15, &Frame19})
        paintFrame(*frame, kFrameRest);
    for (ui::OptionButton* option : {&Option1, &Option2, &Option3, &Option4}) option->setForeColor(kOptionOther);
    txtStampanti.setToolTipText("INSERIRE LA DIFFERENZA DA RIPARTIRE SE SONO ELEZIONI POLITICHE E COMUNALI");
    Option2.setToolTipText("Inserire le spese sostenute nelle rispettive caselle");
    Option3.setToolTipText("Inserire le spese sostenute nelle rispettive caselle");
    wireEvents();
}

void frmInsRend::wireEvents() {
    Combo1.onClick = [this] { Combo1_Click(); };
    Combo1.onChange = [this] { forgetElectionIfChanged(); };
    Combo2.onClick = [this] { Combo2_Click(); };
    txtDataEle.onChange = [this] {
        forms_common::filterDateCharacters(txtDataEle);
        forgetElectionIfChanged();
    };
    txtDataEle.onLostFocus = [this] { txtDataEle.setText(core::DateFieldRules::formatOnLeaving(txtDataEle.text())); };
    cmdAnteprima.onClick = [this] { cmdAnteprima_Click(); };
    cmdSalva.onClick = [this] { cmdSalva_Click(); };
    cmdAnnulla.onClick = [this] { cmdAnnulla_Click(); };
    mnuEsci.onClick = [this] { mnuEsci_Click(); };

    // Each amount box lights its frame while it has the focus; the postal shares leave their
    // frame lit until the postal total is left.
    const std::array<std::pair<ui::TextBox*, ui::Frame*>, 15> lit = {{
        {&txtSpeciali, &Frame17}, {&txtCarico, &Frame19}, {&txtIndennità, &Frame3}, {&txtTotStato, &Frame7},
        {&txtTotProv, &Frame7}, {&txtTotComune, &Frame7}, {&txtStampanti, &Frame7}, {&txtTrasporti, &Frame8},
        {&txtDisciplina, &Frame10}, {&Text1, &Frame20}, {&txtAssunzioni, &Frame9}, {&txtCartRegione, &Frame9},
        {&txtNecessità, &Frame11}, {&txtMissioni, &Frame12}, {&txtAcconti, &Frame14},
    }};
    for (auto [box, frame] : lit) box->onGotFocus = [this, frame] { amount_GotFocus(*frame); };
    for (auto [box, frame] : lit) {
        ui::Frame* rest = box == &txtCartRegione ? nullptr : frame;
        box->onLostFocus = [this, box, rest] { amount_LostFocus(*box, rest); };
    }
    txtCartStato.onLostFocus = [this] { txtCartStato_LostFocus(); };
    Text1.onLostFocus = [this] { Text1_LostFocus(); };
    txtIndennità.onLostFocus = [this] { txtIndennità_LostFocus(); };
    txtTotComune.onLostFocus = [this] { txtTotComune_LostFocus(); };
    txtMissioni.onLostFocus = [this] { txtMissioni_LostFocus(); };
    txtAcconti.onLostFocus = [this] { txtAcconti_LostFocus(); };
    txtTotale.onChange = [this] { txtTotale_Change(); };
    txtDifferenza.onChange = [this] { txtDifferenza_Change(); };

    Option1.onClick = [this] { Option1_Click(); };
    Option2.onClick = [this] { Option2_Click(); };
    Option3.onClick = [this] { Option3_Click(); };
    Option4.onClick = [this] { Option4_Click(); };
}

std::string frmInsRend::type() const { return std::string(core::trimBlanks(Combo1.text())); }

void frmInsRend::tell(const core::Message& message) { forms_common::showMessage(*this, message); }

// ---------------------------------------------------------------------------------------------
// Opening, the election and the layout by type

void frmInsRend::Form_Load() {
    for (db::Binding* binding : {&Data1, &Data2}) binding->setDatabaseName(db::reportDatabasePath(core::stampeDir()));
    Data1.setRecordSource("Tabella8");
    Data2.setRecordSource("Tabella5");
    setShown({&Label9, &txtTotProv}, false);
    enable({&txtOnorari, &txtStraordinario, &txtSpeciali, &txtCarico, &txtIndennità, &txtAta, &txtStampanti,
            &txtTrasporti, &txtDisciplina, &txtAssunzioni, &txtNecessità, &txtMissioni, &txtTotale, &txtAcconti,
            &txtDifferenza, &cmdSalva, &txtMagMis, &Text1},
           false);
    setShown({&txtTotComune, &Label1, &Label10}, false);
    txtTotProv.setEnabled(false);
    setShown({&txtTotStato, &txtCarico}, false);
    forms_common::TipoElezioni(Combo1);
}

void frmInsRend::Combo1_Click() {
    const std::string T = Combo1.text();
    const std::string t = type();
    Combo2.clear();
    forms_common::DataEle(t, {&Combo2});
    Frame7.setCaption(isOneOf(T, {"Provinciali_Comunali", "Provinciali"}) ? "Stampati non forniti dalla Provincia"
                                                                           : "Stampati non forniti dallo Stato");
    // Each type sets only its own row: the layout adds up over the types chosen since the load.
    bool presidentsCaption = true;
    if (T == "Politiche") {
        Frame9.setCaption("Spese postali");
        Label8.setCaption("");
        setShown({&Label11, &Label12, &txtCartRegione, &txtCartStato, &Option1, &Option2, &Option3, &Option4, &txtCarico2},
             false);
    } else if (T == "Politiche_Regionali") {
        Frame9.setCaption("Spese spedizione cartoline");
        Label8.setCaption("agli elettori residenti all'estero");
        setShown({&Label11, &Label12, &txtCartRegione, &txtCartStato, &Option1, &Option2, &txtCarico2}, true);
        presidentsCaption = false;
    } else if (T == "Europee_Comunali") {
        Frame9.setCaption("Spese postali");
        Label8.setCaption("");
        setShown({&Option3, &Option4}, true);
    } else if (T == "Referendum_Comunali") {
        Frame9.setCaption("Spese postali");
        Option1.setCaption(std::string(kHalfSplit));
        setShown({&Option1, &Option2, &Option3, &Option4, &txtCarico}, true);
    } else if (isOneOf(t, {"Referendum", "Comunali", "Regionali"})) {
        Frame9.setCaption("Spese postali");
        txtCarico.setVisible(true);
    } else if (T == "Europee") {
        Frame9.setCaption("Spese postali");
        Label8.setCaption("");
        setShown({&Option1, &Option2, &Option3, &Option4}, false);
    } else {
        Frame9.setCaption("Spese per altre necessità");
        Label8.setCaption("");
        setShown({&Label11, &Label12, &txtCartRegione, &txtCartStato, &Label13}, false);
        Option1.setVisible(false);
        Option1.setCaption(std::string(kOneThirdSplit));
        setShown({&Option2, &Label1, &Label10, &txtTotStato}, false);
        txtTotComune.setEnabled(false);
        presidentsCaption = false;
    }
    if (presidentsCaption) Frame3.setCaption("Rimborso spese ai presidenti di seggio");
    forgetElectionIfChanged();
}

void frmInsRend::Combo2_Click() {
    txtDataEle.setText(Combo2.text());
    forgetElectionIfChanged();
}

void frmInsRend::forgetElectionIfChanged() {
    if (!election_) return;
    const auto chosen = core::ElectionFolder::from(Combo1.text(), txtDataEle.text());
    if (chosen && chosen->type() == election_->type() && chosen->date() == election_->date()) return;
    // Another election on the pickers: the amounts on screen are not its statement.
    election_.reset();
    cmdSalva.setEnabled(false);
}

void frmInsRend::cmdAnnulla_Click() {
    for (ui::TextBox* box : {&txtSpeciali, &txtCarico2, &txtCarico, &txtMissioni, &txtTotale, &txtOnorari,
                             &txtStraordinario, &txtIndennità, &txtMagMis, &txtStampanti, &txtTrasporti, &txtDisciplina,
                             &Text1, &txtCartRegione, &txtCartStato, &txtAssunzioni, &txtNecessità, &txtAcconti,
                             &txtDifferenza})
        box->setText("");
    cmdSalva.setEnabled(false);
    if (txtFraz.visible()) txtFraz.setText("");
    else Label14.setCaption("");
    if (Option1.visible()) {
        for (ui::OptionButton* option : {&Option1, &Option2}) {
            option->setValue(false);
            option->setForeColor(kOptionOther);
        }
    }
    if (Label1.visible()) {
        txtTotComune.setText("");
        txtTotStato.setText("");
        setShown({&txtTotComune, &txtTotStato, &Label1, &Label10}, false);
    }
    if (Label9.visible()) {
        txtTotComune.setText("");
        txtTotProv.setText("");
        setShown({&txtTotComune, &txtTotProv, &Label9, &Label10}, false);
    }
}

void frmInsRend::mnuEsci_Click() {
    ui::Application& application = app();  // the form is gone once unloaded
    unload();
    if (ui::Form* main = application.mainForm()) main->show();
}

// ---------------------------------------------------------------------------------------------
// "Inserimento": the checks, the layout the statement needs, the automatic amounts

void frmInsRend::refuseStart(const core::Message& message) {
    election_.reset();
    cmdSalva.setEnabled(false);
    tell(message);
}

void frmInsRend::cmdAnteprima_Click() {
    const std::string T = Combo1.text();
    if (T.empty() || txtDataEle.text().empty()) {
        refuseStart({"Dati insufficienti per l'inserimento", "Inserimento Rendiconto"});
        Combo1.setFocus();
        return;
    }
    const auto folder = core::ElectionFolder::from(T, txtDataEle.text());
    if (!folder || !folder->exists()) {
        refuseStart({std::string(kNoElection), "Errore"});
        return;
    }
    std::optional<core::Message> failure;
    const StatementState state = statementState(app().files(), *folder, failure);
    if (state == StatementState::Failed) {
        refuseStart(*failure);
        return;
    }
    if (state == StatementState::Entered) {
        refuseStart({"Rendiconto già inserito", std::string(kStatementTitle)});
        for (ui::TextBox* box : {&txtOnorari, &txtStraordinario, &txtSpeciali, &txtCarico}) box->setText("");
        enable({&txtIndennità, &txtAta, &txtStampanti, &txtTrasporti, &txtDisciplina, &txtAssunzioni, &txtNecessità,
                &txtMissioni, &txtAcconti, &Text1},
               false);
        Combo1.setFocus();
        return;
    }
    election_ = *folder;
    // No amount of an earlier start may stay if a sum below cannot be made.
    for (ui::TextBox* box : {&txtOnorari, &txtStraordinario, &txtSpeciali, &txtCarico, &txtCarico2}) box->setText("");
    app().files().close(kStatementFileNumber);

    const std::string t = type();
    if (t == "Provinciali_Comunali") {
        setShown({&Label9, &Label10, &txtTotProv, &txtTotComune}, true);
        enable({&txtTotProv, &txtTotComune}, true);
    } else {
        setShown({&Label9, &Label10, &txtTotProv, &txtTotComune}, false);
        if (isOneOf(t, {"Europee_Comunali", "Politiche_Comunali"})) {
            txtIndennità.setEnabled(true);
            txtIndennità.setFocus();
        }
        bool typedItems = true;
        if (T == "Referendum_Comunali") {
            Frame9.setCaption("Spese postali");
            if (Combo2.text() == kFiveSixthsDate) {
                txtCarico.setEnabled(true);
                txtCarico.setFocus();
                typedItems = false;
            } else {
                Option1.setCaption(std::string(kHalfSplit));
                Option1.setValue(true);
                setShown({&Option2, &Option3, &Option4}, true);
            }
        }
        if (typedItems) {
            if (isOneOf(t, {"Referendum", "Politiche", "Regionali", "Comunali", "Europee"})) {
                enable({&txtAcconti, &txtMissioni, &txtNecessità, &txtAssunzioni, &Text1, &txtDisciplina, &txtTrasporti,
                        &txtStampanti, &txtIndennità},
                       true);
                txtIndennità.setFocus();
            } else {
                setShown({&Label1, &Label10, &txtTotComune, &txtTotStato}, false);
            }
        }
    }
    if (!onorari() || !straordinari() || !Speciali()) {
        election_.reset();
        cmdSalva.setEnabled(false);
    }
}

bool frmInsRend::onorari() {
    const FeeSum sum = stationFeeSum(app().files(), *election_, core::StationKind::Normal);
    if (sum.failure) {
        tell(*sum.failure);
        return false;
    }
    if (sum.amount) txtOnorari.setText(amountText(*sum.amount));
    return true;
}

bool frmInsRend::Speciali() {
    const FeeSum sum = stationFeeSum(app().files(), *election_, core::StationKind::Special);
    if (sum.failure) {
        tell(*sum.failure);
        return false;
    }
    if (sum.amount) txtSpeciali.setText(amountText(*sum.amount));
    return true;
}

bool frmInsRend::straordinari() {
    const OvertimeCost cost = overtimeCost(app().files(), *election_);
    if (cost.failure) {
        tell(*cost.failure);
        return false;
    }
    txtStraordinario.setText(amountText(cost.total));
    const std::string t = type();
    if (isOneOf(t, {"Provinciali", "Provinciali_Comunali", "Politiche", "Referendum", "Politiche_Comunali", "Regionali",
                    "Comunali"})) {
        if (txtCarico.visible()) txtCarico.setFocus();
        else txtStampanti.setFocus();
    } else {
        txtIndennità.setEnabled(true);
        txtIndennità.setText(amountText(core::Currency()));
        txtIndennità.setFocus();
    }
    enable({&txtStampanti, &txtTrasporti, &txtDisciplina, &Text1, &txtAssunzioni, &txtNecessità, &txtMissioni,
            &txtAcconti, &txtMagMis, &txtTotProv},
           true);

    if (t == "Politiche_Regionali") {
        if (!straordinari2() || !Straordinari4()) return false;
        using Control = core::OvertimeControlRecord;
        try {
            txtCarico.setText(amountText(amountOf(txtCarico) + cost.control.get(Control::InailPrimo)));
            txtCarico2.setText(amountText(amountOf(txtCarico2) + cost.control.get(Control::InailSecondo)));
            txtCarico.setEnabled(false);
            txtStraordinario.setText(amountText(amountOf(txtStraordinario) - amountOf(txtCarico)));
            txtStraordinario.setText(amountText(amountOf(txtStraordinario) - amountOf(txtCarico2)));
        } catch (const core::CurrencyOverflow&) {
            tell(amountsTooLargeMessage());
            return false;
        }
        return true;
    }
    txtCarico.setText(amountText(core::Currency()));
    txtCarico2.setText(amountText(core::Currency()));
    const std::string T = Combo1.text();
    if (T == "Referendum") Label6.setVisible(false);
    if (isOneOf(T, {"Referendum", "Referendum_Comunali"}) && Combo2.text() == kFiveSixthsDate) {
        txtCarico.setEnabled(true);
        txtCarico.setFocus();
    }
    return true;
}

bool frmInsRend::straordinari2() {
    const PeriodCost cost = periodHoursCost(app().files(), *election_, 1);
    if (cost.failure) {
        tell(*cost.failure);
        return false;
    }
    txtCarico.setText(amountText(cost.amount));
    return true;
}

bool frmInsRend::Straordinari4() {
    const PeriodCost cost = periodHoursCost(app().files(), *election_, 2);
    if (cost.failure) {
        tell(*cost.failure);
        return false;
    }
    txtCarico2.setText(amountText(cost.amount));
    return true;
}

// ---------------------------------------------------------------------------------------------
// The items and their shares

void frmInsRend::amount_GotFocus(ui::Frame& frame) { paintFrame(frame, kFrameHighlight); }

bool frmInsRend::amount_LostFocus(ui::TextBox& box, ui::Frame* frame) {
    if (!isAmountText(box.text())) {
        // Only a person leaving the box is told: when the window merely hands the turn to another
        // one, the box stays the focused control of this form and is checked when left later.
        if (activeControl() != &box) {
            tell(notAnAmountMessage(box.text()));
            box.setFocus();
        }
        return false;
    }
    box.setText(normalisedAmountText(box.text()));
    if (frame) paintFrame(*frame, kFrameRest);
    return true;
}

void frmInsRend::Text1_LostFocus() {
    if (!amount_LostFocus(Text1, &Frame20)) return;
    if (txtCartRegione.visible()) {
        txtCartRegione.setEnabled(true);
        txtCartRegione.setFocus();
    } else {
        Option4.setValue(true);
    }
}

void frmInsRend::txtIndennità_LostFocus() {
    if (!amount_LostFocus(txtIndennità, &Frame3)) return;
    Option1.setValue(true);
}

void frmInsRend::txtCartStato_LostFocus() {
    if (!amount_LostFocus(txtCartStato, nullptr)) return;
    try {
        txtAssunzioni.setText(amountText(amountOf(txtCartStato) + amountOf(txtCartRegione)));
    } catch (const core::CurrencyOverflow&) {
        tell(amountsTooLargeMessage());
        return;
    }
    txtAssunzioni.setFocus();
}

void frmInsRend::txtTotComune_LostFocus() {
    if (!amount_LostFocus(txtTotComune, &Frame7)) return;
    txtStampanti.setFocus();
    try {
        txtStampanti.setText(amountText(amountOf(txtTotStato) + amountOf(txtTotComune)));
    } catch (const core::CurrencyOverflow&) {
        tell(amountsTooLargeMessage());
    }
}

void frmInsRend::Option1_Click() {
    const std::string T = Combo1.text();
    if (isOneOf(T, {"Politiche_Regionali", "Europee_Comunali"})) {
        Label1.setVisible(false);
        Label1.setCaption("Stato");
        Label10.setVisible(false);
        Label10.setCaption(T == "Politiche_Regionali" ? "Regione" : "Comune");
        setShown({&txtTotComune, &txtTotStato}, false);
        txtStampanti.setEnabled(true);
        txtStampanti.setFocus();
    }
    colourPrintedMatterOptions(Option1, Option2);
}

void frmInsRend::Option2_Click() {
    const std::string T = Combo1.text();
    if (isOneOf(T, {"Politiche_Regionali", "Europee_Comunali"})) {
        Label1.setVisible(true);
        Label1.setCaption("Stato");
        Label10.setVisible(true);
        Label10.setCaption(T == "Politiche_Regionali" ? "Regione" : "Comune");
        setShown({&txtTotComune, &txtTotStato}, true);
        txtTotStato.setFocus();
    }
    colourPrintedMatterOptions(Option1, Option2);
}

void frmInsRend::Option3_Click() {
    if (Combo1.text() != "Europee_Comunali") return;
    setShown({&Label13, &Label12, &txtCartRegione, &txtCartStato}, true);
    Option4.setValue(false);
    enable({&txtCartRegione, &txtCartStato}, true);
    txtCartRegione.setFocus();
}

void frmInsRend::Option4_Click() {
    if (Combo1.text() != "Europee_Comunali") return;
    setShown({&Label13, &Label12, &txtCartRegione, &txtCartStato}, false);
    Option3.setValue(false);
    txtAssunzioni.setEnabled(true);
    txtAssunzioni.setFocus();
}

// ---------------------------------------------------------------------------------------------
// Total and balance

bool frmInsRend::computeTotal() {
    if (!isAmountText(txtMissioni.text())) {
        tell(notAnAmountMessage(txtMissioni.text()));
        txtMissioni.setFocus();
        return false;
    }
    if (txtIndennità.text().empty()) txtIndennità.setText("0");
    if (txtCarico.text().empty()) txtCarico.setText("0");
    txtMissioni.setText(normalisedAmountText(txtMissioni.text()));
    paintFrame(Frame12, kFrameRest);
    std::vector<std::string_view> items;
    for (const ui::TextBox* box : {&txtOnorari, &txtStraordinario, &txtSpeciali, &txtCarico, &txtIndennità,
                                   &txtStampanti, &txtTrasporti, &txtDisciplina, &txtAssunzioni, &txtNecessità,
                                   &txtMissioni, &Text1})
        items.push_back(box->text());
    // The Region's overtime counts while the layout of the combined election has set its flag.
    if (txtCarico2.visible()) items.push_back(txtCarico2.text());
    const auto total = statementTotal(items);
    if (!total) {
        tell(amountsTooLargeMessage());
        return false;
    }
    txtTotale.setText(amountText(*total));
    return true;
}

void frmInsRend::txtMissioni_LostFocus() {
    if (!isAmountText(txtMissioni.text())) {
        amount_LostFocus(txtMissioni, &Frame12);
        return;
    }
    computeTotal();
}

void frmInsRend::txtTotale_Change() {
    if (txtTotale.text().empty() || !isFiveSixthsElection(Combo1.text(), Combo2.text())) return;
    std::vector<std::string_view> reduced;
    for (const ui::TextBox* box : {&txtStraordinario, &txtOnorari, &txtSpeciali, &txtCarico, &txtIndennità,
                                   &txtStampanti, &txtTrasporti, &txtDisciplina, &Text1, &txtMissioni})
        reduced.push_back(box->text());
    if (const auto amount = fiveSixthsAmount(reduced, txtAssunzioni.text(), txtNecessità.text()))
        txtFraz.setText(amountText(*amount));
    else
        tell(amountsTooLargeMessage());
}

const ui::TextBox& frmInsRend::balanceBase() const {
    return isFiveSixthsElection(Combo1.text(), Combo2.text()) ? txtFraz : txtTotale;
}

bool frmInsRend::computeBalance() {
    if (!isAmountText(txtAcconti.text())) {
        tell(notAnAmountMessage(txtAcconti.text()));
        txtAcconti.setFocus();
        return false;
    }
    txtAcconti.setText(normalisedAmountText(txtAcconti.text()));
    txtTotale.setText(core::AmountFormat::showText(txtTotale.text()));
    txtAcconti.setText(core::AmountFormat::showText(txtAcconti.text()));
    const auto balance = statementBalance(balanceBase().text(), txtAcconti.text());
    if (!balance) {
        tell(amountsTooLargeMessage());
        return false;
    }
    txtDifferenza.setText(amountText(*balance));
    return true;
}

void frmInsRend::txtAcconti_LostFocus() {
    if (!isAmountText(txtAcconti.text())) {
        amount_LostFocus(txtAcconti, &Frame14);
        return;
    }
    if (!computeBalance()) return;
    // "Salva" belongs to the election "Inserimento" started; another one chosen since has none.
    cmdSalva.setEnabled(election_.has_value());
    cmdSalva.setFocus();
    paintFrame(Frame14, kFrameRest);
}

void frmInsRend::txtDifferenza_Change() {
    Frame15.setCaption(balanceCaption(balanceBase().text(), txtAcconti.text(), Frame15.caption()));
}

// ---------------------------------------------------------------------------------------------
// "Salva"

std::optional<core::Message> frmInsRend::DivStamp() {
    if (!txtTotStato.visible()) txtTotStato.setText("0");
    return storeDivSt(app().files(), *election_, divSt_, txtTotStato, txtTotComune);
}

std::optional<core::Message> frmInsRend::majormis() {
    return storeMagMis(app().files(), *election_, tprov_, txtMagMis);
}

std::optional<core::Message> frmInsRend::TotProv() {
    return storeTotProv(app().files(), *election_, tprov_, txtTotProv, txtMagMis);
}

void frmInsRend::cmdSalva_Click() {
    if (!election_) return;
    // A text left in a box while the window lost its turn is refused here: nothing is half-saved.
    for (ui::TextBox* box : {&txtOnorari, &txtStraordinario, &txtSpeciali, &txtCarico, &txtCarico2, &txtIndennità,
                             &txtStampanti, &txtTotStato, &txtTotComune, &txtTotProv, &txtTrasporti, &txtDisciplina,
                             &Text1, &txtAssunzioni, &txtCartRegione, &txtCartStato, &txtNecessità, &txtMagMis}) {
        if (isAmountText(box->text())) continue;
        tell(notAnAmountMessage(box->text()));
        box->setFocus();
        return;
    }
    // The stored total and balance are always those of the items as they stand now.
    if (!computeTotal() || !computeBalance()) return;
    std::optional<core::Message> failure;
    switch (statementState(app().files(), *election_, failure)) {
    case StatementState::Failed:
        tell(*failure);
        return;
    case StatementState::Entered:
        tell({"Rendiconto già inserito", std::string(kStatementTitle)});
        return;
    case StatementState::NotEntered:
        break;
    }
    const std::string& electionType = election_->type();
    const StatementBranch branch = statementBranch(electionType);
    assignStatementSlots(statement_, branch, statementBoxes(*this));
    const auto sides = sideWrites(branch, electionType, txtTotStato.visible(), txtTotProv.visible());
    if (const auto failed = storeStatement(app().files(), *election_, statement_, sides, [this](SideWrite side) {
            switch (side) {
            case SideWrite::DivStamp: return DivStamp();
            case SideWrite::majormis: return majormis();
            case SideWrite::TotProv: return TotProv();
            }
            return std::optional<core::Message>();
        })) {
        tell(*failed);
        return;
    }
    msgBox("Dati salvati", ui::MsgButtons::Ok, ui::MsgIcon::None, std::string(kStatementTitle));
    lockForm();
}

void frmInsRend::lockForm() {
    enable({&txtOnorari, &txtSpeciali, &txtCarico, &txtStraordinario, &txtIndennità, &txtMagMis, &txtAta,
            &txtStampanti, &txtTotStato, &txtTotComune, &txtTotProv, &txtTrasporti, &txtDisciplina, &Text1,
            &txtCartRegione, &txtCartStato, &txtAssunzioni, &txtNecessità, &txtMissioni, &txtTotale, &txtAcconti,
            &txtDifferenza, &cmdSalva, &Combo1, &txtDataEle, &cmdAnteprima, &cmdAnnulla, &Combo2},
           false);
}

}  // namespace statement
