// The revision forms' save: the member's record with his substitute's removal or store, in one save.
#include "stations/forms/member_revision_form.h"

#include "core/form_reads.h"
#include "core/number_readers.h"
#include "core/number_writers.h"
#include "core/numbered_file.h"
#include "core/records/station_member_record.h"
#include "core/records/substitute_record.h"
#include "core/save_journal.h"
#include "forms_common/amount_box_check.h"
#include "forms_common/election_pickers.h"
#include "forms_common/show_message.h"
#include "stations/fiscal_code_input.h"
#include "stations/member_file.h"
#include "stations/member_screen.h"
#include "stations/station_search.h"
#include "stations/substitute_fee_split.h"
#include "stations/substitute_file.h"

namespace stations {
namespace {

using core::StationMemberRecord;
using core::SubstituteRecord;


}  // namespace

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

void MemberRevisionForm::reloadAfterRefusal() {
    const bool editing = !cmdRicerca.enabled();  // edit mode locks the search
    const auto election = core::ElectionFolder::from(Combo1.text(), txtDataEle.text());
    if (!election || !election->exists()) return standWithoutElection(Combo1.text());
    // The focus waits on the grid, so that closing the panel and leaving edit mode pass it through
    // no box whose arrival acts (the tariff list offers the election type as the focus comes).
    MSFlexGrid1.setFocus();
    // A box left may send the focus on (the added member's fee box to the save button).
    if (activeControl() != &MSFlexGrid1) MSFlexGrid1.setFocus();
    cmdAnnulla1_Click();
    // "Annulla" leaves these as they were typed; a fresh open shows them empty, and no fiscal-code
    // box entered.
    for (ui::TextBox* box : {&txtNome, &txtNomeS, &txtPercent}) box->setText("");
    emptyOwnPanels();
    Label19.setCaption("");
    if (!editing) return cmdRicerca_Click();
    leaveEditing();
    // Edit mode entered again as the person enters it: the focus on the button, then its Click.
    cmdAttiva.setFocus();
    cmdAttiva.click();
}

void MemberRevisionForm::standWithoutElection(const std::string& type) {
    MSFlexGrid1.setFocus();
    cmdAnnulla1_Click();
    for (ui::TextBox* box : {&txtNome, &txtNomeS, &txtPercent}) box->setText("");
    emptyOwnPanels();
    Label19.setCaption("");
    if (!cmdRicerca.enabled()) {
        searchOnLeaving_ = false;
        leaveEditing();
        searchOnLeaving_ = true;
    }
    cmdAnnulla.click();
    Combo2.addItem("");  // the one empty item the form opens with
    txtSeggiSu.setText("");
    shapeGrid();
    txtDataEle.setText("");
    forms_common::refreshElectionPickers(Combo1, Combo3);
    forms_common::pickAgain(Combo1, type);
    Combo3.setText("");
}

void MemberRevisionForm::cmdSalva_Click() {
    // A member is written back by its place in the file, which a change in another window may
    // have given to someone else: nothing is written, and the station is searched again.
    if (const auto change = core::describeChangeSinceRead()) {
        msgBox(core::notDoneBecause("La modifica non \u00e8 stata memorizzata", *change), ui::MsgButtons::Ok, ui::MsgIcon::Exclamation,
               "Componenti seggi");
        reloadAfterRefusal();
        return;
    }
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
    if (!removing && forms_common::refuseMalformedAmount(*this, txtImporto, "compenso del componente")) return;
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
    if (forms_common::refuseMalformedAmount(*this, txtImporto2, "compenso del sostituto")) return false;
    const auto substitute = amountIn(txtImporto2);
    if (!substitute) return refuse(txtImporto2, "Inserire l'importo del sostituto", "Sostituto");
    if (*substitute < core::Currency{}) {
        forms_common::showMessage(*this, negativeSubstituteMessage());
        txtImporto2.setFocus();
        return false;
    }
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

}  // namespace stations
