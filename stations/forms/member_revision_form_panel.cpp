// The revision forms' member panel: the member or substitute picked in the grid, shown with his
// substitute, and the panel emptied again.
#include "stations/forms/member_revision_form.h"

#include "core/number_readers.h"
#include "core/number_writers.h"
#include "core/numbered_file.h"
#include "core/records/station_member_record.h"
#include "core/records/substitute_record.h"
#include "forms_common/stored_text_box.h"
#include "stations/member_file.h"
#include "stations/member_screen.h"
#include "stations/substitute_fee_split.h"
#include "stations/substitute_file.h"

#include <algorithm>
#include <initializer_list>

namespace stations {
namespace {

using core::StationMemberRecord;
using core::SubstituteRecord;


}  // namespace

// The grid lists the station's members first and substitutes below them. A member row goes through
// loadMember, a substitute row through CompSos; both end with label9_ naming the member to be
// written back.
void MemberRevisionForm::MSFlexGrid1_Click() {
    const int row = MSFlexGrid1.row();
    if (row < 1) return;
    // With searchedCount_ at 5, row 5 is still a member and row 6 is the first substitute; row 0
    // and below were turned away above.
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
    // A member is picked only by a click in column 1, while a substitute row answers to any
    // column.
    if (MSFlexGrid1.col() != 1) return;
    const std::size_t index = static_cast<std::size_t>(row) - 1;
    // Kept before label9_ is overwritten, so that loadMember can tell a second click on the same
    // member from a new pick. 0 stands for no member picked, hence the extra test in the call
    // below.
    const std::int64_t before = label9_;
    // Grid rows count from 1 and List1_ from 0, so row 3 reads List1_[2]. A row beyond the list
    // gives record 0, which storedMember answers with no member.
    label9_ = index < List1_.size() ? List1_[index] : 0;
    cmdAnnulla1.setEnabled(true);
    const bool deleting = deletePicking();
    showDeletePanel(deleting);
    // While a member is being picked for deletion the delete panel takes the place of the edit
    // panel.
    if (!deleting) Frame1.setVisible(true);
    cmdDisattiva.setEnabled(false);
    cmdSalva.setEnabled(true);
    loadMember(label9_, deleting, before != 0 && before == label9_);
    memberPicked();
}

// Reads the member first, then looks for his substitute, and rebuilds base_ from both fees.
// samePicked matters only when no stored substitute is found.
void MemberRevisionForm::loadMember(std::int64_t record, bool deleting, bool samePicked) {
    const auto folder = core::ElectionFolder::from(Combo1.text(), txtDataEle.text());
    if (!folder) return;
    bool failed = false;
    // A record the file no longer holds leaves the boxes as they are.
    const auto member = storedMember(*folder, record, failed);
    // An unreadable file stops here, already reported by storedMember; a missing record does not,
    // and goes on with neither member nor fee.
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
    // Stays at zero when the member has no stored substitute, so the base is then his own fee.
    core::Currency substituteFee;
    // The link is the member's record number, which each substitute carries in RecCompo.
    if (const auto found = substituteOfMember(*substitutes, record)) {
        const SubstituteRecord& substitute = (*substitutes)[*found];
        Check1.setValue(1);
        Check2.setVisible(true);
        showSubstitute(substitute);
        substituteFee = substitute.get(SubstituteRecord::onorario);
    } else if (!samePicked) {
        // The grid stays open while a member is on screen: the substitute of the member picked
        // before him must not be stored with him, nor removed in his name. The same member picked
        // again keeps the substitute typed for him.
        showNoSubstitute();
    }
    // The stored fee is only the member's share, so the substitute's is put back on top: 80 for
    // the member and 40 for the substitute give a base of 120. The fee boxes later split this base
    // again, and taking the 80 alone would subtract the substitute twice.
    if (fee) base_ = baseOf(*fee, substituteFee);
}

// The boxes come from the caller so that another panel can be filled by the same code; the station
// number has no place among them and always goes to txtSeggiSu.
void MemberRevisionForm::showMemberIn(const MemberBoxes& boxes, const StationMemberRecord& member) {
    forms_common::showStoredText(boxes.surname, member, StationMemberRecord::Cognome);
    forms_common::showStoredText(boxes.name, member, StationMemberRecord::Nome);
    txtSeggiSu.setText(std::to_string(member.get(StationMemberRecord::Seggio)));
    forms_common::showStoredText(boxes.address, member, StationMemberRecord::Indirizzo);
    forms_common::showStoredText(boxes.role, member, StationMemberRecord::Qualifica);
    forms_common::showStoredText(boxes.participation, member, StationMemberRecord::Partecipazione);
    forms_common::showStoredText(boxes.fiscalCode, member, StationMemberRecord::CodiceFiscale);
    boxes.fee.setText(core::AmountFormat::show(member.get(StationMemberRecord::onorario)));
    boxes.number.setText(std::to_string(member.get(StationMemberRecord::CompoNum)));
}

void MemberRevisionForm::showMember(const StationMemberRecord& member) {
    showMemberIn({txtComponente, txtNome, txtIndirizzo, txtCompo, txtSiNo, txtFisc, txtImporto, Text1}, member);
}

void MemberRevisionForm::showSubstitute(const SubstituteRecord& substitute) {
    forms_common::showStoredText(txtSostituto, substitute, SubstituteRecord::Cognome);
    forms_common::showStoredText(txtNomeS, substitute, SubstituteRecord::Nome);
    forms_common::showStoredText(txtIndirizzo2, substitute, SubstituteRecord::Indirizzo);
    forms_common::showStoredText(txtFisc2, substitute, SubstituteRecord::CodiceFiscale);
    txtImporto2.setText(core::AmountFormat::show(substitute.get(SubstituteRecord::onorario)));
    // This is the record number of the member replaced, not the substitute's own place in his
    // file. EliminaSos removes substitutes by it.
    label16_ = substitute.get(SubstituteRecord::RecCompo);
}

// Clears label16_ along with the boxes, so that a later removal cannot still carry the number of
// the member shown before.
void MemberRevisionForm::showNoSubstitute() {
    Check2.setValue(0);
    Check2.setVisible(false);
    Check1.setValue(0);
    for (ui::TextBox* box : {&txtSostituto, &txtNomeS, &txtIndirizzo2, &txtFisc2, &txtImporto2, &txtPercent})
        box->setText("");
    label16_ = 0;
}

// Each entry of substituteRows_ pairs a grid row with a substitute's number in the file, counted
// from 1: an entry of 6 and 2 makes row 6 show the element at index 1.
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
    // The file is read afresh at each click and may now hold fewer substitutes than when the grid
    // was filled, so the number is checked before it is used as an index.
    if (picked->second < 1 || static_cast<std::size_t>(picked->second) > substitutes->size()) return;
    const SubstituteRecord& substitute = (*substitutes)[static_cast<std::size_t>(picked->second) - 1];
    const std::int64_t record = substitute.get(SubstituteRecord::RecCompo);
    bool failed = false;
    // A substitute whose member is no longer in the file loads nothing more.
    const auto member = storedMember(*folder, record, failed);
    if (!member) return;
    showMember(*member);
    // The pick was a substitute, but the save works on his member: writeMember rewrites the record
    // with this number, and SalvaSos stores it as the link.
    label9_ = record;
    Check1.setValue(1);
    Check2.setVisible(true);
    showSubstitute(substitute);
    base_ = baseOf(member->get(StationMemberRecord::onorario), substitute.get(SubstituteRecord::onorario));
}

// Runs for the button and also after a successful save or a refused one. It leaves txtNome,
// txtNomeS and txtPercent as they are; reloadAfterRefusal and standWithoutElection empty those
// themselves.
void MemberRevisionForm::cmdAnnulla1_Click() {
    for (ui::TextBox* box : {&Text1, &txtCompo, &txtSiNo, &txtComponente, &txtIndirizzo, &txtFisc, &txtImporto,
                             &txtSostituto, &txtIndirizzo2, &txtFisc2, &txtImporto2})
        box->setText("");
    Check1.setValue(0);
    Check2.setValue(0);
    Check2.setVisible(false);
    label9_ = 0;
    label16_ = 0;
    // Without a base of its own, base() falls back on the amount in txtImporto, so a base left
    // from the last member would be split for the next one.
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
    // The element type is spelled out because labels and text boxes are different pointer types,
    // from which a plain braced list could not deduce a common one.
    for (ui::Control* c : std::initializer_list<ui::Control*>{&lblSostituto, &lblNomeS, &lblIndirizzo2, &lblFisc2,
                                                             &lblImporto2, &lblPercent, &txtSostituto, &txtNomeS,
                                                             &txtIndirizzo2, &txtFisc2, &txtImporto2, &txtPercent})
        c->setVisible(visible);
}

}  // namespace stations
