// The authorisation form's save of an employee, the next employee and the way to the printouts.
#include "core/blanks.h"
#include "core/date.h"
#include "core/form_reads.h"
#include "core/number_readers.h"
#include "core/number_writers.h"
#include "overtime/employee_save.h"
#include "overtime/forms/frm_comp_straord.h"

namespace overtime {
namespace {

using Record = core::EmployeeOvertimeRecord;

}  // namespace

// The boxes and captions are first rewritten in their shown form and then copied into one
// SaveRequest, so the stored texts are the ones the person sees. A missing name or a change since
// the activation ends the click before saveEmployee() is called; a refused save ends it before any
// control is locked, so the entry can be corrected.
void frmCompStraord::cmdSalva_Click() {
    showPeriodDatesAsStored({0, 1, 2, 3, 4});
    for (ui::TextBox* box : {&txtCompDf, &txtCompNof, &txtCompNef}) box->setText(tariffShown(box->text()));
    Label37.setCaption(rateShown(Label37.caption()));
    Label38.setCaption(rateShown(Label38.caption()));
    Label43.setCaption(rateShown(Label43.caption()));
    Label47.setCaption(creditFundRateShown(Label47.caption()));

    SaveRequest request;
    request.type = type();
    request.date = txtDataEle.text();
    EmployeeEntry& e = request.entry;
    e.declaredCount = txtNumDip.text();
    e.employeeNumber = txtSonoDip.text();
    e.name = txtNameDip.text();
    e.monteOre = txtMonteOre.text();
    e.moGlob = txtMoGlob.text();
    e.globo = txtGlobo.text();
    for (int p = 0; p < 3; ++p) {
        const PeriodControls& c = periods_[p];
        e.periods[p] = {c.start->text(), c.end->text(), c.hours[0]->text(), c.hours[1]->text(), c.hours[2]->text()};
    }
    e.totalAuthorised = txtTotAut.text();
    e.category = lblCat.caption();
    e.level = lblCat2.caption();
    e.tariffs = {txtCompDf.text(), txtCompNof.text(), txtCompNef.text()};
    e.rates = {Label37.caption(), Label38.caption(), Label43.caption(), Label47.caption()};
    // pickedNameRecord is set only when Label88 holds a record number. The caption is emptied
    // after a stored save, so that one employee's number is not sent along with the next.
    if (!Label88.caption().empty())
        request.pickedNameRecord = static_cast<std::int64_t>(core::leadingNumber(Label88.caption()));
    request.controlFigures = {{Label52.caption(), Label53.caption(), Label54.caption(), Label108.caption(),
                               Label123.caption()},
                              {Label56.caption(), Label65.caption(), Label66.caption(), Label106.caption(),
                               Label125.caption()}};
    request.decree = Label93.caption();
    request.determination = Label94.caption();

    if (namesNoOne(e)) {
        askForName();
        return;
    }
    if (changedSinceActivation("Il dipendente n. " + txtSonoDip.text() + " non \u00e8 stato memorizzato")) return;
    const SaveOutcome outcome = saveEmployee(files_, request);
    // An outcome that is not stored must carry a message, since it is read here without a test. A
    // stored one may carry none, which is why the last line of the method tests it.
    if (!outcome.stored) {
        tell(*outcome.message);
        return;
    }
    // record_ takes the stored record back from the file; cmdAggiungi_Click() later works out the
    // next employee's number from record_.
    if (core::RecordFile* employees = files_.get(kEmployeeFileNumber))
        employees->read(outcome.recordNumber, record_);

    txtNameDip.setEnabled(false);
    // The two texts are compared. With 5 declared, saving employee 4 opens the way to the next
    // one, while saving employee 5 ends the entry and opens the printouts.
    if (txtSonoDip.text() == txtNumDip.text()) {
        cmdAggiungi.setEnabled(false);
        Label64.setCaption("Calcolo Terminato");
        cmdSalva.setEnabled(false);
        cmdStampe.setEnabled(true);
    } else {
        cmdAggiungi.setEnabled(true);
    }
    Label57.setCaption("");
    Label58.setCaption("");
    if (outcome.name == NameStored::Corrected ||
        (outcome.name == NameStored::Appended && cboDipendenti.visible()))
        Dipendenti();
    Label88.setCaption("");
    cmdTariffe.setEnabled(false);
    cmdSalva.setEnabled(false);
    // Every save leaves the form as a save at the end of the usual walk does: the stored
    // employee's name and hours locked, whatever opened them again since they were left ("Date
    // periodi" opens the name step, and the name box its first period), and the focus on the
    // step that follows.
    cboDipendenti.setEnabled(false);
    for (int p = 0; p < 3; ++p)
        for (ui::TextBox* box : periods_[p].hours) box->setEnabled(false);
    // After the last employee cmdAggiungi is disabled and cannot take the focus, so it goes to
    // cmdStampe, enabled in that same case.
    if (!cmdAggiungi.setFocus()) cmdStampe.setFocus();
    if (outcome.message) tell(*outcome.message);
}

// The next number comes from the last record of the file, not from the box: a last NDip of 7 gives
// 8. An empty file leaves record_ as the save left it.
void frmCompStraord::cmdAggiungi_Click() {
    if (txtNumDip.text() == txtSonoDip.text()) {
        cmdAggiungi.setEnabled(false);
        Label64.setCaption("Calcolo Terminato");
        return;
    }
    if (const auto election = electionOf(type(), txtDataEle.text())) election->createTypeFolder();
    if (core::RecordFile* employees = On3()) {
        const std::int64_t last = employees->recordCount();
        if (last > 0) employees->read(last, record_);
    }
    txtSonoDip.setText(std::to_string(record_.get(Record::NDip) + 1));
    // Here the numbers are compared. With 10 declared and employee 11 stored, the box becomes 12
    // and the question is asked; any answer but Yes puts 11 back and leaves the other boxes as
    // they were.
    if (core::leadingNumber(txtNumDip.text()) < core::leadingNumber(txtSonoDip.text()) &&
        tell({"Si vuole aggiungere un altro dipendente oltre il limite prefissato?", "Inserimento Dipendenti",
              Message::Buttons::YesNo}) != ui::MsgAnswer::Yes) {
        txtSonoDip.setText(core::formatPlainNumber(core::leadingNumber(txtSonoDip.text()) - 1));
        return;
    }
    if (cboDipendenti.visible()) {
        cboDipendenti.setEnabled(true);
        txtNameDip.setEnabled(true);
        txtNameDip.setText("");
        cboDipendenti.setFocus();
    } else {
        txtNameDip.setEnabled(true);
        txtNameDip.setText("");
    }
    for (int p = 0; p < 3; ++p) {
        // An excluded period keeps its mark, hours and total for the next employee; the hours of
        // the other periods are emptied.
        if (core::isExcludedMark(std::string(core::trimBlanks(periods_[p].start->text())))) continue;
        for (ui::TextBox* box : periods_[p].hours) box->setText("");
        periods_[p].total->setText("");
    }
    txtTotAut.setText("");
    lblCat.setCaption("");
    lblCat2.setCaption("");
    for (ui::TextBox* box : {&txtCompDf, &txtCompNof, &txtCompNef}) box->setText("");
    cmdAggiungi.setEnabled(false);
}

// The printouts form asks for its own election.
void frmCompStraord::cmdStampe_Click() {
    // This form is unloaded and its files are closed before the printouts form is shown, so the
    // two do not hold the files together.
    unload();
    closeFiles();
    if (ui::Form* printouts = app().form("frmTutteStampe")) printouts->show();
}

}  // namespace overtime
