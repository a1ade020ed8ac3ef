#include "stations/forms/member_revision_form.h"

#include "core/blanks.h"
#include "core/date_field_rules.h"
#include "core/number_readers.h"
#include "core/number_writers.h"
#include "core/numbered_file.h"
#include "core/records/substitute_record.h"
#include "core/save_journal.h"
#include "core/text_case.h"
#include "forms_common/amount_box_check.h"
#include "forms_common/date_box_filter.h"
#include "forms_common/election_pickers.h"
#include "forms_common/grid_keys.h"
#include "forms_common/show_message.h"
#include "stations/forms/frm_cod_fisc.h"
#include "stations/fiscal_code_input.h"
#include "stations/member_fee_lookup.h"
#include "stations/member_file.h"
#include "stations/member_screen.h"
#include "stations/station_search.h"
#include "stations/substitute_fee_split.h"
#include "stations/substitute_file.h"

#include <algorithm>
#include <cmath>

namespace stations {
namespace {

using core::StationMemberRecord;
using core::SubstituteRecord;

constexpr int kColumns = 7;
constexpr int kWidths[kColumns] = {300, 3600, 2300, 1200, 450, 2050, 1300};
constexpr const char* kHeaders[kColumns] = {"Nr", "Cognome e Nome", "Indirizzo", "Componente",
                                            "S/N", "Codice Fiscale", "Importo"};
constexpr int kRowHeight = 650;
constexpr int kStartRows = 7;
constexpr ui::Color kEditGrid = ui::rgb(201, 215, 200);
constexpr ui::Color kSearchGrid = ui::rgb(113, 185, 196);

std::optional<core::Currency> amountIn(const ui::TextBox& box) { return core::AmountFormat::readBack(box.text()); }

}  // namespace

MemberRevisionForm::MemberRevisionForm(ui::Application& app, std::string className, core::StationKind kind)
    : ui::Form(app, std::move(className)), kind_(kind) {}

void MemberRevisionForm::finishSharedDesign() {
    for (ui::TextBox* box : {&txtFisc, &txtFisc2}) box->setMaxLength(static_cast<int>(kFiscalCodeLength));
    txtIndirizzo.setMultiLine(true);
    MSFlexGrid1.setBackColor(kSearchGrid);
    Combo2.addItem("");
    shapeGrid();
    wireShared();
}

void MemberRevisionForm::wireShared() {
    Combo1.onClick = [this] { Combo1_Click(); };
    Combo1.onChange = [this] { Combo2.setList(0, Combo1.text()); };
    Combo3.onClick = [this] { Combo3_Click(); };
    // The tariff list offers the election type, whatever was typed in the type box since.
    Combo2.onGotFocus = [this] {
        if (Combo2.listCount() == 0) Combo2.addItem(Combo1.text());
        Combo2.setList(0, Combo1.text());
    };
    txtDataEle.onChange = [this] { forms_common::filterDateCharacters(txtDataEle); };
    txtDataEle.onLostFocus = [this] { txtDataEle.setText(core::DateFieldRules::formatOnLeaving(txtDataEle.text())); };
    cmdRicerca.onClick = [this] { cmdRicerca_Click(); };
    cmdPrecedente.onClick = [this] { stepStation(-1); };
    cmdSuccessivo.onClick = [this] { stepStation(+1); };
    cmdAnnulla.onClick = [this] {
        txtSeggio.setText("");
        txtComposto.setText("");
        Combo2.clear();
        Combo2.setText("");
        MSFlexGrid1.clear();
        List1_.clear();
        substituteRows_.clear();
        searchedCount_ = 0;
        txtSeggio.setFocus();
        for (ui::Control* c : std::initializer_list<ui::Control*>{&cmdAttiva, &cmdPrecedente, &cmdSuccessivo})
            c->setEnabled(false);
        afterSearchCancelled();
    };
    cmdDisattiva.onClick = [this] { cmdDisattiva_Click(); };
    cmdAnnulla1.onClick = [this] { cmdAnnulla1_Click(); };
    cmdSalva.onClick = [this] { cmdSalva_Click(); };
    MSFlexGrid1.onClick = [this] { MSFlexGrid1_Click(); };
    forms_common::pickWithEnterOrSpace(MSFlexGrid1);
    Check1.onClick = [this] { Check1_Click(); };
    txtImporto.onGotFocus = [this] { txtImporto_GotFocus(); };
    txtImporto.onLostFocus = [this] { txtImporto_LostFocus(); };
    txtImporto2.onLostFocus = [this] { txtImporto2_LostFocus(); };
    txtPercent.onLostFocus = [this] { txtPercent_LostFocus(); };
    txtFisc.onGotFocus = [this] { fiscalBoxGotFocus("1"); };
    txtFisc2.onGotFocus = [this] { fiscalBoxGotFocus("0"); };
    txtFisc.onLostFocus = [this] { fiscalBoxLostFocus(txtFisc); };
    txtFisc2.onLostFocus = [this] { fiscalBoxLostFocus(txtFisc2); };
    mnuEsci.onClick = [this] { unload(); };
}

void MemberRevisionForm::Form_Load() {
    shapeGrid();
    forms_common::TipoElezioni(Combo1);
}

void MemberRevisionForm::Form_Activate() { forms_common::refreshElectionPickers(Combo1, Combo3); }

void MemberRevisionForm::shapeGrid() {
    MSFlexGrid1.setCols(kColumns);
    MSFlexGrid1.setRows(kStartRows);
    // A heading row and no fixed column: a substitute's row is picked in any column.
    MSFlexGrid1.setFixedCols(0);
    for (int c = 0; c < kColumns; ++c) {
        MSFlexGrid1.setColWidth(c, kWidths[c]);
        MSFlexGrid1.setTextMatrix(0, c, kHeaders[c]);
    }
    // The address, on one line or two, stands in the middle of its row as the other texts do.
    for (int c : {2, 3, 4, 5}) MSFlexGrid1.setColAlignment(c, ui::Grid::LeftCenter);
    // The fee is a number, which the grid's default alignment puts to the right.
    MSFlexGrid1.setColAlignment(6, ui::Grid::RightCenter);
    for (int r = 1; r < kStartRows; ++r) MSFlexGrid1.setRowHeight(r, kRowHeight);
}

std::optional<core::ElectionFolder> MemberRevisionForm::chosenElection() {
    auto folder = core::ElectionFolder::from(Combo1.text(), txtDataEle.text());
    if (!folder) notInArchive();
    return folder;
}

void MemberRevisionForm::notInArchive() {
    msgBox("Elezione non in archivio.", ui::MsgButtons::Ok, ui::MsgIcon::None, "Ricerca elezioni");
    Combo1.setFocus();
}

void MemberRevisionForm::showFailure(const std::string& text) {
    msgBox(text, ui::MsgButtons::Ok, ui::MsgIcon::Critical, "Errore!");
}

void MemberRevisionForm::Combo1_Click() {
    Combo3.clear();
    forms_common::DataEle(core::trimBlanks(Combo1.text()), {&Combo3});
}

void MemberRevisionForm::Combo3_Click() {
    txtDataEle.setText(Combo3.text());
    if (const auto folder = chosenElection()) dateChosen(*folder);
}

void MemberRevisionForm::cmdRicerca_Click() {
    if (Combo1.text().empty() || txtDataEle.text().empty() || txtSeggio.text().empty()) {
        msgBox("Dati insufficienti per la ricerca.", ui::MsgButtons::Ok, ui::MsgIcon::None, "Ricerca seggio");
        Combo1.setFocus();
        return;
    }
    const auto folder = chosenElection();
    if (!folder) return;
    const StationSearch found = searchStation(*folder, kind_, txtSeggio.text());
    if (found.outcome == StationSearch::Outcome::Failed) {
        showFailure(core::cannotReadMessage(found.failure, "Errore!").text);
        return;
    }
    MSFlexGrid1.clear();
    for (int c = 0; c < kColumns; ++c) MSFlexGrid1.setTextMatrix(0, c, kHeaders[c]);
    if (found.opened)
        for (ui::Control* c : std::initializer_list<ui::Control*>{&cmdPrecedente, &cmdSuccessivo, &cmdAttiva})
            c->setEnabled(true);
    if (found.outcome == StationSearch::Outcome::NotInArchive) {
        notInArchive();
        return;
    }
    txtSeggiSu.setText(std::to_string(found.last.get(StationMemberRecord::Seggio)));
    List1_.clear();
    substituteRows_.clear();
    Combo2.setText(found.last.get(StationMemberRecord::TipoTariffa));
    // Each member row sets the grid to the station's count; the substitutes follow it.
    for (const SearchedMember& member : found.members) {
        txtComposto.setText(std::to_string(member.count));
        MSFlexGrid1.setRows(std::clamp(1 + static_cast<int>(member.count), 1, 32767));
        if (member.height > 0) MSFlexGrid1.setRowHeight(member.row, member.height);
        for (int c = 0; c < kColumns; ++c)
            MSFlexGrid1.setTextMatrix(member.row, c, member.cells[static_cast<std::size_t>(c)]);
        if (List1_.size() < static_cast<std::size_t>(member.row)) List1_.resize(static_cast<std::size_t>(member.row));
        List1_[static_cast<std::size_t>(member.row) - 1] = member.record;
    }
    for (const SearchedSubstitute& substitute : found.substitutes) {
        const int row = MSFlexGrid1.rows();
        MSFlexGrid1.setRows(row + 1);
        MSFlexGrid1.setRowHeight(row, kRowHeight);
        for (int c = 0; c < kColumns; ++c)
            MSFlexGrid1.setTextMatrix(row, c, substitute.cells[static_cast<std::size_t>(c)]);
        substituteRows_.push_back({row, substitute.record});
    }
    searchedCount_ = core::leadingNumber(txtComposto.text());
}

void MemberRevisionForm::setSearchEnabled(bool enabled) {
    for (ui::Control* c : std::initializer_list<ui::Control*>{&cmdRicerca, &cmdPrecedente, &cmdSuccessivo, &cmdAnnulla,
                                                             &Combo1, &Combo3, &txtDataEle, &txtSeggio})
        c->setEnabled(enabled);
}

void MemberRevisionForm::stepStation(int step) {
    if (txtSeggio.text().empty()) return;
    const double station = searchedStation(txtSeggio.text()) + step;
    txtSeggio.setText(core::formatPlainNumber(station));
    if (step < 0 && station == 0) txtSeggio.setText(txtSeggiSu.text());
    if (step > 0 && station > core::leadingNumber(txtSeggiSu.text())) txtSeggio.setText("1");
    cmdRicerca_Click();
}

void MemberRevisionForm::startEditing() {
    txtComposto.setEnabled(true);
    Combo2.setEnabled(true);
    setSearchEnabled(false);
    MSFlexGrid1.setEnabled(true);
    MSFlexGrid1.setBackColor(kEditGrid);
}

void MemberRevisionForm::leaveEditMode() {
    txtComposto.setEnabled(false);
    Combo2.setEnabled(false);
    setSearchEnabled(true);
    cmdRicerca_Click();
    MSFlexGrid1.setEnabled(false);
    MSFlexGrid1.setBackColor(kSearchGrid);
    label9_ = 0;
}

void MemberRevisionForm::cmdDisattiva_Click() {
    leaveEditMode();
    cmdDisattiva.setEnabled(false);
    cmdAttiva.setEnabled(true);
}

void MemberRevisionForm::MSFlexGrid1_Click() {
    const int row = MSFlexGrid1.row();
    if (row < 1) return;
    const bool substituteRow = row > searchedCount_;
    if (!gridClickAllowed(substituteRow)) return;
    if (substituteRow) {
        Frame1.setVisible(true);
        cmdAnnulla1.setEnabled(true);
        cmdDisattiva.setEnabled(false);
        cmdSalva.setEnabled(true);
        CompSos(row);
        Check1.setValue(1);
        Check2.setVisible(true);
        return;
    }
    if (MSFlexGrid1.col() != 1) return;
    const std::size_t index = static_cast<std::size_t>(row) - 1;
    label9_ = index < List1_.size() ? List1_[index] : 0;
    cmdAnnulla1.setEnabled(true);
    const bool deleting = deletePicking();
    showDeletePanel(deleting);
    if (!deleting) Frame1.setVisible(true);
    cmdDisattiva.setEnabled(false);
    cmdSalva.setEnabled(true);
    loadMember(label9_, deleting);
    memberPicked();
}

void MemberRevisionForm::loadMember(std::int64_t record, bool deleting) {
    const auto folder = core::ElectionFolder::from(Combo1.text(), txtDataEle.text());
    if (!folder) return;
    bool failed = false;
    // A record the file no longer holds leaves the boxes as they are.
    const auto member = storedMember(*folder, record, failed);
    if (failed) return;
    std::optional<core::Currency> fee;
    if (member) {
        if (deleting) {
            // The count the station will have; shown once, whatever is picked next.
            txtComposto.setText(core::formatPlainNumber(searchedCount_ - 1));
            fillDeletePanel(*member);
        } else {
            showMember(*member);
        }
        fee = member->get(StationMemberRecord::onorario);
    }
    std::string failure;
    const auto substitutes = readSubstitutes(*folder, kind_, failure);
    if (!substitutes) {
        showFailure(core::cannotReadMessage(failure, "Errore!").text);
        return;
    }
    core::Currency substituteFee;
    if (const auto found = substituteOfMember(*substitutes, record)) {
        const SubstituteRecord& substitute = (*substitutes)[*found];
        Check1.setValue(1);
        Check2.setVisible(true);
        showSubstitute(substitute);
        substituteFee = substitute.get(SubstituteRecord::onorario);
    }
    if (fee) base_ = baseOf(*fee, substituteFee);
}

void MemberRevisionForm::showMember(const StationMemberRecord& member) {
    txtComponente.setText(member.get(StationMemberRecord::Cognome));
    txtNome.setText(member.get(StationMemberRecord::Nome));
    txtSeggiSu.setText(std::to_string(member.get(StationMemberRecord::Seggio)));
    txtIndirizzo.setText(member.get(StationMemberRecord::Indirizzo));
    txtCompo.setText(member.get(StationMemberRecord::Qualifica));
    txtSiNo.setText(member.get(StationMemberRecord::Partecipazione));
    txtFisc.setText(member.get(StationMemberRecord::CodiceFiscale));
    txtImporto.setText(core::AmountFormat::show(member.get(StationMemberRecord::onorario)));
    Text1.setText(std::to_string(member.get(StationMemberRecord::CompoNum)));
}

void MemberRevisionForm::showSubstitute(const SubstituteRecord& substitute) {
    txtSostituto.setText(substitute.get(SubstituteRecord::Cognome));
    txtNomeS.setText(substitute.get(SubstituteRecord::Nome));
    txtIndirizzo2.setText(substitute.get(SubstituteRecord::Indirizzo));
    txtFisc2.setText(substitute.get(SubstituteRecord::CodiceFiscale));
    txtImporto2.setText(core::AmountFormat::show(substitute.get(SubstituteRecord::onorario)));
    label16_ = substitute.get(SubstituteRecord::RecCompo);
}

void MemberRevisionForm::CompSos(int row) {
    const auto picked = std::find_if(substituteRows_.begin(), substituteRows_.end(),
                                     [row](const auto& entry) { return entry.first == row; });
    if (picked == substituteRows_.end()) return;
    const auto folder = core::ElectionFolder::from(Combo1.text(), txtDataEle.text());
    if (!folder) return;
    std::string failure;
    const auto substitutes = readSubstitutes(*folder, kind_, failure);
    if (!substitutes) {
        showFailure(core::cannotReadMessage(failure, "Errore!").text);
        return;
    }
    if (picked->second < 1 || static_cast<std::size_t>(picked->second) > substitutes->size()) return;
    const SubstituteRecord& substitute = (*substitutes)[static_cast<std::size_t>(picked->second) - 1];
    const std::int64_t record = substitute.get(SubstituteRecord::RecCompo);
    bool failed = false;
    // A substitute whose member is no longer in the file loads nothing more.
    const auto member = storedMember(*folder, record, failed);
    if (!member) return;
    showMember(*member);
    label9_ = record;
    Check1.setValue(1);
    Check2.setVisible(true);
    showSubstitute(substitute);
    base_ = baseOf(member->get(StationMemberRecord::onorario), substitute.get(SubstituteRecord::onorario));
}

void MemberRevisionForm::cmdAnnulla1_Click() {
    for (ui::TextBox* box : {&Text1, &txtCompo, &txtSiNo, &txtComponente, &txtIndirizzo, &txtFisc, &txtImporto,
                             &txtSostituto, &txtIndirizzo2, &txtFisc2, &txtImporto2})
        box->setText("");
    Check1.setValue(0);
    Check2.setValue(0);
    Check2.setVisible(false);
    label9_ = 0;
    label16_ = 0;
    base_.reset();
    // A count lowered by a deletion pick goes back to the station's.
    if (searchedCount_ > 0 && core::leadingNumber(txtComposto.text()) != searchedCount_ && deletePicking())
        txtComposto.setText(core::formatPlainNumber(searchedCount_));
    showDeletePanel(false);
    Frame1.setVisible(false);
    MSFlexGrid1.setEnabled(true);
    cmdAnnulla1.setEnabled(false);
    cmdDisattiva.setEnabled(true);
    cmdSalva.setEnabled(false);
    afterMemberAbandoned();
}

void MemberRevisionForm::Check1_Click() {
    const bool shown = Check1.value() == 1;
    setSubstituteBoxesVisible(shown);
    if (shown) txtSostituto.setFocus();
}

void MemberRevisionForm::setSubstituteBoxesVisible(bool visible) {
    for (ui::Control* c : std::initializer_list<ui::Control*>{&lblSostituto, &lblNomeS, &lblIndirizzo2, &lblFisc2,
                                                             &lblImporto2, &lblPercent, &txtSostituto, &txtNomeS,
                                                             &txtIndirizzo2, &txtFisc2, &txtImporto2, &txtPercent})
        c->setVisible(visible);
}

std::optional<core::Currency> MemberRevisionForm::substituteOnScreen() const {
    if (Check1.value() != 1) return std::nullopt;
    return amountIn(txtImporto2);
}

void MemberRevisionForm::txtImporto_GotFocus() {
    const auto tariff = tariffFee();
    if (!tariff) return;
    base_ = *tariff;
    const auto substitute = substituteOnScreen();
    const auto split = substitute ? splitByAmount(*tariff, *substitute) : std::nullopt;
    txtImporto.setText(core::AmountFormat::show(split ? split->member : *tariff));
}

std::optional<core::Currency> MemberRevisionForm::tariffFee() {
    const MemberFee found = MemberFeeLookup(kind_, Combo2.text(), txtCompo.text());
    if (found.incomplete) forms_common::showMessage(*this, *found.incomplete);
    switch (found.outcome) {
        case MemberFee::Outcome::Fee: return found.fee;
        case MemberFee::Outcome::NoRole: return std::nullopt;
        case MemberFee::Outcome::NoTariff:
            forms_common::showMessage(*this, missingTariffMessage(Combo2.text()));
            return std::nullopt;
        case MemberFee::Outcome::Failed:
            forms_common::showMessage(*this, tariffFailureMessage(found));
            return std::nullopt;
    }
    return std::nullopt;
}

void MemberRevisionForm::txtImporto_LostFocus() {
    // A fee typed for the member is his share: the substitute's stays on top of it.
    if (const auto fee = amountIn(txtImporto)) base_ = baseOf(*fee, substituteOnScreen().value_or(core::Currency{}));
    if (cmdSalva.enabled()) cmdSalva.setFocus();
}

core::Currency MemberRevisionForm::base() const {
    return base_ ? *base_ : amountIn(txtImporto).value_or(core::Currency{});
}

bool MemberRevisionForm::showSplit(const std::optional<FeeSplit>& split) {
    if (!split) {
        forms_common::showMessage(*this, substituteAboveBaseMessage());
        return false;
    }
    txtImporto2.setText(core::AmountFormat::show(split->substitute));
    txtImporto.setText(core::AmountFormat::show(split->member));
    return true;
}

void MemberRevisionForm::txtImporto2_LostFocus() {
    if (txtImporto2.text().empty() && txtPercent.text().empty()) {
        txtPercent.setFocus();
        return;
    }
    if (txtPercent.text().empty()) {
        txtImporto2.setText(core::AmountFormat::showText(txtImporto2.text()));
        const auto substitute = amountIn(txtImporto2);
        if (substitute && !showSplit(splitByAmount(base(), *substitute))) {
            txtImporto2.setFocus();
            return;
        }
    }
    cmdSalva.setFocus();
}

void MemberRevisionForm::txtPercent_LostFocus() {
    if (txtPercent.text().empty()) return;
    showSplit(splitByPercent(base(), core::leadingNumber(txtPercent.text())));
}

std::optional<StationMemberRecord> MemberRevisionForm::storedMember(const core::ElectionFolder& election,
                                                                   std::int64_t record, bool& failed) {
    failed = false;
    const MemberFileState stored = readMemberFile(app().files(), election, kind_);
    std::string failure = stored.failure;
    if (stored.outcome == MemberFileState::Outcome::Failed) {
        failed = true;
        showFailure(core::cannotReadMessage(failure, "Errore!").text);
        return std::nullopt;
    }
    if (record < 1 || record > stored.count) return std::nullopt;
    const auto members = readMemberRecords(app().files(), election, kind_, record, record, failure);
    if (!members || members->empty()) {
        failed = true;
        showFailure(core::cannotReadMessage(failure, "Errore!").text);
        return std::nullopt;
    }
    return members->front();
}

void MemberRevisionForm::cmdSalva_Click() {
    if (saveOwnKind()) return;
    const auto folder = chosenElection();
    if (!folder) return;
    bool failed = false;
    // Nothing is written for a member the file no longer holds.
    if (!storedMember(*folder, label9_, failed)) return;
    // The question comes before anything is written: the removal or the substitute and the member
    // are stored together or not at all.
    const bool removing = Check2.value() == 1 && msgBox(removalQuestion(), ui::MsgButtons::YesNo,
                                                        ui::MsgIcon::Question, "Sostituto") == ui::MsgAnswer::Yes;
    const bool substituting = Check2.value() != 1 && Check1.value() == 1;
    if (substituting && !checkSubstituteSave()) return;
    // A member's amount that is not one amount is never saved as the one stored before.
    if (!removing && forms_common::holdsMalformedAmount(txtImporto)) {
        msgBox("Inserire l'importo del componente", ui::MsgButtons::Ok, ui::MsgIcon::None, "Componenti seggi");
        txtImporto.setFocus();
        return;
    }
    if (!storeRevision(*folder, removing, substituting)) return;
    msgBox("Modifica effetuata", ui::MsgButtons::Ok, ui::MsgIcon::None, "Componenti seggi");
    cmdAnnulla1_Click();
    afterMemberWritten();
}

bool MemberRevisionForm::storeRevision(const core::ElectionFolder& election, bool removing, bool substituting) {
    const std::string amountBefore = txtImporto.text();
    core::SaveTransaction save;
    if (removing) {
        if (!EliminaSos(election)) return false;
        const auto tariff = tariffFee();
        txtImporto.setText(core::AmountFormat::show(tariff ? *tariff : base()));
    } else if (substituting) {
        if (const auto failure = SalvaSos(election)) {
            showFailure(cannotSaveText(*failure));
            return false;
        }
    }
    bool stored = writeMember(election);
    if (stored) {
        if (const std::error_code error = save.commit()) {
            showFailure(cannotSaveText(core::describeFailure(save.failedFile(), error)));
            stored = false;
        }
    }
    // Nothing was stored: the member's amount stays the one on show before.
    if (!stored) txtImporto.setText(amountBefore);
    return stored;
}

bool MemberRevisionForm::EliminaSos(const core::ElectionFolder& election) {
    if (const auto failure = removeSubstitutesOf(election, kind_, label16_)) {
        showFailure(cannotSaveText(*failure));
        return false;
    }
    return true;
}

bool MemberRevisionForm::checkSubstituteSave() {
    const auto refuse = [this](ui::TextBox& box, std::string text, std::string title) {
        msgBox(std::move(text), ui::MsgButtons::Ok, ui::MsgIcon::None, std::move(title));
        box.setFocus();
        return false;
    };
    if (!amountIn(txtImporto2)) return refuse(txtImporto2, "Inserire l'importo del sostituto", "Sostituto");
    if (!amountIn(txtImporto)) return refuse(txtImporto, "Inserire l'importo del componente", "Componenti seggi");
    if (!readCount(txtSeggiSu.text()))
        return refuse(txtSeggiSu, "Il numero dei seggi costituiti deve essere un numero intero da 1 a 32767",
                      "Errore!");
    return true;
}

std::optional<std::string> MemberRevisionForm::SalvaSos(const core::ElectionFolder& election) {
    SubstituteRecord substitute;
    substitute.set(SubstituteRecord::Elezione, Combo1.text());
    substitute.set(SubstituteRecord::Data, txtDataEle.text());
    substitute.set(SubstituteRecord::Seggio, *readCount(txtSeggiSu.text()));
    substitute.set(SubstituteRecord::SonoSeggio,
                   core::toWholeNumber16(searchedStation(txtSeggio.text())).value_or(std::int16_t{0}));
    substitute.set(SubstituteRecord::RecCompo, static_cast<std::int16_t>(label9_));
    substitute.set(SubstituteRecord::Composto,
                   core::toWholeNumber16(core::leadingNumber(txtComposto.text())).value_or(std::int16_t{0}));
    substitute.set(SubstituteRecord::TipoTariffa, Combo2.text());
    substitute.set(SubstituteRecord::Cognome, txtSostituto.text());
    substitute.set(SubstituteRecord::Nome, txtNomeS.text());
    substitute.set(SubstituteRecord::Indirizzo, txtIndirizzo2.text());
    substitute.set(SubstituteRecord::Qualifica, txtCompo.text());
    substitute.set(SubstituteRecord::Partecipazione, txtSiNo.text());
    substitute.set(SubstituteRecord::CodiceFiscale, txtFisc2.text());
    substitute.set(SubstituteRecord::onorario, *amountIn(txtImporto2));
    return storeSubstitute(election, kind_, substitute);
}

bool MemberRevisionForm::writeMember(const core::ElectionFolder& election) {
    std::string failure;
    const auto outcome = rewriteMemberAt(
        election, kind_, label9_,
        [this](StationMemberRecord& member) {
            member.set(StationMemberRecord::Elezione, Combo1.text());
            member.set(StationMemberRecord::Data, txtDataEle.text());
            core::setWholeNumber16(member, StationMemberRecord::SonoSeggio, txtSeggio.text());
            member.set(StationMemberRecord::Cognome, txtComponente.text());
            member.set(StationMemberRecord::Nome, txtNome.text());
            member.set(StationMemberRecord::Indirizzo, txtIndirizzo.text());
            member.set(StationMemberRecord::Qualifica, txtCompo.text());
            member.set(StationMemberRecord::Partecipazione, txtSiNo.text());
            member.set(StationMemberRecord::CodiceFiscale, txtFisc.text());
            if (const auto fee = amountIn(txtImporto)) member.set(StationMemberRecord::onorario, *fee);
        },
        failure);
    if (outcome == RewriteOutcome::Failed) showFailure(cannotSaveText(failure));
    return outcome == RewriteOutcome::Rewritten;
}

void MemberRevisionForm::fiscalBoxGotFocus(const char* selector) {
    Label19.setCaption(selector);
    mnuCodFisc.setEnabled(true);
}

void MemberRevisionForm::fiscalBoxLostFocus(ui::TextBox& box) {
    mnuCodFisc.setEnabled(false);
    // The calculator on screen writes the code itself.
    if (ui::Form* calculator = app().findLoaded("frmCodFisc"); calculator && calculator->visible()) return;
    if (box.text().size() == kFiscalCodeLength) {
        box.setText(core::upperCase(box.text()));
        return;
    }
    msgBox("Codice Fiscale inesatto. Sono stati inseriti meno di 16 caratteri", ui::MsgButtons::Ok, ui::MsgIcon::None,
           "Errore!");
    box.setFocus();
}

void MemberRevisionForm::fillCalculator(const std::string& surname, const std::string& name) {
    app().form<frmCodFisc>().openFor(className(), core::trimBlanks(surname), core::trimBlanks(name));
}

MemberRevisionForm::CodeTakenBy MemberRevisionForm::takeFiscalCode(const std::string& code) {
    if (!Frame1.visible()) return CodeTakenBy::NoBox;
    // "1" for the member's box, "0" for the substitute's; anything else selects neither.
    const auto selector = core::readLocaleNumber(Label19.caption());
    if (!selector || (*selector != 0 && *selector != 1)) return CodeTakenBy::NoBox;
    (*selector == 1 ? txtFisc : txtFisc2).setText(code);
    return CodeTakenBy::MemberPanel;
}

void MemberRevisionForm::calculatorNames() {
    if (Label19.caption() == "1")
        fillCalculator(txtComponente.text(), txtNome.text());
    else if (Label19.caption() == "0")
        fillCalculator(txtSostituto.text(), txtNomeS.text());
    else
        fillCalculator("", "");
}

}  // namespace stations
