// The authorisation form's election: its activation (a new election, or one resumed with the
// number of employees kept, raised, lowered or closing), the decree and determination dates, the
// calendar of the periods and its later revision, and the count change stored with the pools.
#include "core/date.h"
#include "core/numbered_file.h"
#include "core/date_field_rules.h"
#include "core/election_folder.h"
#include "core/form_reads.h"
#include "core/number_readers.h"
#include "core/number_writers.h"
#include "core/save_journal.h"
#include "forms_common/date_box_filter.h"
#include "overtime/decree_dates.h"
#include "overtime/election_activation.h"
#include "overtime/election_records.h"
#include "overtime/forms/frm_comp_straord.h"
#include "overtime/period_files.h"

#include <initializer_list>

namespace overtime {
namespace {

using Record = core::EmployeeOvertimeRecord;

Message countNotStored(const std::string& failure) {
    return {core::notDoneBecause("Il numero dei dipendenti non è stato aggiornato", failure), "Errore"};
}

}  // namespace

void frmCompStraord::cmdAttiva_Click() {
    ui::FreshLoad load(*this);
    Label81.setCaption("0");
    Label82.setCaption("0");
    Label83.setCaption("0");
    if (Combo1.text().empty() || txtDataEle.text().empty() || txtNumDip.text().empty() ||
        !electionOf(type(), txtDataEle.text())) {
        tell(insufficientDataMessage());
        Combo1.setFocus();
        return;
    }
    const DeclaredCount declared = readDeclaredCount(txtNumDip.text());
    if (!declared.value) {
        tell(*declared.refusal);
        txtNumDip.setFocus();
        return;
    }
    txtNumDip_LostFocus();
    core::ElectionFolder::createElectionRoot();

    const auto election = electionOf(type(), txtDataEle.text());
    core::RecordFile* employees = On3();
    const StoredElection stored = readStoredElection(employees, election && election->exists(), files_.lastFailure());
    if (stored.state == StoredElection::State::Unreadable) {
        tell(*stored.failure);
        return;
    }
    if (stored.state == StoredElection::State::New) {
        newElectionSetup();
        return;
    }
    record_ = stored.last;
    if (tell(resumeQuestion(stored.count, record_)) != ui::MsgAnswer::Yes) return;

    txtSonoDip.setText(std::to_string(record_.get(Record::NDip)));
    txtGlobo.setText(std::to_string(record_.get(Record::globo)));
    txtMoUtil.setText(std::to_string(record_.get(Record::MoUtil)));
    const CountDecision decision = decideDeclaredCount(stored.count, *declared.value, record_.get(Record::Dipendenti));
    using Kind = CountDecision::Kind;
    if (decision.kind == Kind::RefuseFewerThanStored || decision.kind == Kind::RefuseEqual) {
        tell(*decision.message);
        return;
    }
    if (decision.message && tell(*decision.message) != ui::MsgAnswer::Yes) return;

    // The reload: the stored periods recomputed with the number now declared.
    const Record last = record_;
    mnuModifica.setEnabled(true);
    txtGlobo.setText("");
    for (int p = 0; p < 3; ++p) {
        periods_[p].start->setEnabled(true);
        periods_[p].end->setEnabled(true);
        periods_[p].start->setText(last.get(Record::periods[p].start));
        periods_[p].end->setText(last.get(Record::periods[p].end));
    }
    switch (decision.kind) {
    case Kind::Closing:
        if (!storeCountChange(true)) return;
        for (int p = 0; p < 3; ++p) {
            periods_[p].start->setEnabled(false);
            periods_[p].end->setEnabled(false);
        }
        tell(closingReport(record_.get(Record::Dipendenti), stored.count));
        load.loaded();
        return;
    case Kind::Raising:
        if (!storeCountChange(true)) return;
        break;
    case Kind::Lowering:
        if (!storeCountChange(false)) return;
        break;
    default:
        break;
    }
    finishResumedElection();
    load.loaded();
}

void frmCompStraord::newElectionSetup() {
    cmdAttiva.setCaption("ATTIVATO");
    cmdAttiva.setEnabled(false);
    Combo1.setEnabled(false);
    txtDataEle.setEnabled(false);
    txtNumDip.setEnabled(false);
    Frame9.setVisible(true);
    const std::string electionType = type();
    Label89.setCaption(electionType == "Provinciali" || electionType == "Provinciali_Comunali"
                           ? "Data affisione manifesti"
                           : "Data decreto di pubblicazione");
    txtDataDecreto.setFocus();
}

void frmCompStraord::finishResumedElection() {
    for (int p = 0; p < 3; ++p) {
        periods_[p].start->setEnabled(false);
        periods_[p].end->setEnabled(false);
    }
    txtQuartusDal.setEnabled(false);
    txtQuartusAl.setEnabled(false);
    cmdAttiva.setCaption("ATTIVATO");
    cmdAttiva.setEnabled(false);
    Combo1.setEnabled(false);
    txtDataEle.setEnabled(false);
    txtNumDip.setEnabled(false);
    // The hour boxes are locked before the name step opens: the name box taking the focus opens
    // those of the first included period, and locking them afterwards would leave the person with
    // no way to the hours once the name is given.
    for (int p = 0; p < 3; ++p)
        for (ui::TextBox* box : periods_[p].hours) box->setEnabled(false);
    openNameStep();
    txtSonoDip.setText(core::formatPlainNumber(core::leadingNumber(txtSonoDip.text()) + 1));
    std::optional<AuthorisationDates> dates;
    if (core::RecordFile* file = files_.On8(type(), txtDataEle.text())) dates = readAuthorisationDates(*file);
    for (ui::Label* label : {&Label91, &Label92, &Label93, &Label94}) label->setVisible(true);
    Label93.setCaption(dates ? dates->decree : "");
    Label94.setCaption(dates ? dates->determination : "");
}

bool frmCompStraord::adding() {
    core::RecordFile* employees = On3();
    if (!employees) {
        tell(countNotStored(files_.lastFailure()));
        return false;
    }
    if (const std::error_code error = overtime::adding(
            *employees, {txtNumDip.text(), txtMonteOre.text(), txtMoUtil.text(), txtMoGlob.text(), txtGlobo.text()},
            record_)) {
        tell(countNotStored(describeFailure(employees->path(), error)));
        return false;
    }
    return true;
}

bool frmCompStraord::SalvaMeirin() {
    core::RecordFile* control = files_.On4(type(), txtDataEle.text());
    const ControlFigures figures{{Label52.caption(), Label53.caption(), Label54.caption(), Label108.caption(),
                                  Label123.caption()},
                                 {Label56.caption(), Label65.caption(), Label66.caption(), Label106.caption(),
                                  Label125.caption()}};
    if (control && overtime::SalvaMeirin(*control, figures)) return true;
    tell({"Impossibile salvare il file \"Meirin.tvd\" dell'elezione.", "Errore"});
    return false;
}

// A change of the employee count: the figures of every employee record and, when asked, the
// control record are one save, stored together or not at all.
bool frmCompStraord::storeCountChange(bool withControl) {
    const Record before = record_;
    core::SaveTransaction save;
    bool stored = adding() && (!withControl || SalvaMeirin());
    if (stored) {
        if (const std::error_code error = save.commit()) {
            tell(countNotStored(describeFailure(save.failedFile(), error)));
            stored = false;
        }
    }
    if (!stored) record_ = before;
    return stored;
}

void frmCompStraord::mnuNumero_Click() {
    txtNumDip.setEnabled(true);
    txtNumDip.setFocus();
    cmdAttiva.setEnabled(true);
    cmdAttiva.setCaption("Attiva");
    Label67.setCaption("N");
    txtNameDip.setEnabled(false);
    for (ui::TextBox* box : {&txtGlobo, &txtMoGlob, &txtMonteOre, &txtPrimoAl, &txtSecAl, &txtTerAl}) box->setText("");
}

void frmCompStraord::cmdConferma_Click() {
    const DecreeDecision decision =
        decideDecreeDates(type(), txtDataEle.text(), txtDataDecreto.text(), txtDataDetermina.text());
    if (decision.message) tell(*decision.message);
    if (decision.kind == DecreeDecision::Kind::Refused) return;
    Frame9.setVisible(false);
    Frame20.setVisible(true);
    cmdDisattiva.setVisible(true);
    for (ui::Label* label : {&Label91, &Label92, &Label93, &Label94}) label->setVisible(true);
    Label93.setCaption(txtDataDecreto.text());
    Label94.setCaption(txtDataDetermina.text());
    if (decision.kind == DecreeDecision::Kind::Accepted) Check6.setValue(1);
    txtUnodal.setFocus();
}

bool frmCompStraord::changedSinceActivation(const std::string& notDone) {
    const auto change = core::describeChangeSinceRead();
    if (!change) return false;
    tell({core::notDoneBecause(notDone, *change), "Errore"});
    reloadAfterRefusal();
    return true;
}

// The form's one reload: the form as it opened, with the same election, activated again.
void frmCompStraord::reloadAfterRefusal() {
    clearToFirstStep();
    cmdAttiva_Click();
}

void frmCompStraord::cmdAnnulla_Click() {
    Frame9.setVisible(false);
    Label93.setCaption("");
    Label94.setCaption("");
    for (ui::Label* label : {&Label91, &Label92, &Label93, &Label94}) label->setVisible(false);
    Combo1.setEnabled(true);
    txtDataEle.setEnabled(true);
    txtNumDip.setEnabled(true);
    cmdAttiva.setEnabled(true);
    cmdAttiva.setCaption("Attiva");
}

void frmCompStraord::cmdDisattiva_Click() {
    if (Label58.caption() == "D") {
        // A cancelled revision puts back the dates, the pools and the global pool it found.
        if (beforeRevision_) {
            txtGlobo.setText("");
            for (int p = 0; p < 3; ++p) periods_[p].end->setText(beforeRevision_->ends[p]);
            txtGlobo.setText(beforeRevision_->globo);
            for (int p = 0; p < 3; ++p) periods_[p].used->setCaption(beforeRevision_->used[p]);
            beforeRevision_.reset();
        }
        Label58.setCaption("");
        Frame20.setVisible(false);
        cmdDisattiva.setVisible(false);
        txtNameDip.setEnabled(true);
        txtNameDip.setFocus();
        return;
    }
    Frame20.setVisible(false);
    cmdDisattiva.setVisible(false);
    Frame9.setVisible(true);
    Label93.setCaption("");
    Label94.setCaption("");
    for (ui::Label* label : {&Label91, &Label92, &Label93, &Label94}) label->setVisible(false);
}

void frmCompStraord::checkExclude_Click(int period) {
    const CalendarPeriod& c = calendar_[period - 1];
    const bool excluded = c.exclude->value() == 1;
    for (ui::TextBox* box : {c.start, c.end}) {
        box->setText(excluded ? std::string(core::kExcludedMark) : std::string());
        box->setEnabled(!excluded);
    }
}

void frmCompStraord::calendarBox_GotFocus(ui::TextBox& box, int period, int side) {
    box.setBackColor(kFocus);
    Label78.setCaption(std::to_string(period));
    Label79.setCaption(std::to_string(side));
}

void frmCompStraord::calendarBox_Change(ui::TextBox& box, int period) {
    const auto change = core::DateFieldRules::periodBoxChange(box.text(), period);
    if (change.valueWarning) tell(*change.valueWarning);
    if (change.cancelHint) {
        tell(*change.cancelHint);
        calendar_[period - 1].start->setFocus();
        return;
    }
    if (change.runFilter && calendar_[period - 1].exclude->value() != 1) signum();
}

// The character filter on the calendar box that last had the focus.
void frmCompStraord::signum() {
    const int period = static_cast<int>(core::leadingNumber(Label78.caption()));
    if (period < 1 || period > 3) return;
    forms_common::filterDateCharacters(Label79.caption() == "2" ? *calendar_[period - 1].end : *calendar_[period - 1].start);
}

void frmCompStraord::calendarBox_LostFocus(ui::TextBox& box, int period, int side) {
    const CalendarPeriod& c = calendar_[period - 1];
    const auto leave = side == 1 ? core::DateFieldRules::periodStartBoxLeave(box.text())
                                 : core::DateFieldRules::periodEndBoxLeave(c.start->text(), box.text());
    // Only a formatted date is set again: an incomplete one stays as typed, caret included, for
    // the person to complete.
    if (leave.formatted) box.setText(leave.text);
    if (leave.incomplete) {
        tell(*leave.incomplete);
        box.setFocus();
    } else if (leave.formatted && &box == &txtUnodal) {
        if (const auto refusal =
                core::DateFieldRules::authorisationStartCheck(box.text(), Label93.caption(), Label94.caption())) {
            tell(*refusal);
            box.setFocus();
        }
    }
    box.setBackColor(kRest);
}

void frmCompStraord::txtDataEle_Change() { forms_common::filterDateCharacters(txtDataEle); }

void frmCompStraord::Command1_Click() {
    std::array<std::string, 6> boxes;
    for (int p = 0; p < 3; ++p) {
        boxes[2 * p] = calendar_[p].start->text();
        boxes[2 * p + 1] = calendar_[p].end->text();
    }
    if (const auto refusal = checkCalendar(boxes)) {
        tell(refusal->message);
        calendar_[refusal->firstIncompletePeriod - 1].start->setFocus();
        return;
    }
    for (int p = 0; p < 3; ++p) {
        periods_[p].start->setText(calendar_[p].start->text());
        periods_[p].end->setText(calendar_[p].end->text());
    }
    Frame20.setVisible(false);
    cmdDisattiva.setVisible(false);
    openNameStep();
    if (Label58.caption() == "D") {
        Addata();
        Label58.setCaption("");
        beforeRevision_.reset();
    } else {
        txtSonoDip.setText("1");
    }
    mnuModifica.setEnabled(true);
    Label81.setCaption("0");
    Label82.setCaption("0");
    Label83.setCaption("0");
}

void frmCompStraord::mnuDate_Click() {
    // Chosen again while a revision is open, the menu finds the end boxes it emptied: what a
    // cancel puts back stays what the first choice found.
    const bool revising = Label58.caption() == "D" && beforeRevision_;
    Frame20.setVisible(true);
    cmdDisattiva.setVisible(true);
    txtUnodal.setFocus();
    for (int p = 0; p < 3; ++p) {
        calendar_[p].start->setText(periods_[p].start->text());
        calendar_[p].end->setText(periods_[p].end->text());
    }
    if (!revising)
        beforeRevision_ = DatesSnapshot{{txtPrimoAl.text(), txtSecAl.text(), txtTerAl.text()},
                                        txtGlobo.text(),
                                        {Label26.caption(), Label27.caption(), Label28.caption()}};
    txtPrimoAl.setText("");
    txtSecAl.setText("");
    txtTerAl.setText("");
    txtGlobo.setText("");
    Label58.setCaption("D");
}

void frmCompStraord::Addata() {
    core::RecordFile* employees = On3();
    // The boxes show the dates as they are stored, periods 2 and 3 first as the form always did.
    showPeriodDatesAsStored({1, 2, 0});
    std::array<std::string, 6> dates;
    for (int p = 0; p < 3; ++p) {
        dates[2 * p] = periods_[p].start->text();
        dates[2 * p + 1] = periods_[p].end->text();
    }
    // With no employee saved yet the election has no folder, and nothing to rewrite.
    const auto election = electionOf(type(), txtDataEle.text());
    const bool nothingStored = !employees && !(election && election->exists());
    if (nothingStored) return;
    std::string failure = employees ? "" : files_.lastFailure();
    if (employees)
        if (const std::error_code error = rewritePeriodDates(*employees, dates, record_))
            failure = describeFailure(employees->path(), error);
    if (!failure.empty())
        tell({core::notDoneBecause("Le nuove date dei periodi non sono state scritte nei record dei dipendenti", failure), "Errore"});
}

// The period boxes rewritten as "dd-mm-yy", the form the records keep. An end date typed with "/"
// (left as typed while its start box was empty) is the same date once rewritten: the period's
// figures stand. Recomputed alone, period 2 or 3 would add its pool to txtGlobo a second time,
// and the save would store that global pool.
void frmCompStraord::showPeriodDatesAsStored(std::initializer_list<int> order) {
    rewritingDates_ = true;
    for (int p : order) {
        periods_[p].start->setText(core::formatDateText(periods_[p].start->text()));
        periods_[p].end->setText(core::formatDateText(periods_[p].end->text()));
    }
    rewritingDates_ = false;
}

}  // namespace overtime
