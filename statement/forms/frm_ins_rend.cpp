/*
 * Runs the entry of an election's expense statement from start to save. layOut arranges the items
 * by election type; cmdAnteprima_Click then checks that the election's folder exists and has no
 * statement yet, keeps the folder in election_ and fills the fee and overtime boxes from its
 * files. Leaving the typed boxes moves the focus on and works out the total, then the balance,
 * after which the save is offered. The box texts are the working state: later steps read back what
 * earlier ones wrote. election_ must hold a folder before the sums or mayStore run, as they
 * dereference it.
 */
#include "statement/forms/frm_ins_rend.h"

#include "core/number_writers.h"
#include "core/paths.h"
#include "forms_common/election_pickers.h"
#include "platform/db/report_database.h"
#include "platform/ui/fresh_load.h"
#include "statement/amount_box.h"
#include "statement/forms/frm_ins_rend_design.h"
#include "statement/overtime_sums.h"
#include "statement/station_fee_sums.h"
#include "statement/statement_files.h"
#include "statement/statement_total.h"
#include "statement/type_names.h"

#include <string_view>

namespace statement {
namespace {

// Word for word the caption Option1 is designed with, so the last branch of layOut can put it back
// after Referendum_Comunali has changed it to the half split.
constexpr std::string_view kOneThirdSplit = "L'importo totale sarà ripartito 1/3 Regione  e  2/3 Stato";
constexpr std::string_view kNoElection =
    "Non sono stati trovati record per la compilazione del rendiconto. Inserire i dati esatti";

}  // namespace

frmInsRend::frmInsRend(ui::Application& app) : StatementForm(app, "frmInsRend") {
    applyStatementDesign(insRendDesign(), Frame20, Frame19, Option3);
    cmdAnteprima.onClick = [this] { cmdAnteprima_Click(); };
    // The fees, the State's overtime and the Province's share light their frames too here; the
    // boxes below have more to do when left.
    for (auto [box, frame] : {std::pair{&txtSpeciali, &Frame17}, std::pair{&txtCarico, &Frame19},
                              std::pair{&txtTotProv, &Frame7}})
        wireAmountBox(*box, *frame, frame);
    // These five boxes need more than a check and a frame colour when left: a sum, a move of the
    // focus, an option chosen, the total or the balance. Each handler checks the text first and
    // goes no further if it is refused.
    txtCartStato.onLostFocus = [this] { txtCartStato_LostFocus(); };
    Text1.onLostFocus = [this] { Text1_LostFocus(); };
    txtIndennità.onLostFocus = [this] { txtIndennità_LostFocus(); };
    txtMissioni.onLostFocus = [this] { txtMissioni_LostFocus(); };
    txtAcconti.onLostFocus = [this] { txtAcconti_LostFocus(); };
    Option3.onClick = [this] { Option3_Click(); };
    Option4.onClick = [this] { Option4_Click(); };
}

// ---------------------------------------------------------------------------------------------
// Opening, the election and the layout by type

void frmInsRend::Form_Load() {
    for (db::Binding* binding : {&Data1, &Data2}) binding->setDatabaseName(db::reportDatabasePath(core::stampeDir()));
    Data1.setRecordSource("Tabella8");
    Data2.setRecordSource("Tabella5");
    setShown({&Label9, &txtTotProv}, false);
    lockItems();
    setShown({&txtTotComune, &Label1, &Label10}, false);
    setShown({&txtTotStato, &txtCarico}, false);
    forms_common::TipoElezioni(Combo1);
}

// T is the picker's text and t is what type() returns, and the tests use both. They run in order,
// so the one on t is reached only when T matched none of the four before it. As an example of how
// choices add up, Politiche_Regionali shows txtCarico2, and of all the branches only that of
// Politiche hides it again.
void frmInsRend::layOut(const std::string& T) {
    const std::string t = type();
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
        // Whatever no test above matched ends here. Option1 gets its one-third text back although
        // it is hidden, and txtTotComune is locked until cmdAnteprima_Click opens it for
        // Provinciali_Comunali.
        Frame9.setCaption("Spese per altre necessità");
        Label8.setCaption("");
        setShown({&Label11, &Label12, &txtCartRegione, &txtCartStato, &Label13}, false);
        Option1.setVisible(false);
        Option1.setCaption(std::string(kOneThirdSplit));
        setShown({&Option2, &Label1, &Label10, &txtTotStato}, false);
        txtTotComune.setEnabled(false);
        presidentsCaption = false;
    }
    // Politiche_Regionali and the last branch leave Frame3's caption as it stands, be it the
    // designed one or this one from an earlier choice.
    if (presidentsCaption) Frame3.setCaption("Rimborso spese ai presidenti di seggio");
}

void frmInsRend::forgetElection() {
    // The amounts on screen are not the statement of the election now on the pickers.
    cmdSalva.setEnabled(false);
}

// Visibility tells which layout is up, so only the parts in use are cleared. The State's and the
// Province's blocks share txtTotComune and Label10, but each is tested by its own label, which it
// then hides.
void frmInsRend::cmdAnnulla_Click() {
    clearItems();
    cmdSalva.setEnabled(false);
    if (txtFraz.visible()) txtFraz.setText("");
    else Label14.setCaption("");
    if (Option1.visible()) resetOptions({&Option1, &Option2});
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

// The options chosen stay chosen under "Annulla" while the layout hides them.
void frmInsRend::lockItems() {
    // Form_Load and clearBeyondAnnulla share this list, so a form that is loaded again starts as
    // locked as one just opened. The pickers and cmdAnteprima are left out, since a start needs
    // them.
    enable({&txtOnorari, &txtStraordinario, &txtSpeciali, &txtCarico, &txtIndennità, &txtAta, &txtStampanti,
            &txtTrasporti, &txtDisciplina, &txtAssunzioni, &txtNecessità, &txtMissioni, &txtTotale, &txtAcconti,
            &txtDifferenza, &cmdSalva, &txtMagMis, &Text1, &txtTotProv},
           false);
}

void frmInsRend::clearBeyondAnnulla() {
    resetOptions({&Option1, &Option2, &Option3, &Option4});
    // Locked as the form loads them, until the load that follows opens them again.
    lockItems();
    Frame15.setCaption("");
}

// ---------------------------------------------------------------------------------------------
// "Inserimento": the checks, the layout the statement needs, the automatic amounts

void frmInsRend::refuseStart(const core::Message& message) {
    // A failed start empties election_ and locks the save together: mayStore dereferences
    // election_, so the save may not be open while it is empty.
    election_.reset();
    cmdSalva.setEnabled(false);
    tell(message);
}

// The checks go from the pickers to the folder to the statement file, and each refusal returns at
// once. load.loaded() is reached only when all three sums have succeeded; every early return
// passes it by.
void frmInsRend::cmdAnteprima_Click() {
    // Once the sums are made, the amounts read from the election's files are all put up afresh; the
    // items typed are the person's own.
    ui::FreshLoad load(*this);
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
    // Failed must come with its reason in failure, which is dereferenced just below. Entered stops
    // the start as well, so only NotEntered goes on to the sums.
    const StatementState state = statementState(app().files(), *folder, failure);
    if (state == StatementState::Failed) {
        refuseStart(*failure);
        return;
    }
    if (state == StatementState::Entered) {
        refuseStart({"Rendiconto già inserito", std::string(kStatementTitle)});
        // Without this the fees and overtime of an earlier start would still stand on screen
        // beside the refusal, with the typed items open.
        for (ui::TextBox* box : {&txtOnorari, &txtStraordinario, &txtSpeciali, &txtCarico}) box->setText("");
        enable({&txtIndennità, &txtAta, &txtStampanti, &txtTrasporti, &txtDisciplina, &txtAssunzioni, &txtNecessità,
                &txtMissioni, &txtAcconti, &Text1},
               false);
        Combo1.setFocus();
        return;
    }
    // Set before the sums, which all read *election_; if one of them fails it is emptied again at
    // the end.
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
        // Goes false only for Referendum_Comunali on kFiveSixthsDate: the person then begins at
        // txtCarico, and the block below neither opens items nor hides shares. straordinari still
        // opens the items from txtStampanti to txtAcconti when the overtime is complete.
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
    // The first failure stops the rest, its message already told by the method itself. Fees
    // written before it stay on screen, but with election_ empty and the save locked nothing can
    // be stored from them.
    if (!onorari() || !straordinari() || !Speciali()) {
        election_.reset();
        cmdSalva.setEnabled(false);
        return;
    }
    load.loaded();
}

// A failure is told and gives false. No amount without a failure is no error: the box stays empty,
// as cmdAnteprima_Click left it, and the result is true. Speciali follows the same pattern for the
// special stations.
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

// Gives false for a failed read, a failed period cost or an overflow. An incomplete overtime is
// told but still gives true, so the start goes on to the special fees with txtStraordinario empty.
bool frmInsRend::straordinari() {
    const OvertimeCost cost = overtimeCost(app().files(), *election_);
    if (cost.failure) {
        tell(*cost.failure);
        return false;
    }
    const std::string t = type();
    // Employees missing from the file would be missing from the statement: the overtime stays
    // empty and the items locked, so no statement is made of it.
    if (cost.incomplete) {
        tell(*cost.incomplete);
    } else {
        txtStraordinario.setText(amountText(cost.total));
        // For the types listed, the focus goes to txtCarico if it is shown, otherwise to
        // txtStampanti. The others begin at the presidents' reimbursement, which is preset to
        // zero.
        if (isOneOf(t, {"Provinciali", "Provinciali_Comunali", "Politiche", "Referendum", "Politiche_Comunali",
                        "Regionali", "Comunali"})) {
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
    }

    // Here the overtime is split over three boxes. The hours of each period go to txtCarico and
    // txtCarico2, the matching INAIL is added, and both shares are taken off the total. With a
    // total of 1.000,00, hours of 200,00 and 100,00 and INAIL of 5,00 and 3,00, the shares become
    // 205,00 and 103,00 and txtStraordinario keeps 692,00. The period costs must come first,
    // because they overwrite their boxes.
    if (t == "Politiche_Regionali") {
        if (!straordinari2() || !Straordinari4()) return false;
        using Control = core::OvertimeControlRecord;
        // A result outside the range of Currency becomes a message and false, so the caller drops
        // the election as it does for a failed read.
        try {
            txtCarico.setText(amountText(amountOf(txtCarico) + cost.control.get(Control::InailPrimo)));
            txtCarico2.setText(amountText(amountOf(txtCarico2) + cost.control.get(Control::InailSecondo)));
            txtCarico.setEnabled(false);
            // An overtime left empty has nothing to take the shares from.
            if (!cost.incomplete) {
                txtStraordinario.setText(amountText(amountOf(txtStraordinario) - amountOf(txtCarico)));
                txtStraordinario.setText(amountText(amountOf(txtStraordinario) - amountOf(txtCarico2)));
            }
        } catch (const core::CurrencyOverflow&) {
            tell(amountsTooLargeMessage());
            return false;
        }
        return true;
    }
    // For the other types nothing is split off, so both shares are zero; a referendum on
    // kFiveSixthsDate lets the person type over the zero in txtCarico.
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

// Writes the cost of period 1 over txtCarico instead of adding to it; straordinari adds the INAIL
// afterwards. Straordinari4 does the same with period 2 and txtCarico2.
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

void frmInsRend::Text1_LostFocus() {
    if (!amount_LostFocus(Text1, &Frame20)) return;
    // A visible txtCartRegione means the postal cost is entered as two shares, so the first of
    // them comes next; otherwise the even split, Option4, is chosen.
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

// txtCartStato is the second of the two postal shares, so leaving it is the moment to bring them
// together in txtAssunzioni. If sumInto gives false the focus is not sent on.
void frmInsRend::txtCartStato_LostFocus() {
    if (!amount_LostFocus(txtCartStato, nullptr)) return;
    if (sumInto(txtAssunzioni, txtCartStato, txtCartRegione)) txtAssunzioni.setFocus();
}

bool frmInsRend::printedSharesOpen() const { return isOneOf(Combo1.text(), {"Politiche_Regionali", "Europee_Comunali"}); }

// For Europee_Comunali alone, Option3 opens the two postal shares and Option4 closes them and
// sends the person to txtAssunzioni instead. Each clears the other's value, so the two never stay
// chosen together.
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
    // Tested here as well as on leaving the box, since this override can be called without the box
    // being left. The empty boxes are filled before sumTotal runs, so it finds text in them.
    if (!allAmounts({&txtMissioni})) return false;
    if (txtIndennità.text().empty()) txtIndennità.setText("0");
    if (txtCarico.text().empty()) txtCarico.setText("0");
    txtMissioni.setText(normalisedAmountText(txtMissioni.text()));
    paintFrame(Frame12, kFrameRest);
    return sumTotal();
}

void frmInsRend::txtMissioni_LostFocus() {
    if (acceptLeaving(txtMissioni)) computeTotal();
}

bool frmInsRend::computeBalance() {
    if (!allAmounts({&txtAcconti})) return false;
    txtAcconti.setText(normalisedAmountText(txtAcconti.text()));
    txtTotale.setText(core::AmountFormat::showText(txtTotale.text()));
    txtAcconti.setText(core::AmountFormat::showText(txtAcconti.text()));
    return showBalance();
}

// offerSave runs only when the text is accepted and the balance could be worked out; either
// refusal leaves the save as it was.
void frmInsRend::txtAcconti_LostFocus() {
    if (acceptLeaving(txtAcconti) && computeBalance()) offerSave();
}

// ---------------------------------------------------------------------------------------------
// "Salva"

std::optional<core::Message> frmInsRend::DivStamp() {
    // A hidden txtTotStato may still hold text from an earlier layout; "0" replaces it before the
    // base class goes on, so an amount nobody can see has no part in the shares.
    if (!txtTotStato.visible()) txtTotStato.setText("0");
    return StatementForm::DivStamp();
}

// txtMissioni and txtAcconti are not in this list: computeTotal and computeBalance check those two
// themselves.
std::vector<ui::TextBox*> frmInsRend::checkedAtSave() {
    return {&txtOnorari, &txtStraordinario, &txtSpeciali, &txtCarico, &txtCarico2, &txtIndennità,
            &txtStampanti, &txtTotStato, &txtTotComune, &txtTotProv, &txtTrasporti, &txtDisciplina,
            &Text1, &txtAssunzioni, &txtCartRegione, &txtCartStato, &txtNecessità, &txtMagMis};
}

// A statement is entered once: one stored since "Inserimento" is never written over.
bool frmInsRend::mayStore() {
    // The files are asked again because the answer cmdAnteprima_Click got may be out of date by
    // the time of the save. Both refusals tell their reason here, so the caller needs only the
    // false.
    std::optional<core::Message> failure;
    switch (statementState(app().files(), *election_, failure)) {
    case StatementState::Failed: tell(*failure); return false;
    case StatementState::Entered: tell({"Rendiconto già inserito", std::string(kStatementTitle)}); return false;
    case StatementState::NotEntered: break;
    }
    return true;
}

// Once saved, the form is locked: another statement needs the form opened again.
void frmInsRend::statementSaved() {
    // The pickers and cmdAnteprima are locked along with the items, and no method here opens those
    // again.
    enable({&txtOnorari, &txtSpeciali, &txtCarico, &txtStraordinario, &txtIndennità, &txtMagMis, &txtAta,
            &txtStampanti, &txtTotStato, &txtTotComune, &txtTotProv, &txtTrasporti, &txtDisciplina, &Text1,
            &txtCartRegione, &txtCartStato, &txtAssunzioni, &txtNecessità, &txtMissioni, &txtTotale, &txtAcconti,
            &txtDifferenza, &cmdSalva, &Combo1, &txtDataEle, &cmdAnteprima, &cmdAnnulla, &Combo2},
           false);
}

// Goes through the whole start with all its checks, so an election whose statement has been stored
// meanwhile is refused, not filled in again.
void frmInsRend::loadAgain() { cmdAnteprima_Click(); }

}  // namespace statement
