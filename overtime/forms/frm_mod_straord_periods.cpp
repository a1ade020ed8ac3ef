// The revision form's periods: opening one for its authorised or its paid hours, the hour boxes,
// the check of the authorised hours, the paid totals and their check, and closing a period.
#include "core/blanks.h"
#include "core/number_readers.h"
#include "core/number_writers.h"
#include "forms_common/show_message.h"
#include "overtime/forms/frm_mod_straord.h"
#include "overtime/forms/frm_mod_straord_colours.h"
#include "overtime/forms/frm_mod_straord_texts.h"
#include "overtime/hour_box.h"
#include "overtime/revision_hours_check.h"
#include "overtime/revision_pools.h"
#include "overtime/revision_search.h"

#include <initializer_list>

namespace overtime {
namespace {

using namespace mod_straord;
using namespace mod_straord_colours;

const char* const kOrdinal[5] = {"1°", "2°", "3°", "4°", "5°"};

// The mark of a period without dates, as periods 2 to 5 test it: exactly "//", bare or padded to
// the field's eight characters.
bool exactlyExcluded(std::string_view text) { return text == "//" || text == "//      "; }

}  // namespace

bool frmModStraord::shown(int period) const {
    if (period == 4) return Frame28.visible();
    if (period == 5) return Frame10.visible();
    return true;
}

bool frmModStraord::isOpen(int period) const {
    const PeriodControls& c = periods_[static_cast<std::size_t>(period - 1)];
    return c.authorised[0]->enabled() || c.paid[0]->enabled();
}

long frmModStraord::authorisedSum(int period) const {
    long sum = 0;
    for (const ui::TextBox* box : periods_[static_cast<std::size_t>(period - 1)].authorised)
        sum += readHourBox(box->text()).value_or(0);
    return sum;
}

long frmModStraord::paidSum(int period) const {
    long sum = 0;
    for (const ui::TextBox* box : periods_[static_cast<std::size_t>(period - 1)].paid)
        sum += readHourBox(box->text()).value_or(0);
    return sum;
}

// Boxes locked or opened by the program: a focus that passes through them on its way out is not
// the person entering or leaving them.
void frmModStraord::enableBoxes(std::initializer_list<ui::TextBox*> boxes, bool on) {
    ++quietBoxes_;
    for (ui::TextBox* box : boxes) box->setEnabled(on);
    --quietBoxes_;
}

void frmModStraord::lockSearch() {
    for (ui::Control* c : std::initializer_list<ui::Control*>{
             &cmdRicerca, &cmdRicerca2, &cmdPrimo, &cmdUltimo, &cmdPrecedente, &cmdSuccessivo, &cmdInserimento,
             &cmdAnnulla3, &Check1, &Check11, &Combo1, &cmbElezioni, &txtDataEle, &txtSonoDip, &cmbNome})
        c->setEnabled(false);
}

// ---------------------------------------------------------------------------------------------
// Opening a period

void frmModStraord::openPeriod(int period) {
    // An election without the period has no boxes to open.
    if (!shown(period)) return;
    const PeriodControls& c = periods_[static_cast<std::size_t>(period - 1)];
    if (Frame26.visible() || ((period == 2 || period == 3) && Frame25.visible()) || Frame24.visible() ||
        cmdRicalcola.enabled() || cmdSalva.enabled())
        return;
    if (period > 1 && (c.pool->caption() == "0" || c.average->caption() == "0")) return;
    if (period == 1 ? core::trimBlanks(c.start->text()) == "//" : exactlyExcluded(c.start->text())) {
        if (period > 1)
            msgBox("Periodo non incluso nel conteggio", ui::MsgButtons::Ok, ui::MsgIcon::None,
                   std::string("Modifica ") + kOrdinal[period - 1] + " Periodo");
        closePeriod(period);
        if (period <= 2) openPeriod(period + 1);
        return;
    }
    for (int other = 1; other <= 4; ++other)
        if (other != period && isOpen(other)) return;
    if (refusesHourEditing()) return;
    // A phase the control record, cut short, lacks (shown empty) opens neither kind of hours.
    if (c.phase->caption().empty()) return;
    const double phase = core::HourValue(c.phase->caption());
    if (phase != 0 && phase != 1) return;
    const bool liquidation = phase == 1;
    lockSearch();
    enableBoxes({c.authorised[0], c.authorised[1], c.authorised[2]}, !liquidation);
    enableBoxes({c.paid[0], c.paid[1], c.paid[2], c.paidTotal}, liquidation);
    (liquidation ? c.paid[0] : c.authorised[0])->setFocus();
}

// ---------------------------------------------------------------------------------------------
// The hour boxes

void frmModStraord::authorisedBox_GotFocus(int period, int kind) {
    if (quietBoxes_ > 0) return;
    const PeriodControls& c = periods_[static_cast<std::size_t>(period - 1)];
    if (kind == 0) c.authorisedFrame->setBackColor(kGroupEntered);
    ui::TextBox& box = *c.authorised[static_cast<std::size_t>(kind)];
    box.setBackColor(kBoxFocus);
    if (readHourBox(box.text()) == 0) box.setText("");
}

void frmModStraord::paidBox_GotFocus(int period, int kind) {
    if (quietBoxes_ > 0) return;
    const PeriodControls& c = periods_[static_cast<std::size_t>(period - 1)];
    if (kind == 0) c.paidFrame->setBackColor(kGroupEntered);
    ui::TextBox& box = *c.paid[static_cast<std::size_t>(kind)];
    box.setBackColor(kBoxFocus);
    if (readHourBox(box.text()) == 0) box.setText("");
}

// A box that does not hold whole hours keeps the focus; false then.
bool frmModStraord::hourBox_LostFocus(int period, bool paid, int kind) {
    const PeriodControls& c = periods_[static_cast<std::size_t>(period - 1)];
    ui::TextBox& box = *(paid ? c.paid : c.authorised)[static_cast<std::size_t>(kind)];
    if (quietBoxes_ > 0) {
        box.setBackColor(kBoxRest);
        return false;
    }
    if (!readHourBox(box.text())) {
        tell(hourBoxRefusal(box.text(), paid ? HourBoxKind::Paid : HourBoxKind::Authorised));
        box.setFocus();
        return false;
    }
    box.setBackColor(kBoxRest);
    if (box.text().empty()) box.setText("0");
    return true;
}

// The boxes of a group read again before they are checked: a key may close or check a period
// while a box that does not read still has the focus.
bool frmModStraord::refuseUnreadable(int period, bool paid) {
    const PeriodControls& c = periods_[static_cast<std::size_t>(period - 1)];
    for (ui::TextBox* box : paid ? c.paid : c.authorised) {
        if (readHourBox(box->text())) continue;
        tell(hourBoxRefusal(box->text(), paid ? HourBoxKind::Paid : HourBoxKind::Authorised));
        box->setEnabled(true);
        box->setFocus();
        return true;
    }
    return false;
}

// ---------------------------------------------------------------------------------------------
// The authorised hours checked (leaving the Nf box, or the closing of the period)

void frmModStraord::checkAuthorisedHours(int period) {
    const PeriodControls& c = periods_[static_cast<std::size_t>(period - 1)];
    if (refuseUnreadable(period, false)) return;
    c.authorisedFrame->setBackColor(frameColour(period));
    c.authorised[2]->setBackColor(kBoxRest);
    if (c.authorised[2]->text().empty()) c.authorised[2]->setText("0");

    RevisionHoursInput input;
    input.day = *readHourBox(c.authorised[0]->text());
    input.fn = *readHourBox(c.authorised[1]->text());
    input.nf = *readHourBox(c.authorised[2]->text());
    input.paidTotal = static_cast<double>(paidSum(period));
    if (loaded_)
        input.used = periodHoursUsedWith(app().files(), type(), txtDataEle.text(), period, *loaded_,
                                         input.day + input.fn + input.nf);
    input.pool = c.pool->caption();
    input.maximum = c.maximum->caption();
    input.average = c.average->caption();
    const RevisionHoursResult result = revisionHoursCheck(input);
    c.used->setCaption(result.usedText);
    if (result.message) tell(*result.message);
    if (result.passed) {
        enableBoxes({c.authorised[0], c.authorised[1], c.authorised[2]}, false);
        Label52.setCaption('A' + std::to_string(period));
        cmdRicalcola.setEnabled(true);
        cmdRicalcola.setFocus();
    } else {
        for (ui::TextBox* box : c.authorised) box->setEnabled(true);
        c.authorised[0]->setFocus();
        cmdRicalcola.setEnabled(false);
    }
}

// ---------------------------------------------------------------------------------------------
// The paid totals

void frmModStraord::paidTotal_GotFocus(int period) {
    if (quietBoxes_ > 0) return;
    ui::TextBox& total = *periods_[static_cast<std::size_t>(period - 1)].paidTotal;
    total.setText(plain(paidSum(period)));
    if (total.enabled() && paidSum(period) != 0) total.setBackColor(kBoxFocus);
}

void frmModStraord::finishPaidHours() {
    cmdRicalcola.setEnabled(true);
    cmdRicalcola.setFocus();
}

void frmModStraord::paidTotal_LostFocus(int period) {
    const PeriodControls& c = periods_[static_cast<std::size_t>(period - 1)];
    if (quietBoxes_ > 0) return c.paidTotal->setBackColor(kBoxRest);
    if (!readHourBox(c.paidTotal->text())) {
        tell(hourBoxRefusal(c.paidTotal->text(), HourBoxKind::Paid));
        c.paidTotal->setFocus();
        return;
    }
    c.paidFrame->setBackColor(frameColour(period));
    c.paidTotal->setBackColor(kBoxRest);
    // What is checked is the sum of the boxes, whatever was typed over it.
    const long paid = paidSum(period);
    c.paidTotal->setText(plain(paid));
    const long authorised = authorisedSum(period);
    if (paid > authorised) {
        msgBox("Attenzione, il numero delle ore fatte supera quelle autorizzate di " + plain(paid - authorised) + " ore",
               ui::MsgButtons::Ok, ui::MsgIcon::None, "Liquidazione ore");
        for (ui::TextBox* box : c.paid) box->setEnabled(true);
        c.paidTotal->setEnabled(true);
        c.paid[0]->setFocus();
        return;
    }
    const auto close = [&] { enableBoxes({c.paid[0], c.paid[1], c.paid[2], c.paidTotal}, false); };
    const auto absent = [this](int p) {
        return core::trimBlanks(periods_[static_cast<std::size_t>(p - 1)].start->text()) == "//";
    };
    switch (period) {
    case 1:
        close();
        if (absent(2) && !absent(3)) openPeriod(3);
        else if (absent(2) && absent(3)) finishPaidHours();
        else openPeriod(2);
        break;
    case 2:
        close();
        if (absent(3) && (!Frame28.visible() || absent(4))) finishPaidHours();
        else if (absent(3)) openPeriod(4);
        else openPeriod(3);
        break;
    case 3:
        close();
        if (!Frame28.visible() || absent(4)) finishPaidHours();
        else openPeriod(4);
        break;
    case 4:
        if (exactlyExcluded(c.start->text())) return finishPaidHours();
        close();
        if (!Frame10.visible() || absent(5)) finishPaidHours();
        else openPeriod(5);
        break;
    default:
        if (!exactlyExcluded(c.start->text())) close();
        finishPaidHours();
    }
}

// ---------------------------------------------------------------------------------------------
// Closing a period

// The closing's own steps: the period locked, the search given back, its colours restored. The
// boxes are locked before the focus goes to "Ricerca", so that leaving them checks nothing.
void frmModStraord::closingSteps(int period, bool searchBack, bool locked, bool paidTotalColour) {
    const PeriodControls& c = periods_[static_cast<std::size_t>(period - 1)];
    // A box emptied on entry and left by the closing shows "0" again, as leaving it by Tab does.
    if (locked || searchBack)
        for (ui::TextBox* box : {c.authorised[0], c.authorised[1], c.authorised[2], c.paid[0], c.paid[1], c.paid[2]})
            if (box->text().empty()) box->setText("0");
    if (locked) {
        cmdRicalcola.setEnabled(false);
        enableBoxes({c.authorised[0], c.authorised[1], c.authorised[2], c.paid[0], c.paid[1], c.paid[2], c.paidTotal},
                    false);
    }
    if (searchBack) {
        txtSonoDip.setEnabled(true);
        cmdRicerca.setEnabled(true);
        cmdRicerca.setFocus();
        if (Check11.value() != 1)
            for (ui::Control* ctl : std::initializer_list<ui::Control*>{&cmdPrimo, &cmdUltimo, &cmdPrecedente,
                                                                         &cmdSuccessivo, &cmdRicerca2, &Check1,
                                                                         &cmbElezioni})
                ctl->setEnabled(true);
        for (ui::Control* ctl : std::initializer_list<ui::Control*>{&cmdInserimento, &Check11, &cmbNome, &cmdAnnulla3})
            ctl->setEnabled(true);
    }
    if (paidTotalColour) c.paidTotal->setBackColor(kBoxRest);
    c.authorisedFrame->setBackColor(frameColour(period));
    c.paidFrame->setBackColor(frameColour(period));
}

void frmModStraord::closePeriod(int period) {
    if (!shown(period)) return;
    const PeriodControls& c = periods_[static_cast<std::size_t>(period - 1)];
    for (int other = 1; other <= 4; ++other) {
        if (other == period) continue;
        const PeriodControls& o = periods_[static_cast<std::size_t>(other - 1)];
        if (o.authorised[0]->enabled() || o.paidTotal->enabled()) return closingSteps(period, false, false, true);
    }
    if (txtNameDip.text().empty() || !loaded_) return closingSteps(period, false, true, true);
    const bool liquidation = core::HourValue(c.phase->caption()) == 1;
    // The employee the search loaded, read again by its number; the search's copy when it cannot be.
    StoredPeriodHours stored;
    if (const auto read = storedPeriodHours(app().files(), type(), txtDataEle.text(), period, *loaded_)) {
        stored = *read;
    } else {
        const core::PeriodFields& f =
            period <= 3 ? core::EmployeeOvertimeRecord::periods[static_cast<std::size_t>(period - 1)]
                        : core::ExtraPeriodRecord::period;
        const auto take = [&](const auto& r) {
            stored = {{r.get(f.authorisedDay), r.get(f.authorisedFn), r.get(f.authorisedNf)},
                      {r.get(f.paidDay), r.get(f.paidFn), r.get(f.paidNf)}};
        };
        if (period <= 3) take(employee_);
        else take(extras_[static_cast<std::size_t>(period - 4)]);
    }
    const bool middle = period == 2 || period == 3;
    const auto question = [&](const char* hours, const char* title) {
        return tell({std::string("Sono state modificate le ore ") + hours + " del " + kOrdinal[period - 1] +
                         " periodo\rSe volete confermare la modifica scegliere SI.\rSe volete annullare le "
                         "modifiche scegliere NO",
                     title, Message::Buttons::YesNo});
    };
    const auto differs = [](const std::array<ui::TextBox*, 3>& boxes, const std::array<std::int16_t, 3>& values) {
        for (std::size_t k = 0; k < 3; ++k)
            if (readHourBox(boxes[k]->text()) != values[k]) return true;
        return false;
    };

    if (!liquidation) {
        if (!differs(c.authorised, stored.authorised)) return closingSteps(period, true, true, true);
        if (question("autorizzate", "Ore autorizzate") == ui::MsgAnswer::Yes) {
            // A kept change is checked as leaving its last box checks it.
            checkAuthorisedHours(period);
        } else {
            for (std::size_t k = 0; k < 3; ++k) c.authorised[k]->setText(std::to_string(stored.authorised[k]));
            if (period <= 3) checkAuthorisedHours(period);
            cmdRicalcola.setEnabled(false);
        }
        return closingSteps(period, false, false, middle);
    }

    if (differs(c.paid, stored.paid)) {
        if (question("liquidate", "Ore liquidate") != ui::MsgAnswer::Yes) {
            for (std::size_t k = 0; k < 3; ++k) c.paid[k]->setText(std::to_string(stored.paid[k]));
            return closingSteps(period, false, false, middle);
        }
        if (refuseUnreadable(period, true)) return;
        // The paid total stays open, but the focus does not pass into it on the way out.
        enableBoxes({c.paid[0], c.paid[1], c.paid[2], c.paidTotal}, false);
        enableBoxes({c.paidTotal}, true);
    }
    paidTotal_GotFocus(period);
    if (paidSum(period) > authorisedSum(period)) {
        msgBox("Le ore liquidate superano le ore autorizzate", ui::MsgButtons::Ok, ui::MsgIcon::None,
               "inserimento dati");
        cmdRicalcola.setEnabled(false);
        for (ui::TextBox* box : c.paid) box->setEnabled(true);
        c.paidTotal->setEnabled(true);
        c.paid[0]->setFocus();
        return closingSteps(period, false, false, true);
    }
    closingSteps(period, true, true, true);
}

// Hours are edited only on an employee a search loaded, and not while his name is being corrected;
// the refusal is told.
bool frmModStraord::refusesHourEditing() {
    if (Check1.value() == 1) {
        msgBox("Non e possibile inserire le ore di lavoro straordinario. E' attivata la modifica del nominativo del "
               "Dipendente.",
               ui::MsgButtons::Ok, ui::MsgIcon::Information, "Modifica dati");
        return true;
    }
    // The closing gives the search back only on a loaded employee: without one no period opens.
    if (txtNameDip.text().empty() || !loaded_) {
        msgBox("Non è stata fatta la ricerca", ui::MsgButtons::Ok, ui::MsgIcon::Information, "Modifica dati");
        return true;
    }
    return false;
}

}  // namespace overtime
