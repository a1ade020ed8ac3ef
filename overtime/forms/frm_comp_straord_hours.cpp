// The authorisation form's hours: the pools of each period and the global pool, the authorised-hour
// boxes read and checked against the period's pool and limits, one period after another, and their
// total.
#include "core/blanks.h"
#include "core/date.h"
#include "core/hour_pool_rules.h"
#include "overtime/authorised_hours_check.h"
#include "overtime/entry_pool_figures.h"
#include "overtime/forms/frm_comp_straord.h"
#include "overtime/hour_box.h"

namespace overtime {

// Leaving the number box refreshes both pool boxes. cmdAttiva_Click also calls this directly, so
// the pools match the declared number before any period is computed. txtMonteOre is set first
// because txtMoGlob is worked out from it; an empty number leaves both as they were.
void frmCompStraord::txtNumDip_LostFocus() {
    if (txtNumDip.text().empty()) return;
    txtNumDip.setBackColor(kRest);
    txtMonteOre.setText(monteOreText(txtNumDip.text()));
    txtMoGlob.setText(moGlobText(txtNumDip.text(), txtMonteOre.text()));
}

// Works out a period's figures from its start and end boxes together, so code that fills both sets
// the start first and lets the end trigger the computation.
void frmCompStraord::periodEnd_Change(int period) {
    if (rewritingDates_) return;
    PeriodControls& c = periods_[period - 1];
    // An excluded period returns before txtGlobo is touched, so it adds nothing to the global
    // pool; its zeroed, locked boxes count as 0 in the final total.
    if (core::isExcludedPeriod(c.start->text(), c.end->text())) {
        for (ui::TextBox* box : c.hours) {
            box->setText("0");
            box->setEnabled(false);
        }
        c.total->setText("0");
        c.average->setCaption("0");
        c.pool->setCaption("0");
        return;
    }
    // Stays empty when there is no employee file, and hoursUsedText turns that case into a caption
    // too.
    std::optional<long> stored;
    if (core::RecordFile* employees = On3())
        stored = core::HourPoolRules::hoursUsed(*employees, core::HourPoolRules::authorisedHoursLayout(period));
    c.used->setCaption(hoursUsedText(stored));
    const PeriodPoolTexts texts =
        entryPeriodTexts(c.start->text(), c.end->text(), txtMonteOre.text(), txtNumDip.text());
    c.maximum->setCaption(texts.maximum);
    c.pool->setCaption(texts.pool);
    c.average->setCaption(texts.average);
    // The global pool is built on its own current text, period after period. Code that refills the
    // dates therefore empties txtGlobo first, as cmdAttiva_Click does.
    txtGlobo.setText(globoAfterPeriod(period, txtGlobo.text(), c.pool->caption()));
}

void frmCompStraord::residue_Change(int period) {
    const PeriodControls& c = periods_[period - 1];
    c.residue->setCaption(residueText(period, c.pool->caption(), c.used->caption()));
}

void frmCompStraord::txtGlobo_Change() { txtRestante.setText(remainingText(txtGlobo.text(), txtMoUtil.text())); }

// Besides the remainder, this checks the hours used against the global pool. On a resumed election
// txtGlobo is filled before txtMoUtil, so the warning compares two figures of the same record.
void frmCompStraord::txtMoUtil_Change() {
    txtRestante.setText(remainingText(txtGlobo.text(), txtMoUtil.text()));
    if (const auto warning = hoursUsedWarning(txtGlobo.text(), txtMoUtil.text())) tell(*warning);
}

void frmCompStraord::hourBox_GotFocus(int period, int kind) {
    PeriodControls& c = periods_[period - 1];
    // The first box of period 1 is the gate to the hours: with no name given, the focus goes back
    // to the name step before anything is coloured.
    if (kind == 0 && period == 1 && txtNameDip.text().empty()) {
        askForName();
        return;
    }
    if (kind == 0) c.frame->setBackColor(ui::rgb(182, 208, 172));
    c.hours[kind]->setBackColor(kFocus);
}

// One reading of the box: a box that does not hold whole hours keeps the focus.
void frmCompStraord::hourBox_LostFocus(int period, int kind) {
    ui::TextBox& box = *periods_[period - 1].hours[kind];
    // A refused box returns here with its focus colour still on; an empty box that is accepted
    // becomes "0" below.
    if (!readHourBox(box.text())) {
        tell(hourBoxRefusal(box.text()));
        box.setFocus();
        return;
    }
    box.setBackColor(kRest);
    if (box.text().empty()) box.setText("0");
}

// Closes one period: its three boxes are read again, compared with the pool, the limits and the
// hours already stored, then either locked in favour of the next period or reopened for
// correction.
void frmCompStraord::AuthorisedHoursCheck(int period) {
    PeriodControls& c = periods_[period - 1];
    for (int kind = 0; kind < 3; ++kind) {
        // A box left some other way than by its own LostFocus is read here again.
        if (!readHourBox(c.hours[kind]->text())) {
            tell(hourBoxRefusal(c.hours[kind]->text()));
            // The box may be locked by now, so it is enabled before it is given the focus.
            c.hours[kind]->setEnabled(true);
            c.hours[kind]->setFocus();
            return;
        }
    }
    // The third box may not have gone through its own leave yet; this restores its colour and
    // turns an empty text into "0".
    hourBox_LostFocus(period, 2);
    // The readings can be dereferenced because the loop above has returned on any box that cannot
    // be read.
    HoursCheckInput input{*readHourBox(c.hours[0]->text()), *readHourBox(c.hours[1]->text()),
                          *readHourBox(c.hours[2]->text()), std::nullopt, c.pool->caption(), c.maximum->caption(),
                          c.average->caption()};
    if (core::RecordFile* employees = On3())
        input.storedHours = core::HourPoolRules::hoursUsed(*employees, core::HourPoolRules::authorisedHoursLayout(period));
    const HoursCheckResult result = authorisedHoursCheck(input);
    c.used->setCaption(result.usedText);
    if (!result.passed) {
        tell(*result.message);
        for (ui::TextBox* box : c.hours) box->setEnabled(true);
        c.hours[0]->setFocus();
    } else {
        // The period is locked before the next one opens, so only one period's hours are left open
        // for typing.
        for (ui::TextBox* box : c.hours) box->setEnabled(false);
        if (result.message) tell(*result.message);
        openNextPeriod(period);
    }
    c.total->setText(result.totalText);
    c.frame->setBackColor(ui::rgb(196, 221, 206));
}

// After a period passes: the next included period, or "Calcola" after the last.
void frmCompStraord::openNextPeriod(int period) {
    const auto excluded = [this](int p) {
        return core::isExcludedMark(std::string(core::trimBlanks(periods_[p - 1].start->text())));
    };
    const auto open = [this](int p) {
        for (ui::TextBox* box : periods_[p - 1].hours) box->setEnabled(true);
        periods_[p - 1].hours[0]->setFocus();
    };
    const auto calcola = [this] {
        CmdRiepilogo.setEnabled(true);
        CmdRiepilogo.setFocus();
    };
    // Example: after period 1 with period 2 excluded, period 2 is locked and period 3 opened.
    // After period 3 the loop does not run and "Calcola" is enabled.
    for (int next = period + 1; next <= 3; ++next) {
        if (!excluded(next)) {
            open(next);
            return;
        }
        for (ui::TextBox* box : periods_[next - 1].hours) box->setEnabled(false);
    }
    calcola();
}

void frmCompStraord::CmdRiepilogo_Click() {
    long total = 0;
    // A box that cannot be read counts as 0 instead of stopping the sum.
    for (const PeriodControls& c : periods_)
        for (const ui::TextBox* box : c.hours) total += readHourBox(box->text()).value_or(0);
    txtTotAut.setText(totalAuthorisedText(total));
    CmdRiepilogo.setEnabled(false);
    cmdTariffe.setEnabled(true);
}

}  // namespace overtime
