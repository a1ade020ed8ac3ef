#include "statement/forms/statement_form.h"
#include "core/numbered_file.h"

#include "core/blanks.h"
#include "core/date_field_rules.h"
#include "core/number_writers.h"
#include "forms_common/date_box_filter.h"
#include "forms_common/election_pickers.h"
#include "forms_common/show_message.h"
#include "statement/amount_box.h"
#include "statement/share_sums.h"
#include "statement/statement_files.h"
#include "statement/statement_total.h"
#include "statement/type_names.h"

#include <algorithm>
#include <string_view>

namespace statement {

void setShown(std::initializer_list<ui::Control*> controls, bool visible) {
    for (ui::Control* c : controls) c->setVisible(visible);
}

void enable(std::initializer_list<ui::Control*> controls, bool enabled) {
    for (ui::Control* c : controls) c->setEnabled(enabled);
}

std::string amountText(core::Currency amount) { return core::AmountFormat::show(amount); }

core::Currency amountOf(const ui::TextBox& box) { return boxAmount(box.text()).value_or(core::Currency()); }

void paintFrame(ui::Frame& frame, ui::Color color) {
    frame.setBackColor(color);
    for (ui::Control* control : frame.form().controls())
        if (control->container() == &frame &&
            (control->kind() == ui::ControlKind::Label || control->kind() == ui::ControlKind::OptionButton))
            control->setBackColor(color);
}

StatementForm::StatementForm(ui::Application& app, std::string className) : ui::Form(app, std::move(className)) {}

void StatementForm::applyStatementDesign(const ui::FormDesign& design, ui::Frame& hires, ui::Frame& overtime,
                                         ui::OptionButton& postalUnsplit) {
    ui::applyDesign(*this, design);
    // The date box lies behind the date picker, which covers it: the Tab key stops at the picker only.
    txtDataEle.setTabStop(false);
    for (ui::TextBox* box : {&txtStraordinario, &txtOnorari, &txtSpeciali, &txtIndennità, &txtMagMis, &txtStampanti,
                             &txtTotStato, &txtTotProv, &txtTotComune, &txtTrasporti, &txtDisciplina, &Text1,
                             &txtAssunzioni, &txtCartRegione, &txtCartStato, &txtNecessità, &txtMissioni, &txtTotale,
                             &txtAcconti, &txtFraz, &txtDifferenza, &txtCarico, &txtCarico2, &txtAta})
        box->setBackColor(kAmountBack);
    for (ui::Frame* frame : {&Frame4, &Frame2, &Frame17, &Frame3, &Frame7, &Frame8, &Frame10, &hires, &Frame9,
                             &Frame11, &Frame12, &Frame13, &Frame14, &Frame15, &overtime})
        paintFrame(*frame, kFrameRest);
    for (ui::OptionButton* option : {&Option1, &Option2, &Option3, &Option4}) option->setForeColor(kOptionOther);
    txtStampanti.setToolTipText("INSERIRE LA DIFFERENZA DA RIPARTIRE SE SONO ELEZIONI POLITICHE E COMUNALI");
    Option2.setToolTipText("Inserire le spese sostenute nelle rispettive caselle");
    postalUnsplit.setToolTipText("Inserire le spese sostenute nelle rispettive caselle");
    wireShared(hires);
}

void StatementForm::wireShared(ui::Frame& hires) {
    Combo1.onClick = [this] { Combo1_Click(); };
    Combo1.onChange = [this] { forgetElectionIfChanged(); };
    Combo2.onClick = [this] { Combo2_Click(); };
    txtDataEle.onChange = [this] {
        forms_common::filterDateCharacters(txtDataEle);
        forgetElectionIfChanged();
    };
    txtDataEle.onLostFocus = [this] { txtDataEle.setText(core::DateFieldRules::formatOnLeaving(txtDataEle.text())); };
    cmdSalva.onClick = [this] { cmdSalva_Click(); };
    mnuEsci.onClick = [this] { mnuEsci_Click(); };

    // Each amount box lights its frame while it has the focus. The postal shares leave their
    // frame lit until the postal total is left; the boxes with more to do on leaving are wired by
    // their form.
    for (auto [box, frame] : {std::pair{&txtStampanti, &Frame7}, std::pair{&txtTotStato, &Frame7},
                              std::pair{&txtTrasporti, &Frame8}, std::pair{&txtDisciplina, &Frame10},
                              std::pair{&txtAssunzioni, &Frame9}, std::pair{&txtNecessità, &Frame11}})
        wireAmountBox(*box, *frame, frame);
    wireAmountBox(txtCartRegione, Frame9, nullptr);
    for (auto [box, frame] : {std::pair{&txtIndennità, &Frame3}, std::pair{&txtTotComune, &Frame7},
                              std::pair{&Text1, &hires}, std::pair{&txtMissioni, &Frame12},
                              std::pair{&txtAcconti, &Frame14}})
        lightWhileFocused(*box, *frame);
    txtTotComune.onLostFocus = [this] { txtTotComune_LostFocus(); };
    txtTotale.onChange = [this] { txtTotale_Change(); };
    txtDifferenza.onChange = [this] { txtDifferenza_Change(); };
    Option1.onClick = [this] { Option1_Click(); };
    Option2.onClick = [this] { Option2_Click(); };
    cmdAnnulla.onClick = [this] { cmdAnnulla_Click(); };
}

std::string StatementForm::type() const { return std::string(core::trimBlanks(Combo1.text())); }

void StatementForm::tell(const core::Message& message) { forms_common::showMessage(*this, message); }

// ---------------------------------------------------------------------------------------------
// The election

void StatementForm::Form_Activate() { forms_common::refreshElectionPickers(Combo1, Combo2); }

void StatementForm::Combo1_Click() {
    const std::string T = Combo1.text();
    Combo2.clear();
    forms_common::DataEle(type(), {&Combo2});
    Frame7.setCaption(isOneOf(T, {"Provinciali_Comunali", "Provinciali"}) ? "Stampati non forniti dalla Provincia"
                                                                           : "Stampati non forniti dallo Stato");
    layOut(T);
    forgetElectionIfChanged();
}

void StatementForm::Combo2_Click() {
    txtDataEle.setText(Combo2.text());
    forgetElectionIfChanged();
}

void StatementForm::reloadAfterRefusal() {
    const std::string type = Combo1.text(), date = txtDataEle.text();
    // The box being typed in is left first, as a click elsewhere leaves it: what it does on
    // leaving is done with what it holds, never with the empty box the reload makes of it.
    Combo1.setFocus();
    cmdAnnulla_Click();
    clearBeyondAnnulla();
    election_.reset();
    if (!forms_common::pickElectionAgain(Combo1, Combo2, type, date)) {
        txtDataEle.setText("");
        return;
    }
    txtDataEle.setText(date);
    loadAgain();
}

void StatementForm::forgetElectionIfChanged() {
    if (!election_) return;
    const auto chosen = core::ElectionFolder::from(Combo1.text(), txtDataEle.text());
    if (chosen && chosen->type() == election_->type() && chosen->date() == election_->date()) return;
    election_.reset();
    forgetElection();
}

void StatementForm::mnuEsci_Click() {
    ui::Application& application = app();  // the form is gone once unloaded
    unload();
    if (ui::Form* main = application.mainForm()) main->show();
}

void StatementForm::clearItems() {
    for (ui::TextBox* box : {&txtSpeciali, &txtCarico, &txtCarico2, &txtMissioni, &txtTotale, &txtOnorari,
                             &txtStraordinario, &txtIndennità, &txtMagMis, &txtStampanti, &txtTrasporti, &txtDisciplina,
                             &Text1, &txtCartRegione, &txtCartStato, &txtAssunzioni, &txtNecessità, &txtAcconti,
                             &txtDifferenza})
        box->setText("");
}

// ---------------------------------------------------------------------------------------------
// The amount boxes and the shares

void StatementForm::lightWhileFocused(ui::TextBox& box, ui::Frame& frame) {
    box.onGotFocus = [&frame] { paintFrame(frame, kFrameHighlight); };
}

void StatementForm::wireAmountBox(ui::TextBox& box, ui::Frame& frame, ui::Frame* rest) {
    lightWhileFocused(box, frame);
    itemFrames_[&box] = &frame;
    box.onLostFocus = [this, &box, rest] { amount_LostFocus(box, rest); };
}

// What the person reads for a box: the caption of its item's frame, or of the frame it sits in.
std::string StatementForm::captionBeside(const ui::TextBox& box) const {
    if (const auto item = itemFrames_.find(&box); item != itemFrames_.end()) return item->second->caption();
    if (const auto* frame = dynamic_cast<const ui::Frame*>(box.container()); frame && !frame->caption().empty())
        return frame->caption();
    return box.name();
}

bool StatementForm::acceptLeaving(ui::TextBox& box) {
    if (isAmountText(box.text())) return true;
    // Only a person leaving the box is told: when the window merely hands the turn to another
    // one, the box stays the focused control of this form and is checked when left later.
    if (activeControl() != &box) {
        tell(notAnAmountMessage(captionBeside(box)));
        box.setFocus();
    }
    return false;
}

bool StatementForm::amount_LostFocus(ui::TextBox& box, ui::Frame* rest) {
    if (!acceptLeaving(box)) return false;
    normaliseAmount(box);
    if (rest) paintFrame(*rest, kFrameRest);
    return true;
}

void StatementForm::normaliseAmount(ui::TextBox& box) {
    // Never 0,00 that nobody typed over an amount the statement lacks.
    if (!lacking(box)) box.setText(normalisedAmountText(box.text()));
}

bool StatementForm::sumInto(ui::TextBox& target, const ui::TextBox& first, const ui::TextBox& second) {
    // A share the stored statement lacks, still empty, sums to nothing: the line keeps its amount.
    if (lacking(first) || lacking(second)) return true;
    try {
        target.setText(amountText(amountOf(first) + amountOf(second)));
    } catch (const core::CurrencyOverflow&) {
        tell(amountsTooLargeMessage());
        return false;
    }
    return true;
}

void StatementForm::txtTotComune_LostFocus() {
    if (!amount_LostFocus(txtTotComune, &Frame7)) return;
    txtStampanti.setFocus();
    sumInto(txtStampanti, txtTotStato, txtTotComune);
}

// The chosen option of the printed-matter pair in red, the other in dark blue.
void StatementForm::colourPrintedMatterOptions() {
    if (Option1.value()) {
        Option1.setForeColor(kOptionChosen);
        Option2.setForeColor(kOptionOther);
    } else if (Option2.value()) {
        Option2.setForeColor(kOptionChosen);
        Option1.setForeColor(kOptionOther);
    }
}

void StatementForm::Option1_Click() {
    const std::string T = Combo1.text();
    if (printedSharesOpen()) {
        Label1.setVisible(false);
        Label1.setCaption("Stato");
        Label10.setVisible(false);
        Label10.setCaption(T == "Politiche_Regionali" ? "Regione" : "Comune");
        setShown({&txtTotComune, &txtTotStato}, false);
        if (printedMatterTypeable()) {
            txtStampanti.setEnabled(true);
            txtStampanti.setFocus();
        }
    }
    colourPrintedMatterOptions();
}

void StatementForm::Option2_Click() {
    const std::string T = Combo1.text();
    if (printedSharesOpen()) {
        Label1.setCaption("Stato");
        Label10.setCaption(T == "Politiche_Regionali" ? "Regione" : "Comune");
        setShown({&Label1, &Label10, &txtTotComune, &txtTotStato}, true);
        printedSharesShown();
        // A disabled box does not take the focus, which then stays where it is.
        txtTotStato.setFocus();
    }
    colourPrintedMatterOptions();
}

void StatementForm::resetOptions(std::initializer_list<ui::OptionButton*> options) {
    for (ui::OptionButton* option : options) {
        option->setValue(false);
        option->setForeColor(kOptionOther);
    }
}

// ---------------------------------------------------------------------------------------------
// Total and balance

bool StatementForm::showAmount(ui::TextBox& box, const std::optional<core::Currency>& amount) {
    if (!amount) {
        tell(amountsTooLargeMessage());
        return false;
    }
    box.setText(amountText(*amount));
    return true;
}

bool StatementForm::computeTotal() { return sumTotal(); }

bool StatementForm::sumTotal() {
    if (itemsLacking(false)) {
        txtTotale.setText("");
        return true;
    }
    std::vector<std::string_view> items;
    for (const ui::TextBox* box : {&txtOnorari, &txtStraordinario, &txtSpeciali, &txtCarico, &txtIndennità,
                                   &txtStampanti, &txtTrasporti, &txtDisciplina, &txtAssunzioni, &txtNecessità,
                                   &txtMissioni, &Text1})
        items.push_back(box->text());
    // The Region's overtime counts while the layout of the combined election has set its flag;
    // otherwise the typed printed-matter shares on show, where the form counts them.
    if (txtCarico2.visible()) {
        items.push_back(txtCarico2.text());
    } else if (printedSharesInTotal()) {
        items.push_back(txtTotStato.text());
        items.push_back(txtTotComune.text());
    }
    return showAmount(txtTotale, statementTotal(items));
}

bool StatementForm::printedSharesInTotal() const { return !txtCarico2.visible() && countsPrintedShares(); }

void StatementForm::txtTotale_Change() {
    if (txtTotale.text().empty() || !isFiveSixthsElection(Combo1.text(), Combo2.text())) return;
    std::vector<std::string_view> reduced;
    for (const ui::TextBox* box : {&txtStraordinario, &txtOnorari, &txtSpeciali, &txtCarico, &txtIndennità,
                                   &txtStampanti, &txtTrasporti, &txtDisciplina, &Text1, &txtMissioni})
        reduced.push_back(box->text());
    showAmount(txtFraz, fiveSixthsAmount(reduced, txtAssunzioni.text(), txtNecessità.text()));
}

const ui::TextBox& StatementForm::balanceBase() const {
    return isFiveSixthsElection(Combo1.text(), Combo2.text()) ? txtFraz : txtTotale;
}

bool StatementForm::showBalance() {
    if (itemsLacking(true) || (!missingItems_.empty() && balanceBase().text().empty())) {
        txtDifferenza.setText("");
        return true;
    }
    return showAmount(txtDifferenza, statementBalance(balanceBase().text(), txtAcconti.text()));
}

void StatementForm::txtDifferenza_Change() {
    Frame15.setCaption(balanceCaption(balanceBase().text(), txtAcconti.text(), Frame15.caption()));
}

void StatementForm::offerSave() {
    cmdSalva.setEnabled(election_.has_value());
    cmdSalva.setFocus();
    paintFrame(Frame14, kFrameRest);
}

// ---------------------------------------------------------------------------------------------
// "Salva"

bool StatementForm::allAmounts(const std::vector<ui::TextBox*>& boxes) {
    for (ui::TextBox* box : boxes) {
        if (isAmountText(box->text())) continue;
        tell(notAnAmountMessage(captionBeside(*box)));
        box->setFocus();
        return false;
    }
    return true;
}

bool StatementForm::lacking(const ui::TextBox& box) const {
    return box.text().empty() && std::find(missingItems_.begin(), missingItems_.end(), &box) != missingItems_.end();
}

bool StatementForm::itemsLacking(bool advancesToo) const {
    return std::any_of(missingItems_.begin(), missingItems_.end(), [&](const ui::TextBox* box) {
        return lacking(*box) && (advancesToo || box != &txtAcconti);
    });
}

bool StatementForm::missingItemsTyped() {
    for (ui::TextBox* box : missingItems_) {
        if (!box->text().empty()) continue;
        tell(notAnAmountMessage(captionBeside(*box)));
        reopenItems();
        box->setFocus();
        return false;
    }
    return true;
}

bool StatementForm::sharesAddUp() {
    struct SharedLine {
        ui::TextBox& line;
        const ui::Frame& frame;
        const ui::TextBox& first;
        const ui::TextBox& second;
        bool typed;
    };
    // The save stores the shares while their boxes are shown, so those are the lines to check;
    // printed matter the total counts on top of its shares is no sum of them.
    const bool printedSum = txtTotStato.visible() && !printedSharesInTotal();
    for (const SharedLine& shared : {SharedLine{txtStampanti, Frame7, txtTotStato, txtTotComune, printedSum},
                                     SharedLine{txtAssunzioni, Frame9, txtCartRegione, txtCartStato,
                                                txtCartRegione.visible()}}) {
        if (!shared.typed) continue;
        const auto refusal = lineApartFromShares(shared.frame.caption(), shared.line.text(), shared.first.text(),
                                                 shared.second.text());
        if (!refusal) continue;
        tell(*refusal);
        reopenItems();
        shared.line.setFocus();
        return false;
    }
    return true;
}

StatementBoxes StatementForm::statementBoxes() const {
    return {.txtOnorari = txtOnorari.text(), .txtStraordinario = txtStraordinario.text(),
            .txtSpeciali = txtSpeciali.text(), .txtCarico = txtCarico.text(), .txtCarico2 = txtCarico2.text(),
            .txtIndennità = txtIndennità.text(), .txtStampanti = txtStampanti.text(),
            .txtTotStato = txtTotStato.text(), .txtTotComune = txtTotComune.text(),
            .txtTrasporti = txtTrasporti.text(), .txtDisciplina = txtDisciplina.text(), .Text1 = Text1.text(),
            .txtAssunzioni = txtAssunzioni.text(), .txtCartRegione = txtCartRegione.text(),
            .txtCartStato = txtCartStato.text(), .txtNecessità = txtNecessità.text(),
            .txtMissioni = txtMissioni.text(), .txtTotale = txtTotale.text(), .txtAcconti = txtAcconti.text(),
            .txtDifferenza = txtDifferenza.text(), .totStatoVisible = txtTotStato.visible(),
            .cartRegioneVisible = txtCartRegione.visible()};
}

// The printed-matter shares: the State's from txtTotStato, the other body's from txtTotComune; a
// box that holds no amount keeps what the record holds. A hidden share is stored as it stands.
std::optional<core::Message> StatementForm::DivStamp() {
    if (const auto amount = core::AmountFormat::readBack(txtTotStato.text()))
        divSt_.set(core::DivStRecord::TotStato, *amount);
    if (const auto amount = core::AmountFormat::readBack(txtTotComune.text()))
        divSt_.set(core::DivStRecord::TotComune, *amount);
    return writeDivSt(app().files(), *election_, divSt_);
}

// The presidents' increase into the Province's side record.
std::optional<core::Message> StatementForm::majormis() {
    if (const auto amount = core::AmountFormat::readBack(txtMagMis.text())) tprov_.set(core::TprovRecord::MagMis, *amount);
    return writeTprov(app().files(), *election_, tprov_);
}

// The Province's amount, when its box is shown, then the increase.
std::optional<core::Message> StatementForm::TotProv() {
    if (txtTotProv.visible())
        if (const auto amount = core::AmountFormat::readBack(txtTotProv.text()))
            tprov_.set(core::TprovRecord::TotProv, *amount);
    return majormis();
}

void StatementForm::cmdSalva_Click() {
    if (!election_) return;
    // Figures read before another window changed the election are not stored over its own.
    if (const auto change = core::describeChangeSinceRead()) {
        tell({core::notDoneBecause("Il rendiconto non \u00e8 stato memorizzato", *change), std::string(kStatementTitle)});
        reloadAfterRefusal();
        return;
    }
    // A text left in a box while the window lost its turn is refused here: nothing is half-saved.
    if (!allAmounts(checkedAtSave()) || !missingItemsTyped() || !sharesAddUp()) return;
    // The stored total and balance are always those of the items as they stand now.
    if (!computeTotal() || !computeBalance() || !mayStore()) return;
    const std::string& electionType = election_->type();
    const StatementBranch branch = statementBranch(electionType);
    assignStatementSlots(statement_, branch, statementBoxes());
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
    statementSaved();
}

}  // namespace statement
