// The revision form after the periods: "Inserimento" into the first period, "Conferma" pricing the
// paid hours, "Salva " storing the employee, and "Continua" to the next one.
#include "core/blanks.h"
#include "core/number_readers.h"
#include "core/number_writers.h"
#include "core/numbered_file.h"
#include "core/overtime_cost.h"
#include "core/records/contribution_rates.h"
#include "core/save_journal.h"
#include "forms_common/incomplete_record.h"
#include "overtime/authorisation_files.h"
#include "overtime/compensation.h"
#include "overtime/forms/frm_mod_straord.h"
#include "overtime/forms/frm_mod_straord_colours.h"
#include "overtime/forms/frm_mod_straord_texts.h"
#include "overtime/hour_box.h"
#include "overtime/revision_save.h"
#include "overtime/revision_search.h"

#include <cmath>
#include <initializer_list>

namespace overtime {
namespace {

using namespace mod_straord;
using namespace mod_straord_colours;

// A caption that readCurrency gets no value from counts as a zero rate, so missing rates do not
// stop the pricing. The tariffs are treated otherwise: cmdRicalcola_Click refuses to go on when
// one of them cannot be read.
core::Currency rateOf(const ui::Label& label) { return core::readCurrency(label.caption()).value_or(core::Currency{}); }

}  // namespace

void frmModStraord::cmdInserimento_Click() {
    // A start date that comes out as "//" stands for a period without dates, and the period is not
    // opened.
    if (core::trimBlanks(txtPrimoDal.text()) != "//") openPeriod(1);
    if (core::trimBlanks(txtSecDal.text()) != "//") openPeriod(2);
    // The else belongs to this third test alone: with periods 1 and 2 dated and the third at "//",
    // the periods opened are 1, 2 and then 4.
    if (core::trimBlanks(txtTerDal.text()) != "//") openPeriod(3);
    else openPeriod(4);
    // This has to follow any search: cmdContinua_Click searches first, and that search enables
    // cmdInserimento again. cmdContinua comes back on in cmdSalva_Click.
    for (ui::Control* c : std::initializer_list<ui::Control*>{&cmdContinua, &cmdInserimento, &cmdAnnulla3})
        c->setEnabled(false);
}

// ---------------------------------------------------------------------------------------------
// "Conferma"

void frmModStraord::cmdRicalcola_Click() {
    // The three tariffs are read before anything on the form changes, so a refusal leaves the
    // hours and their boxes as they were.
    const auto tariffDf = core::readCurrency(txtCompDf.text());
    const auto tariffNof = core::readCurrency(txtCompNof.text());
    const auto tariffNef = core::readCurrency(txtCompNef.text());
    if (!tariffDf || !tariffNof || !tariffNef) {
        tell({"Scegliere la categoria del dipendente con il pulsante Tariffe.", "Errore"});
        return;
    }
    // The paid totals are the sums of their boxes, whatever was typed over them.
    for (int p = 1; p <= 5; ++p) {
        paidTotal_GotFocus(p);
        periods_[static_cast<std::size_t>(p - 1)].paidTotal->setBackColor(kBoxRest);
    }
    for (int p = 0; p < 3; ++p) {
        const PeriodControls& c = periods_[static_cast<std::size_t>(p)];
        enableBoxes({c.authorised[0], c.authorised[1], c.authorised[2], c.paid[0], c.paid[1], c.paid[2], c.paidTotal},
                    false);
    }

    EmployeeHours hours;
    for (std::size_t p = 0; p < 5; ++p)
        for (std::size_t k = 0; k < 3; ++k) {
            // A box that readHourBox cannot read counts as 0 hours. The index k follows the order
            // in which the search fills the boxes: day, Fn, Nf. All five periods are read, even
            // where the election shows fewer.
            hours.authorised[p][k] = readHourBox(periods_[p].authorised[k]->text()).value_or(0);
            hours.paid[p][k] = readHourBox(periods_[p].paid[k]->text()).value_or(0);
        }
    // The order matters: AliCpStato, AliIrap, AliCpDip and AliFonCre, as cmdRicerca_Click puts
    // them into these four labels.
    EmployeeRates rates{rateOf(Label37), rateOf(Label38), rateOf(Label43), rateOf(Label47)};
    Compensation priced;
    try {
        // An overflow leaves through the catch before any amount box is written and before the
        // button is turned off, so the tariffs can be corrected and "Conferma" pressed again.
        priced = priceHours(hours, {*tariffDf, *tariffNof, *tariffNef}, rates);
    } catch (const core::CurrencyOverflow&) {
        tell({"Gli importi superano il limite consentito: controllare le tariffe.", "Errore"});
        return;
    }
    // Written in both cases, because an employee may have authorised hours and no paid ones.
    txtTotAut.setText(plain(priced.totAut));
    if (priced.nothingPaid()) {
        // With no paid hours the results are an explicit "0", which also replaces amounts left
        // from an earlier pricing. The comparison of rates is skipped, having nothing to act on.
        for (ui::TextBox* box : {&txtDovuto, &txtCpStato, &txtIrap, &txtTotaleSpesa, &txtComplessivo, &txtCpDip,
                                 &txtFonCre, &txtTotaleContr, &txtEsegDf, &txtEsegNof, &txtEsegNef, &txtTotEseg})
            box->setText("0");
    } else {
        txtEsegDf.setText(plain(priced.eseg[0]));
        txtEsegNof.setText(plain(priced.eseg[1]));
        txtEsegNef.setText(plain(priced.eseg[2]));
        txtTotEseg.setText(plain(priced.totEseg));
        txtDovuto.setText(amount(priced.dovuto));
        txtCpStato.setText(amount(priced.cpStato));
        txtIrap.setText(amount(priced.irap));
        txtTotaleSpesa.setText(amount(priced.totaleSpesa));
        txtComplessivo.setText(amount(priced.complessivo));

        // The employee's rates against the rates in force; without rates entered there is nothing
        // to compare with.
        std::string failure;
        core::ContributionRates inForce;
        core::RecordFile* file = AuthorisationFiles(app().files()).On2();
        // When the file or its first record cannot be had, read is false: the comparison is left
        // out and the pricing goes on with the employee's own rates.
        const bool read = file && core::readFirstRecord(*file, inForce, failure) == core::FirstRecord::Read;
        if (read && forms_common::recordCutShort(*file))
            tell(forms_common::incompleteFileMessage(*file, "Attenzione!"));
        // The tests run from left to right, so the question appears only when the rates in force
        // were read and differ. A Yes replaces just the two rates of the employee's deductions;
        // the charges worked out by priceHours stay as they are.
        if (read && employeeRatesDiffer(rates, inForce) && tell(ratesChangedQuestion()) == ui::MsgAnswer::Yes) {
            Label43.setCaption(core::formatPlainNumber(inForce.get(core::ContributionRates::ContrDip)));
            Label47.setCaption(core::formatPlainNumber(inForce.get(core::ContributionRates::foncred)));
        }
        // Labels 43 and 47 are read again instead of taking the values in rates, because a Yes to
        // the question has just changed them.
        const Deductions deductions = deductionsOf(priced.dovuto, rateOf(Label43), rateOf(Label47));
        txtCpDip.setText(amount(deductions.cpDip));
        txtFonCre.setText(amount(deductions.fonCre));
        txtTotaleContr.setText(amount(deductions.totaleContr));
    }
    Meirin();
    cmdRicalcola.setBackColor(kButtonRest);
    // "Conferma" goes off only once its results are on the form; the two refusals above return
    // earlier and leave it available.
    cmdRicalcola.setEnabled(false);
}

// On the last employee the election's IRPEF and INAIL are typed before the save.
void frmModStraord::Meirin() {
    // The loaded employee is the last when their number equals the record count: with 12 records,
    // employee 12 opens the two boxes and employee 11 does not. amountsOpened_ then tells
    // cmdSalva_Click to check the election's amounts and store them with the employee.
    if (loaded_ && std::llround(employeeRecordCount(app().files(), type(), txtDataEle.text())) == *loaded_) {
        txtIrpef.setEnabled(true);
        txtInail.setEnabled(true);
        amountsOpened_ = true;
        txtIrpef.setFocus();
    }
    cmdSalva.setEnabled(true);
}

// ---------------------------------------------------------------------------------------------
// "Salva "

void frmModStraord::cmdSalva_Click() {
    // Reached with the amounts open after a search that loaded nobody: said, not silently dropped.
    if (!loaded_) return error(kNoSuchEmployee);
    // A copy, because the search started by returnToSearch sets loaded_ anew or resets it.
    const std::int16_t employee = *loaded_;
    // What the search loaded may have moved or gone in another window (a deletion moves every
    // employee after it): nothing is written over another person, the search runs again.
    if (const auto change = core::describeChangeSinceRead()) {
        tell(employeeNotStored(employee, *change));
        reloadAfterRefusal();
        return;
    }
    // The amounts are rewritten in their display form first, so that the check below and the texts
    // gathered for the save see the same content.
    for (ui::TextBox* box : {&txtCpStato, &txtIrap, &txtTotaleSpesa, &txtCpDip, &txtFonCre, &txtTotaleContr, &txtIrpef,
                             &txtInail})
        box->setText(core::AmountFormat::showText(box->text()));
    // The election's amounts are stored as typed or not at all.
    if (amountsOpened_ && refuseMalformedElectionAmount()) return;

    RevisedEmployee revised;
    revised.name = txtNameDip.text();
    for (std::size_t p = 0; p < 5; ++p) {
        const PeriodControls& c = periods_[p];
        for (std::size_t k = 0; k < 3; ++k) {
            revised.periods[p].authorised[k] = c.authorised[k]->text();
            revised.periods[p].paid[k] = c.paid[k]->text();
        }
        revised.periods[p].paidTotal = c.paidTotal->text();
    }
    revised.totAut = txtTotAut.text();
    revised.esegDf = txtEsegDf.text();
    revised.esegNof = txtEsegNof.text();
    revised.esegNef = txtEsegNef.text();
    revised.totEseg = txtTotEseg.text();
    revised.category = lblCat.caption();
    revised.level = lblCat2.caption();
    revised.tariffs = {txtCompDf.text(), txtCompNof.text(), txtCompNef.text()};
    revised.dovuto = txtDovuto.text();
    revised.charges = {txtCpStato.text(), txtIrap.text(), txtTotaleSpesa.text(),
                       txtCpDip.text(),   txtFonCre.text(), txtTotaleContr.text()};
    revised.rates = {Label37.caption(), Label38.caption(), Label43.caption(), Label47.caption()};
    // Period 5 counts only together with period 4, the same rule the search uses: Frame10 visible
    // with Frame28 hidden gives false for both.
    revised.period4 = Frame28.visible();
    revised.period5 = Frame28.visible() && Frame10.visible();
    // Left unset unless Meirin opened the amounts, so saving an employee in the middle of the list
    // carries no election amounts.
    if (amountsOpened_)
        revised.electionAmounts = std::array<std::string, 4>{txtIrpef.text(), txtInail.text(), txtInailUno.text(),
                                                             txtInailDue.text()};
    // The employee, the hours-used counters, the election's amounts and the statement's overtime
    // lines are one save: stored together or not at all.
    core::SaveTransaction save;
    // The transaction must already be open here, and RendiKontrol must run before the commit, or
    // their writes would fall outside the single save. A failure at any of the three steps keeps
    // loaded_, amountsOpened_ and the boxes, so "Salva " can be pressed again.
    if (const auto failure = saveRevisedEmployee(app().files(), type(), txtDataEle.text(), employee, revised)) {
        tell(*failure);
        return;
    }
    if (const auto failure = RendiKontrol()) {
        tell(employeeNotStored(employee, *failure));
        return;
    }
    if (const std::error_code error = save.commit()) {
        tell(employeeNotStored(employee, core::describeFailure(save.failedFile(), error)));
        return;
    }
    amountsOpened_ = false;
    returnToSearch(employee, true);

    // A mark from "A1" to "A5" is used once: it is cleared and the focus goes to the search. Any
    // other text, such as "A6", leads to "Continua", except in the search by name, where there is
    // no next number to move to.
    const std::string mark = Label52.caption();
    if (mark.size() == 2 && mark[0] == 'A' && mark[1] >= '1' && mark[1] <= '5') {
        Label52.setCaption("");
        cmdRicerca.setFocus();
    } else if (Check11.value() != 1) {
        cmdContinua.setEnabled(true);
        cmdContinua.setFocus();
    }
}

void frmModStraord::returnToSearch(std::int16_t employee, bool afterSave) {
    for (ui::Control* c : std::initializer_list<ui::Control*>{&txtInail, &txtIrpef, &cmdSalva}) c->setEnabled(false);
    for (ui::CheckBox* box : {&Check2, &Check3}) {
        box->setEnabled(false);
        box->setValue(0);
    }
    cmdTariffe.setEnabled(false);
    // In the search by name the number comes from the list of names, so the number box stays
    // locked and the buttons that move by number are not turned on.
    if (Check11.value() == 1) {
        txtSonoDip.setEnabled(false);
    } else {
        for (ui::Control* c : std::initializer_list<ui::Control*>{&txtSonoDip, &cmdPrimo, &cmdUltimo, &cmdPrecedente,
                                                                   &cmdSuccessivo, &cmdRicerca2})
            c->setEnabled(true);
    }
    cmdRicerca.setEnabled(true);
    // The employee saved is the one shown again, whatever the number box holds.
    if (txtSonoDip.text() != std::to_string(employee)) txtSonoDip.setText(std::to_string(employee));
    // Raised only around this search, so that a file that cannot be read is reported as a failed
    // reread after a completed save, not as a failed search.
    rereadAfterSave_ = afterSave;
    cmdRicerca_Click();
    rereadAfterSave_ = false;
    // Computed after the search, which refills both boxes: "120" in txtGlobo and "45" in txtMoUtil
    // give "75".
    txtRestante.setText(core::formatPlainNumber(core::HourValue(txtGlobo.text()) - core::HourValue(txtMoUtil.text())));
}

// The statement's overtime lines follow the save. Only an election whose overtime the State and
// the Region share splits them; elsewhere the line that a shared election keeps for the State's
// part holds other expenses.
std::optional<std::string> frmModStraord::RendiKontrol() {
    const auto election = electionOf(type(), txtDataEle.text());
    // No election means no statement to update. An empty result stands for success, so the save
    // goes on to its commit.
    if (!election) return std::nullopt;
    // Both conditions are needed: a regional election with Frame28 hidden is still treated as
    // Whole.
    const core::OvertimeSplit split = type() == "Politiche_Regionali" && Frame28.visible()
                                          ? core::OvertimeSplit::StateAndRegion
                                          : core::OvertimeSplit::Whole;
    return core::updateStatementOvertime(*election, split);
}

// ---------------------------------------------------------------------------------------------
// "Continua"

void frmModStraord::cmdContinua_Click() {
    // The employee loaded counts before the number box, which may have been edited since; the box
    // serves only when nobody is loaded.
    const double current = loaded_ ? *loaded_ : core::HourValue(txtSonoDip.text());
    const double next = current + 1;
    txtSonoDip.setText(core::formatPlainNumber(next));
    // With 12 records and employee 12 loaded, next is 13: the end is announced, the box goes back
    // to "12" and cmdStampe is enabled. From employee 11, next is 12, which is searched and opened
    // for entry.
    if (employeeRecordCount(app().files(), type(), txtDataEle.text()) < next) {
        msgBox("Fine inserimento", ui::MsgButtons::Ok, ui::MsgIcon::Information, "Inserimento dati");
        txtSonoDip.setText(core::formatPlainNumber(next - 1));
        cmdStampe.setEnabled(true);
    } else {
        // The search comes first because cmdInserimento_Click chooses the periods to open from the
        // start dates it loads.
        cmdRicerca_Click();
        cmdInserimento_Click();
    }
    cmdContinua.setEnabled(false);
}

}  // namespace overtime
