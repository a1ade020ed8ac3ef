/*
 * Gives the periods of a searched election new dates, works out the limits and pools that follow,
 * and stores them when no period exceeds its hours. The search sets searched_ and shows the
 * current dates, which change handlers copy into the boxes for the new ones. cmdModifica_Click()
 * runs Modate() period by period, and its verdict opens either the save or the printout; both take
 * their figures from the boxes it filled. The decree and determination dates go their own way,
 * with separate ticks, button and file.
 */
#include "overtime/forms/frm_mod_date.h"

#include "core/part_record_fields.h"
#include "core/blanks.h"
#include "core/date_field_rules.h"
#include "core/hour_pool_rules.h"
#include "core/number_readers.h"
#include "core/number_writers.h"
#include "core/numbered_file.h"
#include "core/record_file.h"
#include "core/records/authorisation_dates_record.h"
#include "core/records/employee_overtime_record.h"
#include "core/records/extra_period_record.h"
#include "forms_common/show_message.h"
#include "overtime/authorisation_files.h"
#include "overtime/date_change.h"
#include "overtime/date_change_resume.h"
#include "overtime/election_records.h"
#include "overtime/extra_periods.h"
#include "overtime/period_files.h"
#include "platform/print/printer.h"
#include "forms_common/date_box_leave.h"

#include <algorithm>
#include <string>

namespace overtime {
namespace {

using core::EmployeeOvertimeRecord;
using core::ExtraPeriodRecord;

// The colour of the decree and determination boxes; the first period's new start date takes it too
// once it has passed the check against them.
constexpr ui::Color kAuthorisedGreen = ui::rgb(203, 226, 201);

constexpr std::array<const char*, 5> kListHeadings{"1\u00b0 Periodo", "2\u00b0 Periodo", "3\u00b0 Periodo",
                                                   "4\u00b0 Periodo", "5\u00b0 Periodo"};
// There are closing lines for the first three periods only, so Modate() must not index this array
// for periods 4 and 5.
constexpr std::array<const char*, 3> kListClosings{"- - - - - - - - - -", "- - - - - - - - - - ",
                                                   "- - - - - - - - - - "};

}  // namespace

frmModDate::frmModDate(ui::Application& app) : PoolsMaintenanceForm(app, "frmModDate", dateChangeExtraPeriods) {
    ui::applyDesign(*this, design());
    for (ui::TextBox* box : {&txtDataDecreto, &txtDataDetermina}) box->setBackColor(kAuthorisedGreen);
    wireSearch({&txtIndi, &txtMens, &txtUti, &txtRes});

    cmdModifica.onClick = [this] { cmdModifica_Click(); };
    cmdSalva.onClick = [this] { cmdSalva_Click(); };
    cmdSalva2.onClick = [this] { cmdSalva2_Click(); };
    cmdStampa.onClick = [this] { cmdStampa_Click(); };
    mnuEsci.onClick = [this] { unload(); };
    for (int k = 1; k <= 5; ++k) {
        const std::size_t i = static_cast<std::size_t>(k - 1);
        // The handlers capture k or i by value, so each control keeps its own period after the
        // loop has ended.
        Check[i].onClick = [this, k] { periodCheck_Click(k); };
        // A period whose dates are not retyped is saved with the dates it has.
        txtDal[i].onChange = [this, i] { txtDalM[i].setText(txtDal[i].text()); };
        txtAl[i].onChange = [this, i] { txtAlM[i].setText(txtAl[i].text()); };
        txtAlM[i].onLostFocus = [this, i] { forms_common::leaveDateBox(*this, txtAlM[i]); };
        // The first period's start box is left out because it has a handler of its own, which also
        // checks the date against the decree and the determination.
        if (k > 1) txtDalM[i].onLostFocus = [this, i] { forms_common::leaveDateBox(*this, txtDalM[i]); };
    }
    txtDalM[0].onLostFocus = [this] { txtPrimoDalM_LostFocus(); };
    Check6.onClick = [this] { authorisationCheck_Click(Check6, txtDataDecreto); };
    Check7.onClick = [this] { authorisationCheck_Click(Check7, txtDataDetermina); };
    // The decree and determination dates are stored as typed, nothing rewrites them; a text
    // that is no date is refused as it is left, so that the save never stores it.
    for (ui::TextBox* box : {&txtDataDecreto, &txtDataDetermina})
        box->onLostFocus = [this, box] { forms_common::refuseNoDate(*this, *box); };
}

// Nothing can be edited before a search: cmdRicerca_Click() enables the ticks, and a tick in turn
// enables the boxes of its dates.
void frmModDate::Form_Load() {
    showExtraPeriods(false, false);
    for (auto* family : {&txtDal, &txtAl, &txtIndi, &txtMens, &txtUti, &txtRes, &txtDalM, &txtAlM, &txtLimite,
                         &txtIndiD, &txtMensD, &txtUtiD, &txtResD})
        for (ui::TextBox& box : *family) box.setEnabled(false);
    for (ui::CheckBox& box : Check) box.setEnabled(false);
    for (ui::Control* c : std::initializer_list<ui::Control*>{&txtNumDip, &txtNumDipD, &cmdRiavvia, &cmdSalva,
                                                              &cmdStampa, &cmdModifica, &txtDataDecreto,
                                                              &txtDataDetermina, &Check6, &Check7, &cmdSalva2})
        c->setEnabled(false);
}

// The two flags are kept as well as applied, because cmdSalva_Click() tells the save which of the
// extra periods were on the form.
void frmModDate::showExtraPeriods(bool fourth, bool fifth) {
    fourthShown_ = fourth;
    fifthShown_ = fifth;
    for (auto [index, shown] : {std::pair{3, fourth}, std::pair{4, fifth}}) {
        for (auto* labels : {&lblPeriodo, &lblPeriodoM, &lblPeriodoD}) (*labels)[index].setVisible(shown);
        Check[index].setVisible(shown);
        for (auto* family : {&txtDal, &txtAl, &txtIndi, &txtMens, &txtUti, &txtRes, &txtDalM, &txtAlM, &txtLimite,
                             &txtIndiD, &txtMensD, &txtUtiD, &txtResD})
            (*family)[index].setVisible(shown);
    }
}

// Looks at the current dates, not at the new ones typed. Both must be empty for the fifth period
// to count as new, in the staffing used by Modate() and in the save.
bool frmModDate::fifthDatesEmpty() const { return txtDal[4].text().empty() && txtAl[4].text().empty(); }

// Fills the form from three sources: the stored pools, the employee file and the file of the
// authorisation dates. A failure on the employee file refuses the search, while one on the dates
// file only leaves the decree and determination ticks disabled, so the period dates can still be
// worked on.
void frmModDate::cmdRicerca_Click() {
    ui::FreshLoad load(*this);
    const std::optional<SearchedElection> found = searchElection();
    if (!found) return;
    const core::ElectionFolder& election = found->election;
    core::RecordFile employees =
        core::RecordFile::open(election.path(), employeeFileName(election.date()), EmployeeOvertimeRecord::kSize);
    if (!employees.isOpen()) return refuseSearch(core::cannotReadMessage(core::describeFailure(employees), "Errore"));
    // This has to come before the calls of Utili(), which reads searched_ without testing it.
    searched_ = election;
    showStoredPools(found->pools);

    // The count of the last whole record: a record held only in part is none.
    EmployeeOvertimeRecord record;
    const std::int64_t count = employees.recordCount();
    // The test of count keeps an empty file from being read at record 0; the number of employees
    // shown is then 0.
    if (count > 0 && employees.read(count, record) == core::ReadResult::Failed)
        return refuseSearch(core::cannotReadMessage(core::describeFailure(employees), "Errore"));
    txtNumDip.setText(plain(count > 0 ? record.get(EmployeeOvertimeRecord::Dipendenti) : 0));
    for (int k = 1; k <= 5; ++k) Utili(k);

    EmployeeOvertimeRecord first;
    // Only a complete first record gives dates; otherwise the boxes are emptied. Each date set
    // here also reaches the matching new-date box through its change handler.
    const bool hasFirst = employees.read(1, first) == core::ReadResult::Complete;
    for (std::size_t k = 0; k < 3; ++k) {
        txtDal[k].setText(hasFirst ? first.get(EmployeeOvertimeRecord::periods[k].start) : "");
        txtAl[k].setText(hasFirst ? first.get(EmployeeOvertimeRecord::periods[k].end) : "");
        Check[k].setEnabled(true);
    }
    employees.close();
    cmdModifica.setEnabled(true);
    // What is shown, applied and saved must belong to the election searched.
    lockSearch();

    core::RecordFile dates = core::RecordFile::open(election.path(), kDatesFile, core::AuthorisationDatesRecord::kSize);
    core::AuthorisationDatesRecord authorisation;
    if (!dates.isOpen()) return;
    // Of a record cut short, the dates it holds whole.
    const core::HeldRecord read = core::readHeldRecordToEdit(dates, authorisation);
    if (read.state == core::HeldRecord::State::Failed) return;
    using Dates = core::AuthorisationDatesRecord;
    // The two dates are judged one by one: a record cut off after the first still shows that one
    // and leaves the other box empty.
    txtDataDecreto.setText(read.holds(Dates::DataDecreto) ? authorisation.get(Dates::DataDecreto) : "");
    txtDataDetermina.setText(read.holds(Dates::DataDetermina) ? authorisation.get(Dates::DataDetermina) : "");
    Check6.setEnabled(true);
    Check7.setEnabled(true);
    load.loaded();
}

// For periods 4 and 5 the current dates are read here too, since they stand in a file of their
// own; those of periods 1 to 3 come from the employee file in cmdRicerca_Click(). searched_ must
// be set.
void frmModDate::Utili(int period) {
    const std::size_t k = static_cast<std::size_t>(period - 1);
    if (period >= 4) {
        core::RecordFile file = core::RecordFile::open(searched_->path(), periodFileName(*searched_, period),
                                                       ExtraPeriodRecord::kSize);
        ExtraPeriodRecord first;
        // A file that is not open, cannot be read or holds no data gives empty dates. For the
        // fifth period that is what fifthDatesEmpty() later reports.
        const bool hasFirst = file.isOpen() && file.read(1, first) != core::ReadResult::Failed && file.holdsData();
        txtDal[k].setText(hasFirst ? first.get(ExtraPeriodRecord::period.start) : "");
        txtAl[k].setText(hasFirst ? first.get(ExtraPeriodRecord::period.end) : "");
        Check[k].setEnabled(true);
    }
    showHoursUsed(current_, period);
}

// The tick only opens or closes the boxes. Removing it does not bring the former dates back, and
// Modate() uses what the boxes hold whether ticked or not.
void frmModDate::periodCheck_Click(int period) {
    const std::size_t k = static_cast<std::size_t>(period - 1);
    const bool ticked = Check[k].value() == 1;
    txtDalM[k].setEnabled(ticked);
    txtAlM[k].setEnabled(ticked);
    if (ticked) txtDalM[k].setFocus();
}

// The two ticks share cmdSalva2, so removing one disables the button only if the other is not set
// either. With both set, unticking the decree leaves the button on for the determination.
void frmModDate::authorisationCheck_Click(ui::CheckBox& check, ui::TextBox& date) {
    if (check.value() == 1) {
        cmdSalva2.setEnabled(true);
        date.setEnabled(true);
        date.setFocus();
        return;
    }
    date.setEnabled(false);
    if (Check6.value() != 1 && Check7.value() != 1) cmdSalva2.setEnabled(false);
}

// The text is formatted first, because the checks below work on the formatted date. An incomplete
// or refused date sends the focus back to the box, and the green is given only after both checks
// have passed.
void frmModDate::txtPrimoDalM_LostFocus() {
    ui::TextBox& box = txtDalM[0];
    box.setText(core::DateFieldRules::formatOnLeaving(box.text()));
    const core::DateFieldRules::PeriodBoxLeave leave = core::DateFieldRules::periodStartBoxLeave(box.text());
    if (leave.incomplete) {
        forms_common::showMessage(*this, *leave.incomplete);
        box.setFocus();
        return;
    }
    if (!leave.formatted) return;  // empty or "//"
    if (const auto refusal = core::DateFieldRules::authorisationStartCheck(box.text(), txtDataDecreto.text(),
                                                                            txtDataDetermina.text())) {
        forms_common::showMessage(*this, *refusal);
        box.setFocus();
        return;
    }
    box.setBackColor(kAuthorisedGreen);
}

// Works out one period from its new dates: the limit, individual and pool figures, then the
// employees over the limit and the hours used. It needs searched_ set, and the periods must be run
// in rising order from 1, because period 1 starts the list and the later ones add to it.
void frmModDate::Modate(int period) {
    const std::size_t k = static_cast<std::size_t>(period - 1);
    const PeriodStaffing staffing =
        periodStaffing(*searched_, period, txtNumDip.text(), txtNumDipD.text(), fifthDatesEmpty());
    const NewPeriodFigures figures = newPeriodFigures(period, txtDalM[k].text(), txtAlM[k].text(),
                                                      core::HourPoolRules::electionYear(searched_->date()), staffing);
    // An excluded period has no new limit to show, so the box keeps its text; the individual and
    // pool figures are written in both cases.
    if (!figures.excluded) txtLimite[k].setText(figures.limit);
    txtIndiD[k].setText(figures.individual);
    txtMensD[k].setText(figures.pool);

    if (period == 1) {
        List1.clear();
        List1.addItem("Hanno superato il limite massimo:");
        List1.addItem("- - - - - - - - - -");
    }
    List1.addItem(kListHeadings[k]);
    // Reads the limit back from its box, so this must follow the line that fills it.
    const OverLimit listed = overLimit(*searched_, period, txtLimite[k].text(), txtDalM[k].text(), staffing);
    for (const std::string& line : listed.lines) List1.addItem(line);
    // Label29 adds up the excess over the periods of one run: an excess of 4 in the first and 3 in
    // the second makes it 4 and then 7. cmdModifica_Click() empties it beforehand.
    if (listed.count > 0) Label29.setCaption(plain(core::leadingNumber(Label29.caption()) + listed.excess));
    if (period <= 3) List1.addItem(kListClosings[k]);
    lblConta[k].setCaption(listed.count > 0 ? std::to_string(listed.count) : "");
    txtUtiD[k].setText(listed.usedText);
}

// Applies the dates on the form without storing anything. It can be repeated after a correction,
// since the total, the lists and the verdict are rebuilt on each run.
void frmModDate::cmdModifica_Click() {
    if (!searched_) return;
    // Only the start dates of the first three periods are required here; the end dates and the
    // extra periods do not stop the run.
    if (txtDalM[0].text().empty() || txtDalM[1].text().empty() || txtDalM[2].text().empty()) {
        msgBox("Dati incompleti!", ui::MsgButtons::Ok, ui::MsgIcon::Exclamation, "Errore");
        return;
    }
    // Without this the excess of the former run would be added to the new one, and a corrected set
    // of dates would still count as a problem.
    Label29.setCaption("");
    for (int k = 1; k <= 3; ++k) Modate(k);
    if (yearHasExtraPeriods(searched_->date())) {
        Modate(4);
        Modate(5);
    }
    txtNumDipD.setText(plain(valueOf(txtNumDip)));
    // Two things make a problem: employees over their limit, added up in Label29, or a period
    // whose hours exceed its pool. A pool of 250 with 260 hours used leaves -10 and counts; 250
    // used leaves 0 and does not.
    bool problems = core::leadingNumber(Label29.caption()) > 0;
    for (std::size_t k = 0; k < 5; ++k) {
        txtResD[k].setText(plain(valueOf(txtMensD[k]) - valueOf(txtUtiD[k])));
        problems = problems || valueOf(txtResD[k]) < 0;
    }
    List2.clear();
    if (problems) {
        colourVerdict(List2, true, ui::colors::white);
        for (const char* line : {"Si rilevano problemi,", "per dei periodi si", "supera il  monte ore",
                                 "mensile, modificare", "le ore autorizzate"})
            List2.addItem(line);
    } else {
        colourVerdict(List2, false, ui::colors::white);
        List2.addItem("Non si rilevano problemi");
    }
    // The two buttons exclude each other: dates without problems can be saved, the others can only
    // be printed with the reasons.
    cmdSalva.setEnabled(!problems);
    cmdStampa.setEnabled(problems);
}

// Stores the new dates together with the averages and pools left in the boxes by the last
// cmdModifica_Click(); nothing is worked out again here.
void frmModDate::cmdSalva_Click() {
    if (!searched_) return;
    if (changedSinceSearch("Le date non sono state modificate.", "Date periodi")) return;
    NewDatesSave save;
    save.countAfter = txtNumDipD.text();
    for (std::size_t k = 0; k < 3; ++k) {
        for (ui::TextBox* box : {&txtDalM[k], &txtAlM[k]}) box->setText(core::DateFieldRules::formatOnLeaving(box->text()));
        // Starts and ends alternate in one array: the first period takes places 0 and 1, the third
        // 4 and 5.
        save.dates[2 * k] = txtDalM[k].text();
        save.dates[2 * k + 1] = txtAlM[k].text();
    }
    save.shown = {fourthShown_, fifthShown_};
    const auto formatted = [](const ui::TextBox& box) { return core::DateFieldRules::formatOnLeaving(box.text()); };
    // The dates of the extra periods are formatted in the request alone; their boxes are not
    // rewritten before the save has succeeded.
    save.fourthDates = {formatted(txtDalM[3]), formatted(txtAlM[3])};
    save.fifthDates = {formatted(txtDalM[4]), formatted(txtAlM[4])};
    // Must be read before the fifth period's current dates are set below, since after that the
    // period no longer looks new.
    save.fifthIsNew = fifthDatesEmpty();
    save.averageAfter = textsOf(txtIndiD);
    save.poolAfter = textsOf(txtMensD);
    if (!stored(saveNewPeriodDates(*searched_, save))) return;
    // The current dates of periods 4 and 5 now are the new ones.
    if (fourthShown_) {
        // Setting the current date also runs its change handler, which puts the formatted date in
        // the box for the new one.
        txtDal[3].setText(save.fourthDates[0]);
        txtAl[3].setText(save.fourthDates[1]);
    }
    if (fifthShown_) {
        txtDal[4].setText(save.fifthDates[0]);
        txtAl[4].setText(save.fifthDates[1]);
    }
    msgBox("MODIFICA EFFETTUATA", ui::MsgButtons::Ok, ui::MsgIcon::None, "Date periodi");
    // The form stays on the same election after this save, so the button is disabled to keep the
    // same dates from being stored twice.
    cmdSalva.setEnabled(false);
}

// Both dates are judged and written together, whichever of the two was ticked. A successful save
// restarts the form, unlike cmdSalva_Click(), which stays on the election.
void frmModDate::cmdSalva2_Click() {
    if (!searched_) return;
    if (changedSinceSearch("Le date non sono state modificate.", "Date periodi")) return;
    const AuthorisationDatesDecision decision =
        decideAuthorisationDates(txtDataDecreto.text(), txtDataDetermina.text());
    // A message and a refusal are separate answers: a decision may carry a message and still let
    // the dates be stored.
    if (decision.message) forms_common::showMessage(*this, *decision.message);
    if (!decision.store) return;
    core::RecordFile dates = core::RecordFile::open(searched_->path(), kDatesFile, core::AuthorisationDatesRecord::kSize);
    // The file is written only if it is open; either failure gives the same message and leaves the
    // ticks and texts in place for another attempt.
    if (!dates.isOpen() || !writeAuthorisationDates(dates, txtDataDecreto.text(), txtDataDetermina.text())) {
        forms_common::showMessage(*this, core::cannotSaveMessage(core::describeFailure(dates), "Errore"));
        return;
    }
    dates.close();
    Check6.setValue(0);
    Check7.setValue(0);
    cmdRiavvia_Click();
}

// The printout is made from the controls alone, without reading a file, so it shows the figures,
// verdict and list of the last cmdModifica_Click().
void frmModDate::cmdStampa_Click() {
    ResumeContent content{.type = Combo1.text(), .date = txtDataEle.text()};
    for (std::size_t k = 0; k < 5; ++k) {
        content.limit[k] = txtLimite[k].text();
        content.individual[k] = txtIndiD[k].text();
        content.pool[k] = txtMensD[k].text();
        content.used[k] = txtUtiD[k].text();
        content.residue[k] = txtResD[k].text();
    }
    for (int i = 0; i < List2.listCount(); ++i) content.considerations.push_back(List2.list(i));
    for (int i = 0; i < List1.listCount(); ++i) content.overLimit.push_back(List1.list(i));
    print::Printer& printer = app().printer();
    printer.setFont(kResumeFont, kResumeFontSize);
    for (const std::string& line : resumeLines(content)) printer.printLine(line);
    printer.endDoc();
}

// Returns the form to the state before a search. Besides its own button, cmdSalva2_Click() ends
// here after storing the authorisation dates.
void frmModDate::cmdRiavvia_Click() {
    // This button never has the focus here: disabling it first moves no focus.
    cmdStampa.setEnabled(false);
    unlockSearch();
    txtDataDecreto.setText("");
    txtDataDetermina.setText("");
    txtNumDip.setText("");
    txtNumDipD.setText("");
    // The boxes for the new dates are not in this list: they follow txtDal and txtAl through the
    // change handlers when those are emptied.
    for (auto* family : {&txtIndi, &txtMens, &txtUti, &txtRes, &txtIndiD, &txtMensD, &txtUtiD, &txtResD, &txtDal,
                         &txtAl, &txtLimite})
        for (ui::TextBox& box : *family) box.setText("");
    List1.clear();
    List2.clear();
    // The ticks are removed as well as disabled, so the next election does not start with a period
    // already opened; the search enables them again.
    for (ui::CheckBox* box : {&Check[0], &Check[1], &Check[2], &Check[3], &Check[4], &Check6, &Check7}) {
        box->setValue(0);
        box->setEnabled(false);
    }
    cmdModifica.setEnabled(false);
    cmdSalva.setEnabled(false);
    Label29.setCaption("");
    for (ui::Label& label : lblConta) label.setCaption("");
    Combo1.setFocus();
}

}  // namespace overtime
