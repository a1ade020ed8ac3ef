// The revision form's phase panel, where periods are switched between authorisation and
// liquidation; the list of a period's employees, the keys and the moves from one employee to
// another; and the figures each period shows.
#include "core/number_writers.h"
#include "overtime/entry_pool_figures.h"
#include "overtime/forms/frm_mod_straord.h"
#include "overtime/forms/frm_mod_straord_colours.h"
#include "overtime/forms/frm_mod_straord_texts.h"
#include "overtime/hour_box.h"
#include "overtime/revision_lists.h"
#include "overtime/revision_pools.h"
#include "overtime/revision_search.h"
#include "overtime/revision_writes.h"

#include <initializer_list>
#include <string>

namespace overtime {
namespace {

using namespace mod_straord;
using namespace mod_straord_colours;
using core::PhaseFlag;

}  // namespace

// ---------------------------------------------------------------------------------------------
// Phase switching

std::array<ui::CheckBox*, 5> frmModStraord::phaseBoxes(PhaseFlag mode) {
    if (mode == PhaseFlag::Liquidation) return {&Check5, &Check6, &Check7, &Check13, &Check2};
    return {&Check8, &Check9, &Check10, &Check12, &Check3};
}

void frmModStraord::openPhasePanel(PhaseFlag mode) {
    if (!cmdRicerca.enabled() || txtNameDip.text().empty()) return;
    const bool liquidation = mode == PhaseFlag::Liquidation;
    // The averages are stored once every employee is: none stored refuses the panel. An average a
    // control record cut short lacks (shown empty) is not known, and refuses nothing: the save of
    // the phases offers to set the part aside.
    int averages = 0;
    bool averageLacking = false;
    for (const ui::Label* label : {&lblMed1, &lblMed2, &lblMed3}) {
        averages += core::readWholeNumber16(label->caption()).value_or(0);
        averageLacking = averageLacking || label->caption().empty();
    }
    if (averages == 0 && !averageLacking) {
        msgBox(liquidation
                   ? "Per inserire le ore da liquidare bisogna prima finire di salvare tutti i dipendenti"
                   : "Per inserire le ore da autorizzare bisogna prima finire di salvare tutti i dipendenti",
               ui::MsgButtons::Ok, ui::MsgIcon::None, "Inserimento ore da liquidare");
        return;
    }
    // The panel takes the search panel's place.
    Frame21.setVisible(false);
    Frame24.setVisible(true);
    Frame24.setCaption(liquidation ? "Attivazione liquidazione ore straordinario"
                                   : "Attivazione autorizzazione ore straordinario");
    Frame24.setBackColor(liquidation ? kLiquidationPanel : kAuthorisationPanel);
    Label55.setCaption(liquidation ? "Scegliere il periodo su cui attivare l'inserimento delle ore da liquidare. E' "
                                     "anche possibile attivare più di uno dei periodi o tutti "
                                   : "Scegliere il periodo su cui attivare l'inserimento delle ore da autorizzare. E' "
                                     "anche possibile attivare più di uno dei periodi o tutti");
    const auto shown = phaseBoxes(mode);
    const auto other = phaseBoxes(liquidation ? PhaseFlag::Authorisation : PhaseFlag::Liquidation);
    for (ui::CheckBox* box : other) box->setVisible(false);
    for (ui::CheckBox* box : shown) box->setVisible(true);
    (liquidation ? cmdAttiva2 : cmdAttiva).setVisible(false);
    (liquidation ? cmdAnnulla2 : cmdAnnulla).setVisible(false);
    ui::CommandButton& attiva = liquidation ? cmdAttiva : cmdAttiva2;
    attiva.setVisible(true);
    attiva.setEnabled(true);
    (liquidation ? cmdAnnulla : cmdAnnulla2).setVisible(true);
    (liquidation ? mnuAutoriz : mnuLiqui).setEnabled(false);

    // A period can be ticked when it is included and in the other phase; 4 and 5 only where the
    // election has them. A phase the control record, cut short, lacks (shown empty) may be either:
    // its period can be ticked in both modes, and so be given a phase again.
    shown[3]->setVisible(Frame28.visible());
    shown[4]->setVisible(Frame10.visible());
    for (int p = 0; p < 5; ++p) {
        const std::string& phase = periods_[p].phase->caption();
        const bool liquidationOpen = valueOf(phase) == 1;
        shown[p]->setEnabled(phase.empty() || (liquidation ? !liquidationOpen : liquidationOpen));
        if (isExcludedMark(periods_[p].start->text())) shown[p]->setEnabled(false);
    }
    for (ui::CheckBox* box : shown) box->setValue(0);
}

void frmModStraord::applyPhases(PhaseFlag mode) {
    const bool liquidation = mode == PhaseFlag::Liquidation;
    const auto boxes = phaseBoxes(mode);
    std::array<bool, 5> chosen{};
    bool anyChosen = false, anyUsable = false;
    for (int p = 0; p < 5; ++p) {
        // A tick that the person cannot see or change is not theirs to apply.
        const bool usable = boxes[p]->visible() && boxes[p]->enabled();
        anyUsable = anyUsable || usable;
        chosen[p] = usable && boxes[p]->value() == 1;
        anyChosen = anyChosen || chosen[p];
    }
    ui::CommandButton& attiva = liquidation ? cmdAttiva : cmdAttiva2;
    const auto noneChosen = [&] {
        msgBox("Selezionare almeno uno dei periodi", ui::MsgButtons::Ok, ui::MsgIcon::None, "Attivazione liquidazione ore");
    };
    if (liquidation) {
        if (!anyChosen) return noneChosen();
        if (!anyUsable) return attiva.setEnabled(false);
    } else {
        if (!anyUsable) return attiva.setEnabled(false);
        if (!anyChosen) return noneChosen();
    }
    if (tell(phaseQuestion(mode, chosen)) != ui::MsgAnswer::Yes) return;
    if (const auto failure = writePhaseFlags(app().files(), type(), txtDataEle.text(), chosen, mode)) {
        tell(phasesNotSaved(*failure));
        return;
    }
    Frame24.setVisible(false);
    Frame21.setVisible(true);
    (liquidation ? mnuAutoriz : mnuLiqui).setEnabled(true);
    cmdRicerca_Click();
}

void frmModStraord::resetPhasePanel() {
    // As the form loads it: closed and blank, both entries at hand, every box unticked, enabled and
    // shown as designed (the fifth period's, and the authorisation's fourth, hidden).
    for (PhaseFlag mode : {PhaseFlag::Liquidation, PhaseFlag::Authorisation}) {
        const auto boxes = phaseBoxes(mode);
        for (std::size_t p = 0; p < boxes.size(); ++p) {
            boxes[p]->setValue(0);
            boxes[p]->setEnabled(true);
            boxes[p]->setVisible(p < 3 || (p == 3 && mode == PhaseFlag::Liquidation));
        }
        closePhasePanel(mode);
    }
    for (ui::CommandButton* button : {&cmdAttiva, &cmdAnnulla, &cmdAttiva2, &cmdAnnulla2}) {
        button->setVisible(true);
        button->setEnabled(true);
    }
    Frame24.setCaption("");
    Label55.setCaption("");
}

void frmModStraord::closePhasePanel(PhaseFlag mode) {
    Frame24.setVisible(false);
    Frame21.setVisible(true);
    (mode == PhaseFlag::Liquidation ? mnuAutoriz : mnuLiqui).setEnabled(true);
}

void frmModStraord::Check2_Click() {
    if (Check2.value() == 1) {
        Check3.setValue(0);
        cmdTariffe.setEnabled(true);
    } else {
        cmdTariffe.setEnabled(false);
    }
}

void frmModStraord::Check3_Click() {
    if (Check3.value() == 1) {
        Check2.setValue(0);
        cmdTariffe.setEnabled(true);
    } else {
        cmdTariffe.setEnabled(false);
    }
}

// ---------------------------------------------------------------------------------------------
// The list, the keys and the navigation

// The function keys stand for the period frames' Click (F1 to F4) and DblClick (F5 to F8), and
// for those of "Parametri" (F9, F10), with Shift or Ctrl held or not.
void frmModStraord::Form_KeyDown(int& keyCode, int /*shift*/) {
    if (keyCode >= ui::keys::F1 && keyCode < ui::keys::F1 + 4) return openPeriod(keyCode - ui::keys::F1 + 1);
    if (keyCode >= ui::keys::F1 + 4 && keyCode < ui::keys::F1 + 8) return closePeriod(keyCode - ui::keys::F1 - 3);
    if (keyCode == ui::keys::F1 + 8) return Frame22_Click();
    if (keyCode == ui::keys::F10) return Frame22_DblClick();
    // Esc closes the list, and only the list: it gives nothing back in the middle of other steps.
    if (keyCode == ui::keys::Escape && Frame25.visible()) Frame25_Click();
}

void frmModStraord::Frame25_Click() {
    Frame25.setVisible(false);
    Check1.setEnabled(true);
    enable({&cmdRicerca, &cmdRicerca2, &cmdPrimo, &cmdUltimo, &cmdPrecedente, &cmdSuccessivo}, true);
}

void frmModStraord::Option_Click(int period) {
    ui::OptionButton* options[5] = {&Option1, &Option2, &Option3, &Option4, &Option5};
    if (!options[period - 1]->value()) return;
    for (int k = 0; k < 5; ++k) options[k]->setForeColor(k == period - 1 ? kOptionChosen : kOptionOther);
    if (!listOpening_) elencami(period);
}

void frmModStraord::elencami(int period) {
    enable({&cmdRicerca, &cmdRicerca2, &cmdPrimo, &cmdUltimo, &cmdPrecedente, &cmdSuccessivo}, false);
    const char* headers[6] = {"", "Cognome e Nome", "Feriali", "Festive", "Fe/No", "Totale"};
    for (int col = 1; col <= 5; ++col) {
        MSFlexGrid1.setTextMatrix(0, col, headers[col]);
        MSFlexGrid1.setColWidth(col, col == 1 ? 4000 : 1000);
        // Hours are figures: they stand on the right, units under units.
        if (col > 1) MSFlexGrid1.setColAlignment(col, ui::Grid::RightCenter);
    }
    // The rows go into the grid as they are read: a list of thousands is never held twice.
    MSFlexGrid1.fillCells([&](const auto& set) {
        int row = 0;
        const auto setRow = [&set, &row](const EmployeeListRow& entry) {
            ++row;
            set(row, 1, entry.nameCell);
            for (int col = 2; col <= 4; ++col) set(row, col, std::to_string(entry.hours[static_cast<std::size_t>(col - 2)]));
            set(row, 5, std::to_string(entry.total));
        };
        const EmployeeListRow totals = forEachEmployeeListRow(
            app().files(), type(), txtDataEle.text(), period,
            [this](std::size_t employees) {
                MSFlexGrid1.setRows(static_cast<int>(employees) + 2);
                Label90.setCaption(std::to_string(employees));
            },
            setRow);
        setRow(totals);
    });
}

void frmModStraord::cmdPrimo_Click() {
    txtSonoDip.setText("1");
    cmdRicerca_Click();
}

void frmModStraord::cmdPrecedente_Click() {
    txtSonoDip.setText(core::formatPlainNumber(valueOf(txtSonoDip.text()) - 1));
    if (valueOf(txtSonoDip.text()) == 0) {
        if (const auto last = lastEmployeeNumber(app().files(), type(), txtDataEle.text()))
            txtSonoDip.setText(whole(*last));
    }
    cmdRicerca_Click();
}

void frmModStraord::cmdSuccessivo_Click() {
    const double next = valueOf(txtSonoDip.text()) + 1;
    txtSonoDip.setText(core::formatPlainNumber(next));
    if (employeeRecordCount(app().files(), type(), txtDataEle.text()) < next) txtSonoDip.setText("1");
    cmdRicerca_Click();
}

void frmModStraord::cmdUltimo_Click() {
    // An empty or missing file leaves the number as it is; the search then says why.
    if (const auto last = lastEmployeeNumber(app().files(), type(), txtDataEle.text())) txtSonoDip.setText(whole(*last));
    cmdRicerca_Click();
}

void frmModStraord::cmdAnnulla3_Click() {
    Check11.setValue(0);
    // The date list too: an election's period left it locked, and a new election is picked there.
    enable({&Combo1, &txtDataEle, &cmbElezioni}, true);
    Cancella();
    Label39.setCaption("");
    Label41.setCaption("");
    Combo1.setText("");
    for (ui::TextBox* box : {&txtDataEle, &txtSonoDip, &txtNameDip}) box->setText("");
    loaded_.reset();
    loadedName_.clear();
    enable({&cmdRicerca, &cmdPrimo, &cmdUltimo, &cmdPrecedente, &cmdSuccessivo, &txtSonoDip, &cmdInserimento,
            &cmdRicerca2, &cmdContinua},
           false);
    Combo1.setFocus();
    enable({&Check11, &Check1}, false);
    Label39.setCaption("");
    for (ui::Frame* frame : {&Frame28, &Frame10, &Frame17, &Frame14}) frame->setVisible(false);
    cmbElezioni.clear();
}

void frmModStraord::Cancella() {
    // The order keeps the clearing from reloading: the dates of periods 4 and 5 go before their
    // hours, so their recomputation finds no start date.
    const auto emptyPeriod = [](const PeriodControls& c) {
        for (ui::TextBox* box : {c.start, c.end, c.authorised[0], c.authorised[1], c.authorised[2], c.paid[0],
                                 c.paid[1], c.paid[2], c.paidTotal, c.authorisedTotal})
            box->setText("");
    };
    const auto emptyLabels = [](std::initializer_list<ui::Label*> labels) {
        for (ui::Label* label : labels) label->setCaption("");
    };
    emptyPeriod(periods_[0]);
    emptyLabels({&Label66, &Label67, &Label68, &lblMed1, &lblMed2, &lblMed3, &lblMens1, &lblMens2, &lblMens3, &Label59,
                 &Label73, &Label63, &Label86, &Label65, &Label89});
    emptyPeriod(periods_[1]);
    emptyPeriod(periods_[2]);
    emptyLabels({&Label39, &Label41, &Label94, &Label95, &Label98});
    emptyPeriod(periods_[3]);
    emptyLabels({&Label69, &Label70, &Label82, &Label84, &Label85});
    emptyPeriod(periods_[4]);
    for (ui::TextBox* box : {&txtTotAut, &txtEsegDf, &txtEsegNof, &txtEsegNef, &txtTotEseg}) box->setText("");
    emptyLabels({&lblCat, &lblCat2});
    for (ui::TextBox* box : {&txtCompDf, &txtCompNof, &txtCompNef, &txtDovuto, &txtCpStato, &txtIrap, &txtTotaleSpesa,
                             &txtCpDip})
        box->setText("");
    Label43.setCaption("");
    txtFonCre.setText("");
    Label47.setCaption("");
    for (ui::TextBox* box : {&txtTotaleContr, &txtMonteOre, &txtMoUtil, &txtGlobo, &txtMoGlob, &txtRestante, &txtIrpef,
                             &txtInail, &txtInailUno, &txtComplessivo})
        box->setText("");
    enable({&txtInail, &txtIrpef, &cmdSalva, &cmdTariffe}, false);
    amountsOpened_ = false;
}

// ---------------------------------------------------------------------------------------------
// Period figures

void frmModStraord::authorisedHours_Change(int period) {
    const PeriodControls& c = periods_[period - 1];
    double sum = 0;
    for (const ui::TextBox* box : c.authorised) sum += readHourBox(box->text()).value_or(0);
    c.authorisedTotal->setText(core::formatPlainNumber(sum));
}

void frmModStraord::periodEnd_Change(int period) {
    const PeriodControls& c = periods_[period - 1];
    if (const auto caption = individualMaximumCaption(c.start->text(), c.end->text(), txtDataEle.text()))
        c.maximum->setCaption(*caption);
}

void frmModStraord::Utili(int period) {
    periods_[period - 1].used->setCaption(
        hoursUsedText(periodHoursUsed(app().files(), type(), txtDataEle.text(), period)));
}

void frmModStraord::pool_Change(int period) {
    Utili(period);
    residue_Change(period);
}

void frmModStraord::residue_Change(int period) {
    const PeriodControls& c = periods_[period - 1];
    c.residue->setCaption(remainingText(c.pool->caption(), c.used->caption()));
}

void frmModStraord::ApriExtra(int period) {
    const PeriodControls& c = periods_[period - 1];
    const ExtraPeriodFigures figures =
        extraPeriodFigures(app().files(), type(), txtDataEle.text(), period, c.start->text(), c.end->text());
    if (figures.excluded) {
        for (ui::TextBox* box : c.authorised) box->setText("0");
        c.authorisedTotal->setText("0");
        c.average->setCaption("0");
        c.pool->setCaption("0");
        for (ui::TextBox* box : c.authorised) box->setEnabled(false);
    } else {
        c.used->setCaption(hoursUsedText(figures.hoursUsed));
        // Each figure goes in as computed, then as shown.
        const auto show = [](ui::Label& label, double value) {
            label.setCaption(core::formatPlainNumber(value));
            label.setCaption(core::formatNumber(value, core::NumberPattern::WholeOrBlank));
        };
        show(*c.maximum, figures.maximum);
        show(*c.pool, figures.pool);
        show(*c.average, figures.average);
        txtGlobo.setText(core::formatNumber(valueOf(txtGlobo.text()) + valueOf(c.pool->caption()),
                                            core::NumberPattern::WholeOrBlank));
    }
    // The nested searches end once every box shows what is stored. A period without dates that
    // still stores hours would never get there (its boxes go to "0", the search brings the hours
    // back): inside a search its reload, which would show nothing new, is left out.
    if (c.start->text().empty() || (figures.excluded && searchDepth_ > 0)) return;
    cmdRicerca_Click();
}

void frmModStraord::txtMoGlob_Change() { txtRestante.setText(remainingText(txtGlobo.text(), txtMoUtil.text())); }

}  // namespace overtime
