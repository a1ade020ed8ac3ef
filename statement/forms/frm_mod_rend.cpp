#include "statement/forms/frm_mod_rend.h"

#include "core/blanks.h"
#include "core/date_field_rules.h"
#include "core/numbered_file.h"
#include "core/number_writers.h"
#include "forms_common/date_box_filter.h"
#include "forms_common/election_pickers.h"
#include "forms_common/show_message.h"
#include "statement/amount_box.h"
#include "statement/forms/statement_form_parts.h"
#include "statement/forms/frm_mod_rend_design.h"
#include "statement/overtime_sums.h"
#include "statement/station_fee_sums.h"
#include "statement/statement_files.h"
#include "statement/statement_total.h"
#include "statement/type_names.h"

#include <array>
#include <filesystem>
#include <initializer_list>
#include <string_view>
#include <vector>

namespace statement {
namespace {

constexpr std::string_view kHalfSplit = "L'importo totale sarà ripartito 1/2 Comune  e  1/2 Stato";
constexpr std::string_view kPostalHalf = "L'importo totale sarà ripartito al 50%";
constexpr std::string_view kPhoneCalls = "Spese collegamenti telefonici";
constexpr int kSearchFileNumber = 2;

// What a search reads before it shows anything, so that a file it cannot read leaves no amount of
// an earlier search on screen.
struct SearchData {
    core::Currency onorari, speciali;
    OvertimeCost overtime;
    core::Currency stateShare;  // period-1 overtime, for the split of "Politiche_Comunali"
    core::StatementRecord statement;
    std::optional<core::TprovRecord> tprov;   // nothing when "Tprov.tvd" holds no record
    std::optional<core::DivStRecord> divSt;
    std::optional<core::Message> failure;
};

template <std::size_t N>
std::optional<core::Message> readSideRecord(core::FileNumbers& files, const core::ElectionFolder& election,
                                            std::string_view name, core::FixedRecord<N>& record, bool& stored) {
    std::string why;
    core::RecordFile* file = core::openUnderNumber(files, kStatementFileNumber, election.path(), name, N, why);
    if (!file) return core::cannotOpenMessage(why, kStatementTitle);
    switch (core::readFirstRecord(*file, record, why)) {
    case core::FirstRecord::Read: stored = true; return std::nullopt;
    case core::FirstRecord::Empty: stored = false; return std::nullopt;
    case core::FirstRecord::Failed: break;
    }
    return core::cannotReadMessage(why, kStatementTitle);
}

SearchData readElection(core::FileNumbers& files, const core::ElectionFolder& election, std::string_view type) {
    SearchData data;
    const auto fail = [&data](core::Message message) {
        data.failure = std::move(message);
        return data;
    };
    std::string why;
    core::RecordFile* statement = core::openUnderNumber(files, kSearchFileNumber, election.path(), kStatementFile,
                                                        core::StatementRecord::kSize, why);
    if (!statement) return fail(core::cannotOpenMessage(why, kStatementTitle));
    switch (core::readFirstRecord(*statement, data.statement, why)) {
    case core::FirstRecord::Read: break;
    case core::FirstRecord::Empty:
        return fail({"Il rendiconto di questa elezione non è stato inserito", std::string(kStatementTitle)});
    case core::FirstRecord::Failed: return fail(core::cannotReadMessage(why, kStatementTitle));
    }
    const FeeSum normal = stationFeeSum(files, election, core::StationKind::Normal);
    if (normal.failure) return fail(*normal.failure);
    data.onorari = normal.amount.value_or(core::Currency());
    data.overtime = overtimeCost(files, election);
    if (data.overtime.failure) return fail(*data.overtime.failure);
    if (type == "Politiche_Comunali") {
        const PeriodCost share = periodHoursCost(files, election, 1);
        if (share.failure) return fail(*share.failure);
        data.stateShare = share.amount;
    }
    const FeeSum special = stationFeeSum(files, election, core::StationKind::Special);
    if (special.failure) return fail(*special.failure);
    data.speciali = special.amount.value_or(core::Currency());
    if (type != "Europee_Comunali") {
        core::TprovRecord tprov;
        core::DivStRecord divSt;
        bool stored = false;
        if (auto failure = readSideRecord(files, election, kTprovFile, tprov, stored)) return fail(*failure);
        if (stored) data.tprov = tprov;
        if (auto failure = readSideRecord(files, election, kDivStFile, divSt, stored)) return fail(*failure);
        if (stored) data.divSt = divSt;
    }
    return data;
}

}  // namespace

frmModRend::frmModRend(ui::Application& app) : ui::Form(app, "frmModRend") {
    ui::applyDesign(*this, modRendDesign());
    for (ui::TextBox* box : {&txtStraordinario, &txtOnorari, &txtSpeciali, &txtIndennità, &txtMagMis, &txtStampanti,
                             &txtTotStato, &txtTotProv, &txtTotComune, &txtTrasporti, &txtDisciplina, &Text1,
                             &txtAssunzioni, &txtCartRegione, &txtCartStato, &txtNecessità, &txtMissioni, &txtTotale,
                             &txtAcconti, &txtFraz, &txtDifferenza, &txtCarico, &txtCarico2, &txtAta})
        box->setBackColor(kAmountBack);
    for (ui::Frame* frame : {&Frame4, &Frame2, &Frame17, &Frame3, &Frame7, &Frame8, &Frame10, &Frame19, &Frame9,
                             &Frame11, &Frame12, &Frame13, &Frame14, &Frame15, &Frame18})
        paintFrame(*frame, kFrameRest);
    for (ui::OptionButton* option : {&Option1, &Option2, &Option3, &Option4}) option->setForeColor(kOptionOther);
    txtStampanti.setToolTipText("INSERIRE LA DIFFERENZA DA RIPARTIRE SE SONO ELEZIONI POLITICHE E COMUNALI");
    Option2.setToolTipText("Inserire le spese sostenute nelle rispettive caselle");
    Option4.setToolTipText("Inserire le spese sostenute nelle rispettive caselle");
    wireEvents();
}

void frmModRend::wireEvents() {
    Combo1.onClick = [this] { Combo1_Click(); };
    Combo1.onChange = [this] { forgetElectionIfChanged(); };
    Combo2.onClick = [this] { Combo2_Click(); };
    txtDataEle.onChange = [this] {
        forms_common::filterDateCharacters(txtDataEle);
        forgetElectionIfChanged();
    };
    txtDataEle.onLostFocus = [this] { txtDataEle.setText(core::DateFieldRules::formatOnLeaving(txtDataEle.text())); };
    cmdRicerca.onClick = [this] { cmdRicerca_Click(); };
    cmdAnnulla.onClick = [this] { cmdAnnulla_Click(); };
    Check1.onClick = [this] { Check1_Click(); };
    cmdSalva.onClick = [this] { cmdSalva_Click(); };
    mnuEsci.onClick = [this] { mnuEsci_Click(); };

    const std::array<std::pair<ui::TextBox*, ui::Frame*>, 12> lit = {{
        {&txtIndennità, &Frame3}, {&txtStampanti, &Frame7}, {&txtTotStato, &Frame7}, {&txtTotComune, &Frame7},
        {&txtTrasporti, &Frame8}, {&txtDisciplina, &Frame10}, {&Text1, &Frame19}, {&txtAssunzioni, &Frame9},
        {&txtCartRegione, &Frame9}, {&txtNecessità, &Frame11}, {&txtMissioni, &Frame12}, {&txtAcconti, &Frame14},
    }};
    for (auto [box, frame] : lit) box->onGotFocus = [frame] { paintFrame(*frame, kFrameHighlight); };
    for (auto [box, frame] : {std::pair{&txtIndennità, &Frame3}, std::pair{&txtStampanti, &Frame7},
                              std::pair{&txtTotStato, &Frame7}, std::pair{&txtTrasporti, &Frame8},
                              std::pair{&txtDisciplina, &Frame10}, std::pair{&txtAssunzioni, &Frame9},
                              std::pair{&txtNecessità, &Frame11}})
        box->onLostFocus = [this, box, frame] { amount_LostFocus(*box, frame); };
    // The postal frame stays lit until the postal total is left.
    txtCartRegione.onLostFocus = [this] { amount_LostFocus(txtCartRegione, nullptr); };
    Text1.onLostFocus = [this] { Text1_LostFocus(); };
    txtCartStato.onLostFocus = [this] { txtCartStato_LostFocus(); };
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

std::string frmModRend::type() const { return std::string(core::trimBlanks(Combo1.text())); }

void frmModRend::tell(const core::Message& message) { forms_common::showMessage(*this, message); }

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

void frmModRend::Combo1_Click() {
    const std::string T = Combo1.text();
    Combo2.clear();
    forms_common::DataEle(type(), {&Combo2});
    Frame7.setCaption(isOneOf(T, {"Provinciali_Comunali", "Provinciali"}) ? "Stampati non forniti dalla Provincia"
                                                                           : "Stampati non forniti dallo Stato");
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
    forgetElectionIfChanged();
}

void frmModRend::Combo2_Click() {
    txtDataEle.setText(Combo2.text());
    forgetElectionIfChanged();
}

void frmModRend::forgetElectionIfChanged() {
    if (!election_) return;
    const auto chosen = core::ElectionFolder::from(Combo1.text(), txtDataEle.text());
    if (chosen && chosen->type() == election_->type() && chosen->date() == election_->date()) return;
    // Another election on the pickers: the statement on screen is not its own, and the next step
    // is that election's search. Its items are locked again, as "Annulla" does, so that none is
    // left open for typing with no way to save it.
    election_.reset();
    Check1.setValue(0);
    enable({&Check1, &cmdSalva}, false);
    cmdRicerca.setEnabled(true);
}

void frmModRend::mnuEsci_Click() {
    ui::Application& application = app();  // the form is gone once unloaded
    unload();
    if (ui::Form* main = application.mainForm()) main->show();
}

// ---------------------------------------------------------------------------------------------
// "Ricerca" and "Annulla"

void frmModRend::emptyAmounts() {
    for (ui::TextBox* box : {&txtSpeciali, &txtCarico, &txtCarico2, &txtMissioni, &txtTotale, &txtOnorari,
                             &txtStraordinario, &txtIndennità, &txtMagMis, &txtStampanti, &txtTrasporti, &txtDisciplina,
                             &Text1, &txtCartRegione, &txtCartStato, &txtAssunzioni, &txtNecessità, &txtAcconti,
                             &txtDifferenza, &txtTotStato, &txtTotComune, &txtTotProv, &txtFraz})
        box->setText("");
}

void frmModRend::formatBoxes(std::initializer_list<ui::TextBox*> boxes) {
    for (ui::TextBox* box : boxes) {
        if (box == &txtAta) box->setText(amountText(core::Currency()));
        else box->setText(core::AmountFormat::showText(box->text()));
    }
}

void frmModRend::cmdRicerca_Click() {
    if (Combo2.text().empty()) return;
    // A type or date that names no election folder ends the search as a missing folder does.
    const auto folder = core::ElectionFolder::from(Combo1.text(), txtDataEle.text());
    if (!folder || !folder->exists()) return;
    Label14.setCaption("R");
    election_.reset();
    enable({&Check1, &cmdSalva}, false);
    const std::string t = type();
    std::error_code error;
    if (!std::filesystem::exists(folder->file(kStatementFile), error)) {
        emptyAmounts();
        tell({"Il rendiconto di questa elezione non è stato inserito", std::string(kStatementTitle)});
        return;
    }
    const SearchData data = readElection(app().files(), *folder, t);
    if (data.failure) {
        emptyAmounts();
        tell(*data.failure);
        return;
    }

    // The fees and the overtime as the election's files give them now.
    txtOnorari.setText(amountText(data.onorari));
    using Control = core::OvertimeControlRecord;
    try {
        if (t == "Europee_Comunali") {
            txtCarico.setText(amountText(core::Currency()));
            txtStraordinario.setText(amountText(data.overtime.total));
            txtCarico2.setVisible(false);
        } else if (t == "Politiche_Comunali") {
            txtCarico.setText(amountText(data.stateShare + data.overtime.control.get(Control::InailPrimo)));
            txtStraordinario.setText(amountText(data.overtime.total - amountOf(txtCarico)));
        } else {
            txtCarico.setText(amountText(core::Currency()));
            txtStraordinario.setText(amountText(data.overtime.total));
        }
    } catch (const core::CurrencyOverflow&) {
        emptyAmounts();
        tell(amountsTooLargeMessage());
        return;
    }
    txtSpeciali.setText(amountText(data.speciali));

    statement_ = data.statement;
    showStored(statement_);
    formatBoxes({&Text1, &txtSpeciali, &txtCarico, &txtMissioni, &txtTotale, &txtOnorari, &txtStraordinario,
                 &txtIndennità, &txtAta, &txtStampanti, &txtTrasporti, &txtDisciplina, &txtAssunzioni, &txtNecessità,
                 &txtAcconti, &txtDifferenza, &txtCarico2, &txtCartRegione, &txtCartStato, &txtTotStato,
                 &txtTotComune});
    // The amount of the five-sixths election is that of its items, each reduced on its own.
    txtTotale_Change();

    if (t != "Europee_Comunali") {
        if (t == "Provinciali_Comunali") setShown({&Label10, &Label11, &txtTotProv, &txtTotComune}, true);
        VediTotProv(data.tprov);
        VediDivStamp(data.divSt);
    }
    election_ = *folder;
    Check1.setEnabled(true);
    cmdRicerca.setEnabled(false);
}

void frmModRend::showStored(const core::StatementRecord& record) {
    using R = core::StatementRecord;
    const StoredBranch branch = storedBranch(type());
    const StoredItems items = storedItems(record, type());
    const auto put = [](ui::TextBox& box, const std::optional<core::Currency>& value) {
        if (value) box.setText(core::formatPlainNumber(*value));
    };
    const auto none = std::optional<core::Currency>();
    put(txtOnorari, items.txtOnorari);
    put(txtStraordinario, items.txtStraordinario);
    put(txtSpeciali, items.txtSpeciali);
    // The State's share of "Politiche_Comunali" is the one just summed, beside the rest of the
    // overtime, so that the two still add up to the overtime.
    put(txtCarico, type() == "Politiche_Comunali" ? none : items.txtCarico);
    put(txtIndennità, items.txtIndennità);
    const bool split = branch == StoredBranch::Split;
    if (split) {
        const core::Currency zero;
        if (record.get(R::TotStato) <= zero && record.get(R::TotComune) <= zero) {
            Option1.setValue(true);
            setShown({&Label1, &Label10, &txtTotStato, &txtTotComune}, false);
        } else {
            Option2.setValue(true);
            setShown({&Label1, &Label10}, true);
            Label10.setCaption("Comune");
            setShown({&txtTotStato, &txtTotComune}, true);
            put(txtTotStato, record.get(R::TotStato));
            put(txtTotComune, record.get(R::TotComune));
        }
    }
    put(txtStampanti, items.txtStampanti);
    put(txtTrasporti, items.txtTrasporti);
    put(txtDisciplina, items.txtDisciplina);
    put(Text1, items.Text1);
    if (split) {
        const core::Currency zero;
        if (record.get(R::CartStato) <= zero && record.get(R::CartRegione) <= zero) {
            setShown({&Label12, &Label15, &txtCartRegione, &txtCartStato}, false);
            Option3.setValue(true);
        } else {
            setShown({&Label12, &Label15, &txtCartRegione, &txtCartStato}, true);
            Option4.setValue(true);
            put(txtCartStato, record.get(R::CartStato));
            put(txtCartRegione, record.get(R::CartRegione));
        }
    }
    put(txtAssunzioni, items.txtAssunzioni);
    put(txtNecessità, items.txtNecessità);
    put(txtMissioni, items.txtMissioni);
    txtAta.setText("0");
    put(txtTotale, items.txtTotale);
    put(txtAcconti, items.txtAcconti);
    put(txtDifferenza, items.txtDifferenza);
    put(txtCarico2, items.txtCarico2);
    put(txtCartRegione, items.txtCartRegione);
    put(txtCartStato, items.txtCartStato);

    const bool fiveSixthsDate = Combo2.text() == kFiveSixthsDate;
    if (branch == StoredBranch::Politiche) {
        txtFraz.setText("");
        txtFraz.setVisible(false);
        Label11.setCaption("");
        Label17.setCaption("");
        Frame14.setCaption("Acconti già corrisposti");
        Frame9.setCaption("Spese postali");
        txtAcconti.setTop(8280);
        if (fiveSixthsDate) Frame3.setCaption(std::string(kPhoneCalls));
    } else if (split) {
        enable({&txtCartStato, &txtCartRegione, &txtAssunzioni}, false);
        Label14.setCaption("");
        if (fiveSixthsDate) {
            setShown({&Option1, &Option2, &Option3, &Option4}, false);
            Frame3.setCaption(std::string(kPhoneCalls));
            Label13.setCaption("A totale carico Stato");
            Label16.setCaption("A totale carico Stato");
            txtAcconti.setTop(8520);
            txtFraz.setVisible(true);
            Label11.setCaption("di cui importo totale 5/6 Stato + Spese postali + cabine elettorali");
            Label17.setCaption("Acconti già corrisposti");
            Frame14.setCaption("");
        } else {
            txtFraz.setVisible(false);
        }
    }
}

void frmModRend::VediTotProv(const std::optional<core::TprovRecord>& stored) {
    // An empty file reads as a record of zeros: nothing of an earlier election's record stays.
    tprov_ = stored.value_or(core::TprovRecord{});
    txtTotProv.setText(stored ? core::formatPlainNumber(tprov_.get(core::TprovRecord::TotProv)) : "0");
    txtMagMis.setText(stored ? core::formatPlainNumber(tprov_.get(core::TprovRecord::MagMis)) : "0");
    formatBoxes({&txtTotProv, &txtMagMis});
}

void frmModRend::VediDivStamp(const std::optional<core::DivStRecord>& stored) {
    divSt_ = stored.value_or(core::DivStRecord{});
    if (!stored) {
        txtTotStato.setText("0");
        txtTotComune.setText("0");
        Option1.setValue(true);
    } else {
        txtTotStato.setText(core::formatPlainNumber(divSt_.get(core::DivStRecord::TotStato)));
        txtTotComune.setText(core::formatPlainNumber(divSt_.get(core::DivStRecord::TotComune)));
        if (Option2.visible()) {
            Option2.setValue(true);
            setShown({&Label1, &Label10}, true);
        }
        setShown({&txtTotStato, &txtTotComune}, true);
    }
    formatBoxes({&txtTotStato, &txtTotComune});
    enable({&txtTotStato, &txtTotComune}, false);
}

void frmModRend::cmdAnnulla_Click() {
    Check1.setValue(0);
    Check1.setEnabled(false);
    for (ui::TextBox* box : {&txtSpeciali, &txtCarico, &txtCarico2, &txtMissioni, &txtTotale, &txtOnorari,
                             &txtStraordinario, &txtIndennità, &txtMagMis, &txtStampanti, &txtTrasporti, &txtDisciplina,
                             &Text1, &txtCartRegione, &txtCartStato, &txtAssunzioni, &txtNecessità, &txtAcconti,
                             &txtDifferenza})
        box->setText("");
    cmdRicerca.setEnabled(true);
    cmdSalva.setEnabled(false);
    for (ui::TextBox* box : {&txtTotStato, &txtTotComune, &txtTotProv}) box->setText("");
    for (ui::OptionButton* option : {&Option1, &Option2, &Option3, &Option4}) {
        option->setValue(false);
        option->setForeColor(kOptionOther);
    }
    setShown({&Label12, &Label15, &txtTotComune, &txtTotStato}, false);
    txtFraz.setText("");
    // The statement on screen is gone: a save waits for the next search.
    election_.reset();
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

void frmModRend::Option1_Click() {
    const bool stateRegion = Combo1.text() == "Politiche_Regionali";
    if (stateRegion || gateOpen()) {
        Label1.setVisible(false);
        Label1.setCaption("Stato");
        Label10.setVisible(false);
        Label10.setCaption(stateRegion ? "Regione" : "Comune");
        setShown({&txtTotComune, &txtTotStato}, false);
        txtStampanti.setEnabled(true);
        txtStampanti.setFocus();
    }
    colourPrintedMatterOptions(Option1, Option2);
}

void frmModRend::Option2_Click() {
    const bool stateRegion = Combo1.text() == "Politiche_Regionali";
    if (stateRegion || gateOpen()) {
        Label1.setCaption("Stato");
        Label10.setCaption(stateRegion ? "Regione" : "Comune");
        setShown({&Label1, &Label10, &txtTotComune, &txtTotStato}, true);
        if (!stateRegion) enable({&txtTotComune, &txtTotStato}, true);
        // A disabled box does not take the focus, which then stays where it is.
        txtTotStato.setFocus();
    }
    colourPrintedMatterOptions(Option1, Option2);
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
// The amount boxes, total and balance

bool frmModRend::acceptLeaving(ui::TextBox& box) {
    if (isAmountText(box.text())) return true;
    // Only a person leaving the box is told: when the window merely hands the turn to another
    // one, the box stays the focused control of this form and is checked when left later.
    if (activeControl() != &box) {
        tell(notAnAmountMessage(box.text()));
        box.setFocus();
    }
    return false;
}

void frmModRend::amount_LostFocus(ui::TextBox& box, ui::Frame* frame) {
    if (!acceptLeaving(box)) return;
    box.setText(normalisedAmountText(box.text()));
    if (frame) paintFrame(*frame, kFrameRest);
}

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
    if (!acceptLeaving(txtCartStato)) return;
    txtCartStato.setText(normalisedAmountText(txtCartStato.text()));
    txtCartStato.setEnabled(false);
    txtAssunzioni.setText("");
    txtAssunzioni.setFocus();
    try {
        txtAssunzioni.setText(amountText(amountOf(txtCartStato) + amountOf(txtCartRegione)));
    } catch (const core::CurrencyOverflow&) {
        tell(amountsTooLargeMessage());
    }
}

void frmModRend::txtTotComune_LostFocus() {
    if (!acceptLeaving(txtTotComune)) return;
    txtTotComune.setText(normalisedAmountText(txtTotComune.text()));
    paintFrame(Frame7, kFrameRest);
    txtStampanti.setFocus();
    try {
        txtStampanti.setText(amountText(amountOf(txtTotStato) + amountOf(txtTotComune)));
    } catch (const core::CurrencyOverflow&) {
        tell(amountsTooLargeMessage());
    }
}

bool frmModRend::computeTotal() {
    std::vector<std::string_view> items;
    for (const ui::TextBox* box : {&txtOnorari, &txtStraordinario, &txtSpeciali, &txtCarico, &txtIndennità,
                                   &txtStampanti, &txtTrasporti, &txtDisciplina, &txtAssunzioni, &txtNecessità,
                                   &txtMissioni, &Text1})
        items.push_back(box->text());
    // The Region's overtime while its flag is set; otherwise the typed printed-matter shares on show.
    if (txtCarico2.visible()) {
        items.push_back(txtCarico2.text());
    } else if (txtTotStato.visible() && type() != "Europee_Comunali") {
        items.push_back(txtTotStato.text());
        items.push_back(txtTotComune.text());
    }
    const auto total = statementTotal(items);
    if (!total) {
        tell(amountsTooLargeMessage());
        return false;
    }
    txtTotale.setText(amountText(*total));
    return true;
}

void frmModRend::txtMissioni_LostFocus() {
    if (!acceptLeaving(txtMissioni)) return;
    txtMissioni.setText(normalisedAmountText(txtMissioni.text()));
    paintFrame(Frame12, kFrameRest);
    computeTotal();
}

void frmModRend::txtTotale_Change() {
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

const ui::TextBox& frmModRend::balanceBase() const {
    return isFiveSixthsElection(Combo1.text(), Combo2.text()) ? txtFraz : txtTotale;
}

bool frmModRend::computeBalance() {
    txtAcconti.setText(normalisedAmountText(txtAcconti.text()));
    const auto balance = statementBalance(balanceBase().text(), txtAcconti.text());
    if (!balance) {
        tell(amountsTooLargeMessage());
        return false;
    }
    txtDifferenza.setText(amountText(*balance));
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
    cmdSalva.setEnabled(election_.has_value());
    cmdSalva.setFocus();
    paintFrame(Frame14, kFrameRest);
}

void frmModRend::txtDifferenza_Change() {
    Frame15.setCaption(balanceCaption(balanceBase().text(), txtAcconti.text(), Frame15.caption()));
}

// ---------------------------------------------------------------------------------------------
// "Salva"

std::optional<core::Message> frmModRend::DivStamp() {
    // A hidden State share is stored as it stands: the search put the stored one there.
    return storeDivSt(app().files(), *election_, divSt_, txtTotStato, txtTotComune);
}

std::optional<core::Message> frmModRend::majormis() {
    return storeMagMis(app().files(), *election_, tprov_, txtMagMis);
}

std::optional<core::Message> frmModRend::TotProv() {
    return storeTotProv(app().files(), *election_, tprov_, txtTotProv, txtMagMis);
}

void frmModRend::cmdSalva_Click() {
    if (!election_) return;
    for (ui::TextBox* box : {&txtOnorari, &txtStraordinario, &txtSpeciali, &txtCarico, &txtCarico2, &txtIndennità,
                             &txtStampanti, &txtTotStato, &txtTotComune, &txtTotProv, &txtTrasporti, &txtDisciplina,
                             &Text1, &txtAssunzioni, &txtCartRegione, &txtCartStato, &txtNecessità, &txtMissioni,
                             &txtAcconti, &txtMagMis}) {
        if (isAmountText(box->text())) continue;
        tell(notAnAmountMessage(box->text()));
        box->setFocus();
        return;
    }
    // The stored total and balance are always those of the items as they stand now.
    if (!computeTotal() || !computeBalance()) return;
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
    cmdSalva.setEnabled(false);
    cmdRicerca.setEnabled(true);
}

}  // namespace statement
