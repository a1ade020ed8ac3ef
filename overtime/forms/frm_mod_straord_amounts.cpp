// The revision form's tariff step, where the employee's category and tariffs are picked, and the
// election's IRPEF and INAIL boxes, typed once for the whole election.
#include "core/part_record_fields.h"
#include "core/number_readers.h"
#include "core/number_writers.h"
#include "core/decimal_comma_filter.h"
#include "core/records/employee_tariff_table.h"
#include "forms_common/amount_box_check.h"
#include "forms_common/show_message.h"
#include "overtime/authorisation_files.h"
#include "overtime/forms/frm_mod_straord.h"
#include "overtime/forms/frm_mod_straord_colours.h"
#include "overtime/forms/frm_mod_straord_texts.h"
#include "overtime/forms/tariff_grid.h"

#include <initializer_list>
#include <utility>

namespace overtime {
namespace {

using namespace mod_straord;
using namespace mod_straord_colours;

bool zeroAmount(std::string_view text) {
    const auto amount = core::readCurrency(text);
    return amount && *amount == core::Currency{};
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// The tariff step

void frmModStraord::Frame22_Click() {
    if (Frame25.visible() || Frame24.visible() || cmdRicalcola.enabled() || cmdSalva.enabled()) return;
    // A pool or an average limit above "0", compared as text, says the periods have figures.
    bool figures = false;
    for (const ui::Label* label : {&lblMens1, &lblMed1, &lblMens2, &lblMed2, &lblMens3, &lblMed3})
        figures = figures || label->caption() > "0";
    if (!figures) return;
    for (const ui::TextBox* box : {&txtPag4Df, &txtPag1Df, &txtPag2Df, &txtPag3Df, &txtAutFer4Per, &txtAutFer1Per,
                                   &txtAutFer2Per, &txtAutFer3Per})
        if (box->enabled()) return;
    if (refusesHourEditing()) return;
    cmdTariffe.setEnabled(true);
    enable({&Check1, &Combo1, &txtDataEle, &cmdRicerca, &cmdRicerca2, &cmdPrimo, &cmdUltimo, &cmdPrecedente,
            &cmdSuccessivo, &txtSonoDip, &cmdInserimento, &Check11, &cmbNome, &cmdAnnulla3},
           false);
}

void frmModStraord::Frame22_DblClick() {
    if (txtTotale1.enabled() || txtTotale2.enabled() || txtTotale3.enabled() || txtNameDip.text().empty() ||
        txtAutFer1Per.enabled() || txtAutFer2Per.enabled() || txtAutFer3Per.enabled())
        return;
    if (Frame26.visible()) Frame26.setVisible(false);
    enable({&cmdTariffe, &cmdRicalcola}, false);
    enable({&Combo1, &txtDataEle, &cmdRicerca}, true);
    cmdRicerca.setFocus();
    if (Check11.value() != 1)
        enable({&cmdRicerca2, &cmdPrimo, &cmdUltimo, &cmdPrecedente, &cmdSuccessivo, &txtSonoDip, &Check1}, true);
    enable({&cmdInserimento, &Check11, &cmbNome, &cmdAnnulla3}, true);
}

void frmModStraord::cmdTariffe_Click() {
    Frame26.setCaption("Tariffe Dipendenti compenso lavoro straordinario");
    core::RecordFile* tariffs = AuthorisationFiles(app().files()).On1();
    core::EmployeeTariffTable table;
    if (!tariffs || !tariffs->holdsBytes()) return;
    // A table held only in part is none: no tariff of it prices anything (the file is told).
    const core::HeldRecord read = core::readHeldRecord(*tariffs, table);
    if (read.state != core::HeldRecord::State::Whole) return;
    fillTariffGrid(MSFlexGrid2, table, read.held);
    MSFlexGrid2.setVisible(true);
    Frame26.setVisible(true);
}

void frmModStraord::MSFlexGrid2_Click() {
    if (MSFlexGrid2.col() != 0) return;
    // The pick compares the caption at its stored width, as the grid holds it (the box drops the padding).
    const std::string picked = MSFlexGrid2.text();
    Text2.setText(picked);
    core::RecordFile* tariffs = AuthorisationFiles(app().files()).On1();
    core::EmployeeTariffTable table;
    if (!tariffs || !tariffs->holdsBytes() || !core::readHeldRecord(*tariffs, table).stored()) return;
    // A caption no longer in the table takes nothing, and leaves nothing to price; one that is goes
    // on to the pricing, so that a second Enter does not open the grid again.
    if (takeTariffPick(table, picked, {txtCompDf, txtCompNof, txtCompNef, lblCat, lblCat2}, MSFlexGrid2, Frame26)) {
        cmdRicalcola.setEnabled(true);
        cmdRicalcola.setFocus();
    }
}

void frmModStraord::Frame26_Click() { Frame26.setVisible(false); }

// ---------------------------------------------------------------------------------------------
// The election's IRPEF and INAIL

void frmModStraord::openElectionAmounts() {
    if (txtDataEle.text().empty()) return;
    // Not while a period is open, nor while the phase panel is in use.
    for (const ui::TextBox* box : {&txtPag1Df, &txtPag2Df, &txtPag3Df, &txtAutFer1Per, &txtAutFer2Per, &txtAutFer3Per})
        if (box->enabled()) return;
    if (Frame24.visible()) return;
    if (Check1.value() == 1) {
        msgBox("Non e possibile inserire l'IRPEF e l'INAIL. E' attivata la modifica del nominativo del Dipendente.",
               ui::MsgButtons::Ok, ui::MsgIcon::Information, "Modifica dati");
        return;
    }
    Label53.setCaption("0");
    amountsOpened_ = true;
    txtIrpef.setEnabled(true);
    txtIrpef.setFocus();
    txtInail.setEnabled(true);
}

void frmModStraord::closeElectionAmounts(bool withFirstInail) {
    if (!(withFirstInail ? txtInail : txtIrpef).enabled()) return;
    Label53.setCaption("1");
    enable({&txtIrpef, &txtInail}, false);
    if (withFirstInail) txtInailUno.setEnabled(false);
    cmdSalva.setEnabled(false);
}

void frmModStraord::amountBox_GotFocus(ui::TextBox& box) {
    box.setBackColor(kBoxFocus);
    const bool emptyOrZero = box.text().empty() || zeroAmount(box.text());
    if (&box == &txtIrpef) {
        if (emptyOrZero) box.setText(core::AmountFormat::showText(box.text()));
        return;
    }
    if (emptyOrZero) {
        box.setText("0");
        box.setText(core::AmountFormat::showText(box.text()));
    } else if (const auto amount = core::readCurrency(box.text()); amount && *amount > core::Currency{}) {
        box.setText(core::AmountFormat::showText(box.text()));
    }
}

// The boxes done are locked and the next one opened with the focus.
void frmModStraord::chainTo(std::initializer_list<ui::TextBox*> done, ui::Control& next) {
    for (ui::TextBox* box : done) box->setEnabled(false);
    next.setEnabled(true);
    next.setFocus();
}

void frmModStraord::amountBox_LostFocus(ui::TextBox& box) {
    box.setBackColor(kBoxRest);
    if (box.text().empty()) {
        box.setText("0");
        box.setText(core::AmountFormat::showText(box.text()));
    }
    if (&box == &txtIrpef) {
        box.setText(core::AmountFormat::showText(box.text()));
    } else if (&box == &txtInail) {
        const double flag = core::HourValue(Label53.caption());
        if (flag != 1) {
            if (Frame17.visible()) chainTo({&txtIrpef, &txtInail}, txtInailUno);
            else if (flag == 0) chainTo({&txtIrpef, &txtInail}, cmdSalva);
        }
        Label53.setCaption("");
        box.setText(core::AmountFormat::showText(box.text()));
    } else if (&box == &txtInailUno) {
        if (Frame14.visible()) chainTo({&txtIrpef, &txtInail, &txtInailUno}, txtInailDue);
        else chainTo({&txtIrpef, &txtInail, &txtInailUno}, cmdSalva);
    } else {
        chainTo({&txtIrpef, &txtInail, &txtInailUno, &txtInailDue}, cmdSalva);
    }
}

bool frmModStraord::refuseMalformedElectionAmount() {
    const std::pair<ui::TextBox*, const char*> boxes[] = {
        {&txtIrpef, "IRPEF"}, {&txtInail, "INAIL"}, {&txtInailUno, "INAIL 1° periodo"}, {&txtInailDue, "INAIL 2° periodo"}};
    for (const auto& [box, meaning] : boxes) {
        if (!forms_common::holdsMalformedAmount(*box)) continue;
        // The chain locked the boxes it left behind: it stands again as it did when this box had
        // the focus, so that leaving it goes on to the next box and from the last one to the save.
        if (box == &txtIrpef || box == &txtInail) {
            Label53.setCaption("0");
            enable({&txtIrpef, &txtInail}, true);
        } else {
            box->setEnabled(true);
        }
        return forms_common::refuseMalformedAmount(*this, *box, meaning);
    }
    return false;
}

}  // namespace overtime
