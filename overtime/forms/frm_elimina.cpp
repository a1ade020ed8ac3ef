/*
 * Shows an election's hour pools as they are and as they would be without one employee, and has
 * that employee deleted once the person confirms. A search fills the list and the first grid and
 * sets searched_, which the later steps require. A pick puts the record number in Label9 and the
 * name in txtDipendente, whose change handler fills the second grid and ends in verdict(). Only a
 * verdict without problems enables the deletion, which sends on the texts of the second grid and
 * then restarts the form.
 */
#include "overtime/forms/frm_elimina.h"

#include "core/part_record_fields.h"
#include "core/blanks.h"
#include "core/hour_pool_rules.h"
#include "core/number_readers.h"
#include "core/number_writers.h"
#include "core/record_file.h"
#include "core/records/employee_overtime_record.h"
#include "core/records/extra_period_record.h"
#include "core/records/overtime_control_record.h"
#include "forms_common/show_message.h"
#include "overtime/authorisation_files.h"
#include "overtime/employee_deletion.h"
#include "overtime/extra_periods.h"
#include "overtime/period_files.h"

#include <algorithm>
#include <string>

namespace overtime {
namespace {

using core::EmployeeOvertimeRecord;
using core::OvertimeControlRecord;

// The number of employees left at which the limits are worked out anew from the period dates by
// Monte(), instead of being taken from the stored pools.
constexpr int kFiveEmployees = 5;

}  // namespace

frmElimina::frmElimina(ui::Application& app) : PoolsMaintenanceForm(app, "frmElimina", deletionExtraPeriods) {
    ui::applyDesign(*this, design());
    Label10.setForeColor(kProblemRed);
    // The employees' names and numbers line up in fixed-pitch letters.
    List1.setFont(ui::fonts::fixedPitch);
    wireSearch({&txtIndi, &txtMens, &txtUti, &txtRes});

    cmdElimina.onClick = [this] { cmdElimina_Click(); };
    List1.onClick = [this] { List1_Click(); };
    mnuEsci.onClick = [this] { unload(); };
    txtDipendente.onChange = [this] { txtDipendente_Change(); };
    // Each box keeps its own period, since k is captured by value; a change in the hours used
    // after the deletion brings that period's residue up to date.
    for (int k = 1; k <= 5; ++k) txtUtiD[k - 1].onChange = [this, k] { residue(after_, k); };
}

// The figures are for reading only, so their boxes start disabled and this form does not enable
// them. cmdElimina waits for verdict().
void frmElimina::Form_Load() {
    showExtraPeriods(false, false);
    for (auto* family : {&txtIndi, &txtMens, &txtUti, &txtRes, &txtIndiD, &txtMensD, &txtUtiD, &txtResD})
        for (ui::TextBox& box : *family) box.setEnabled(false);
    for (ui::Control* c : std::initializer_list<ui::Control*>{&txtNumDip, &txtNumDipD, &txtDipendente, &cmdRiavvia,
                                                              &cmdElimina})
        c->setEnabled(false);
}

// Only indexes 3 and 4, the fourth and fifth periods, change here; the first three columns stay as
// they are.
void frmElimina::showExtraPeriods(bool fourth, bool fifth) {
    for (auto [index, shown] : {std::pair{3, fourth}, std::pair{4, fifth}}) {
        for (auto* labels : {&lblPeriodo, &lblPeriodoD}) (*labels)[index].setVisible(shown);
        for (auto* family : {&txtIndi, &txtMens, &txtUti, &txtRes, &txtIndiD, &txtMensD, &txtUtiD, &txtResD})
            (*family)[index].setVisible(shown);
    }
}

// The election is kept in searched_ only after its employees have been read without a failure. A
// return before that leaves load.loaded() uncalled and the search unlocked.
void frmElimina::cmdRicerca_Click() {
    ui::FreshLoad load(*this);
    const std::optional<SearchedElection> found = searchElection();
    if (!found) return;
    const core::ElectionFolder& election = found->election;
    showStoredPools(found->pools);
    core::RecordFile employees =
        core::RecordFile::open(election.path(), employeeFileName(election.date()), EmployeeOvertimeRecord::kSize);
    // The whole employees: a record held only in part is none, and leaves the file only when a
    // deletion's save sets it aside.
    EmployeeOvertimeRecord record;
    bool failed = false;
    employees.forEachRecord(1, employees.recordCount(), [&](std::int64_t, core::ConstBytes bytes, core::ReadResult read) {
        // The assignment inside the condition carries the failure out of the lambda, so that the
        // method can stop after the walk.
        if ((failed = read == core::ReadResult::Failed)) return false;
        std::copy(bytes.begin(), bytes.end(), record.bytes.begin());
        List1.addItem(deletionListEntry(record));
        return true;
    });
    if (failed) return;
    // record still holds the last employee copied by the walk, so the count shown is the one
    // stored with that employee.
    txtNumDip.setText(plain(record.get(EmployeeOvertimeRecord::Dipendenti)));
    employees.close();
    // What is shown and what a deletion writes must belong to the election searched.
    searched_ = election;
    // Utili() does nothing while searched_ is empty, so this loop has to follow the assignment
    // above.
    for (int k = 1; k <= 5; ++k) Utili(k);
    lockSearch();
    load.loaded();
}

void frmElimina::Utili(int period) {
    if (searched_) showHoursUsed(current_, period);
}

// Differs from Utili() in passing the picked employee's record number, read from Label9, which
// must therefore be set before the second grid is filled.
void frmElimina::UtiliD(int period) {
    if (searched_) showHoursUsed(after_, period, static_cast<std::int64_t>(core::leadingNumber(Label9.caption())));
}

// Works out one period's limits from its dates, which stand in the first record of the period's
// file, and from the number of employees left. It needs searched_ set and txtNumDipD already
// filled. Periods 1 to 3 have their dates side by side in the employee record, at index period -
// 1; periods 4 and 5 use a record with a single period.
void frmElimina::Monte(int period) {
    const std::size_t k = static_cast<std::size_t>(period - 1);
    core::RecordFile file =
        core::RecordFile::open(searched_->path(), periodFileName(*searched_, period), periodRecordLength(period));
    std::string start, end;
    if (period <= 3) {
        EmployeeOvertimeRecord first;
        file.read(1, first);
        start = first.get(EmployeeOvertimeRecord::periods[k].start);
        end = first.get(EmployeeOvertimeRecord::periods[k].end);
    } else {
        core::ExtraPeriodRecord first;
        file.read(1, first);
        start = first.get(core::ExtraPeriodRecord::period.start);
        end = first.get(core::ExtraPeriodRecord::period.end);
    }
    const DeletionLimits limits = deletionLimits(period, start, end, core::HourPoolRules::electionYear(searched_->date()),
                                                 valueOf(txtNumDipD));
    if (limits.excluded) {
        // txtResD comes last on purpose of order: a change in txtUtiD runs residue(), and the 0
        // written afterwards is the one that stays.
        for (ui::TextBox* box : {&txtIndiD[k], &txtMensD[k], &txtUtiD[k], &txtResD[k]}) box->setText("0");
        return;
    }
    txtIndiD[k].setText(limits.individual);
    txtMensD[k].setText(limits.pool);
}

// Turns the employee number in the list entry into a position in the file. The two are kept apart:
// the number finds the record, and the position is what Label9 holds and the deletion receives.
void frmElimina::List1_Click() {
    if (List1.listIndex() < 0 || !searched_) return;
    const std::int64_t number = employeeNumberOfEntry(List1.text());
    core::RecordFile employees =
        core::RecordFile::open(searched_->path(), employeeFileName(searched_->date()), EmployeeOvertimeRecord::kSize);
    std::optional<std::int64_t> found;
    std::string name;
    // The walk goes on to the end of the file, so if a number occurred twice the later record
    // would be the one picked.
    employees.forEachRecord(1, employees.recordCount(), [&](std::int64_t r, core::ConstBytes record, core::ReadResult read) {
        if (read != core::ReadResult::Failed && core::getInt16(record, EmployeeOvertimeRecord::NDip.offset) == number) {
            found = r;
            name = core::getText(record, EmployeeOvertimeRecord::Nome.offset, EmployeeOvertimeRecord::Nome.width);
        }
        return true;
    });
    employees.close();
    if (!found) return;
    // Label9 is set before the name, because a new name runs txtDipendente_Change() at once, and
    // UtiliD() reads the record number from there.
    Label9.setCaption(std::to_string(*found));
    // Two employees of the same name are two picks: the figures follow the record, not the text.
    const bool sameName = txtDipendente.text() == name;
    txtDipendente.setText(name);
    if (sameName) txtDipendente_Change();
}

// Fills the second grid for the employee picked, then judges it. An empty name, as
// cmdRiavvia_Click() leaves it, clears the count and the verdict instead.
void frmElimina::txtDipendente_Change() {
    if (txtDipendente.text().empty() || !searched_) {
        txtNumDipD.setText("");
        Label10.setCaption("");
        return;
    }
    txtNumDipD.setText(plain(valueOf(txtNumDip) - 1));
    const bool extraPeriods = yearHasExtraPeriods(searched_->date());
    const int lastPeriod = extraPeriods ? 5 : 3;

    core::RecordFile control = core::RecordFile::open(searched_->path(), kControlFile, OvertimeControlRecord::kSize);
    OvertimeControlRecord pools;
    if (core::readHeldRecord(control, pools).state != core::HeldRecord::State::Failed) {
        // With 6 employees now, 5 are left and each period goes through Monte(); with 8 now, 7 are
        // left and the stored pools are used.
        if (valueOf(txtNumDipD) == kFiveEmployees) {
            for (int k = 1; k <= lastPeriod; ++k) Monte(k);
        } else {
            // The pool loses one employee's share, the stored average limit; the limit stays. A
            // control record held only in part is none (zeros): no pool is made of what its part holds.
            for (std::size_t k = 0; k < static_cast<std::size_t>(lastPeriod); ++k) {
                // A stored pool of 300 with an average limit of 50 shows 50 as the individual
                // limit and 250 as the pool.
                const std::int16_t medio = pools.get(OvertimeControlRecord::medio[k]);
                txtIndiD[k].setText(plain(medio));
                txtMensD[k].setText(plain(pools.get(OvertimeControlRecord::mensile[k]) - medio));
            }
        }
        // The hours used, and the residues with them, come after the limits and pools are in their
        // boxes.
        for (int k = 1; k <= lastPeriod; ++k) UtiliD(k);
    }
    control.close();
    verdict();
}

// One residue below zero is enough to block the deletion. A residue of 0 passes, since the pool is
// then used up but not exceeded.
void frmElimina::verdict() {
    bool problems = false;
    for (const ui::TextBox& box : txtResD) problems = problems || valueOf(box) < 0;
    if (problems) {
        colourVerdict(Label10, true, ui::colors::face);
        Label10.setCaption(
            "Si rilevano problemi, per dei periodi si supera il  monteore mensile, modificare le ore autorizzate");
        cmdElimina.setEnabled(false);
    } else {
        colourVerdict(Label10, false, ui::colors::face);
        Label10.setCaption("Non si rilevano problemi");
        cmdElimina.setEnabled(true);
    }
}

// The check for changes comes before the question, so the person is not asked to confirm a
// deletion based on figures that no longer hold.
void frmElimina::cmdElimina_Click() {
    if (!searched_) return;
    if (changedSinceSearch("Il dipendente non \u00e8 stato cancellato.", "Cancellazione dipendente")) return;
    if (msgBox("Siete sicuri di voler Cancellare il dipendente  " +
                   std::string(core::trimBlanks(txtDipendente.text())) + " ?",
               ui::MsgButtons::YesNo, ui::MsgIcon::None, "Cancellazione dipendente") != ui::MsgAnswer::Yes)
        return;
    // The request is built from the texts on the form, so the count, averages and pools stored are
    // those the verdict was given on.
    DeletionRequest request;
    request.removed = static_cast<std::int64_t>(core::leadingNumber(Label9.caption()));
    request.countAfter = txtNumDipD.text();
    request.averageAfter = textsOf(txtIndiD);
    request.poolAfter = textsOf(txtMensD);
    // A deletion that was not stored leaves the form as it is, with the employee still picked.
    if (!stored(deleteEmployee(*searched_, request))) return;
    msgBox("Operazione terminata", ui::MsgButtons::Ok, ui::MsgIcon::Information, "Cancellazione Dipendente");
    cmdRiavvia_Click();
}

void frmElimina::cmdRiavvia_Click() {
    unlockSearch();
    txtNumDip.setText("");
    txtNumDipD.setText("");
    for (auto* family : {&txtIndi, &txtMens, &txtUti, &txtRes, &txtIndiD, &txtMensD, &txtUtiD, &txtResD})
        for (ui::TextBox& box : *family) box.setText("");
    Label9.setCaption("");
    Label10.setCaption("");
    // Emptying the name runs txtDipendente_Change(), which does not touch cmdElimina; the button
    // is therefore disabled separately.
    txtDipendente.setText("");
    cmdElimina.setEnabled(false);
    Combo1.setFocus();
    List1.clear();
}

}  // namespace overtime
