// The printed lists of the payments form: the complete list with the totals due, or the
// contributions and withholdings of the election with its documents; in the adjustment mode the
// adjustment's documents. Each printout puts its rows into the report tables, runs its report and
// takes exactly those rows out again, also when something fails.
#include "payments/forms/frm_versamenti.h"

#include "core/name_file.h"
#include "core/incomplete_files.h"
#include "core/numbered_file.h"
#include "core/part_record_fields.h"
#include "core/paths.h"
#include "core/record_file.h"
#include "core/records/contribution_rates.h"
#include "core/records/employee_overtime_record.h"
#include "core/records/overtime_control_record.h"
#include "forms_common/printout_run.h"
#include "overtime/authorisation_files.h"
#include "payments/payment_printouts.h"
#include "payments/stored_documents.h"
#include "payments/typed_totals.h"
#include "platform/db/db_error.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <vector>

namespace payments {
namespace {

using core::VersumRecord;

// What a printout says of an election file it cannot read, in place of printing.
std::string unreadable(const std::string& failure) { return core::cannotReadMessage(failure, "").text; }

// Of the totals the complete list prints from their boxes, IRPEF and INAIL are the control
// record's: shown from a record held only in part, they are the part's, and the list is not made.
// The file's "è incompleto" message then, or why it cannot be read; nothing over a whole record.
std::optional<std::string> totalLackedByControlPart(const std::filesystem::path& folder) {
    core::RecordFile control =
        core::RecordFile::open(folder, totalsRecord(PaymentMode::Normal).file, core::OvertimeControlRecord::kSize);
    if (!control.isOpen()) return unreadable(core::describeFailure(control));
    core::OvertimeControlRecord record;
    // The read notes the fields the part lacks, for the message to name them.
    if (core::readHeldRecord(control, record).state == core::HeldRecord::State::Failed)
        return unreadable(core::describeFailure(control));
    if (control.holdsOnlyAPart()) return core::incompleteFileMessage(control.path(), "").text;
    return std::nullopt;
}

// The institution as "Ente.dat" keeps it, all 60 characters.
std::string storedInstitution() {
    return core::storedInstitutionName().value_or(std::string(60, ' '));
}

}  // namespace

void frmVersamenti::Check15_Click() {
    if (Check15.value() == 1) Check16.setValue(0);
}

void frmVersamenti::Check16_Click() {
    if (Check16.value() == 1) Check15.setValue(0);
}

void frmVersamenti::cmdStampa_Click() { printList(report::Destination::Printer, "Stampa Elenco", "S"); }

void frmVersamenti::cmdVideo_Click() { printList(report::Destination::Window, "Anteprima Elenco", "A"); }

void frmVersamenti::printList(report::Destination destination, const char* title, const char* flag) {
    if (Check15.value() != 1 && Check16.value() != 1) {
        msgBox("Selezionare il tipo di elenco da stampare", ui::MsgButtons::Ok, ui::MsgIcon::None, title);
        return;
    }
    std::string failure;
    try {
        if (mode() == PaymentMode::Adjustment) {
            Label22.setCaption(flag);
            failure = Anteprimac();
        } else if (Check16.value() == 1) {
            Check15.setValue(0);
            failure = VedoVers(destination);
        } else {
            failure = VedoElenco(destination);
        }
    } catch (const db::DbError& error) {
        failure = error.description();
    }
    if (!failure.empty())
        msgBox("La stampa non è riuscita.\n" + failure, ui::MsgButtons::Ok, ui::MsgIcon::Exclamation, title);
    cmdTermina.setEnabled(true);
}

std::string frmVersamenti::VedoVers(report::Destination destination) {
    for (ui::Control* c : std::initializer_list<ui::Control*>{&cmdInserire, &cmdVisualizza, &cmdRiavvia, &cmdSoloElenco})
        c->setEnabled(false);
    const std::optional<core::ElectionFolder> folder = election();
    std::string failure;
    std::optional<std::vector<VersumRecord>> documents;
    if (folder && folder->exists()) documents = readStoredDocuments(folder->path(), PaymentMode::Normal, failure);
    if (!failure.empty()) return unreadable(failure);
    if (!documents || documents->empty()) {
        msgBox("Per questo tipo di elezione non sono stati inseriti dati", ui::MsgButtons::Ok, ui::MsgIcon::Exclamation,
               "Versamenti");
        cmdStampa.setEnabled(false);
        cmdInserire.setEnabled(true);
        cmdInserire.setFocus();
        return {};
    }

    using core::EmployeeOvertimeRecord;
    core::RecordFile employees =
        core::RecordFile::open(folder->path(), overtime::employeeFileName(folder->date()), EmployeeOvertimeRecord::kSize);
    if (!employees.isOpen()) return unreadable(core::describeFailure(employees));
    std::vector<printout::ReportRow> employeeRows;
    EmployeeOvertimeRecord first;
    const core::ReadResult firstRead = employees.recordCount() > 0 ? employees.read(1, first) : core::ReadResult::PastEnd;
    if (firstRead == core::ReadResult::Failed) return unreadable(core::describeFailure(employees));
    const bool hasFirst = firstRead == core::ReadResult::Complete;
    if (hasFirst) {
        const std::int64_t last = std::min<std::int64_t>(first.get(EmployeeOvertimeRecord::Dipendenti),
                                                         employees.recordCount());
        EmployeeOvertimeRecord employee;
        for (std::int64_t k = 1; k <= last; ++k) {
            const core::ReadResult read = employees.read(k, employee);
            if (read == core::ReadResult::Failed) return unreadable(core::describeFailure(employees));
            if (read != core::ReadResult::Complete) break;
            employeeRows.push_back(employeeRow(employee));
        }
    }

    core::OvertimeControlRecord control;
    core::RecordFile controlFile =
        core::RecordFile::open(folder->path(), totalsRecord(PaymentMode::Normal).file, core::OvertimeControlRecord::kSize);
    if (!controlFile.isOpen()) return unreadable(core::describeFailure(controlFile));
    // Of a control record cut short the totals are printed only when the part holds them all.
    const core::HeldRecord held = core::readHeldRecord(controlFile, control);
    if (held.state == core::HeldRecord::State::Failed) return unreadable(held.failure);
    if (!held.holds(core::OvertimeControlRecord::Mensile3))
        return core::incompleteFileMessage(controlFile.path(), "").text;

    printout::PrintoutRun run(app().reportEngine());
    run.add(Data1.recordset(), employeeRows);
    run.add(Data2.recordset(), electionTotalsRow(control));
    run.add(Data3.recordset(), headerRow(storedInstitution(), lblElezione.caption(), lbldata.caption()));

    const ReportCaptions captions{lblComune.caption(), lblElezione.caption(), lbldata.caption()};
    std::vector<printout::ReportRow> documentRows;
    for (const VersumRecord& document : *documents) documentRows.push_back(documentRow(document, captions, PaymentMode::Normal));
    run.add(Data6.recordset(), documentRows);

    core::RecordFile ratesFile = core::RecordFile::open(core::paramsDir(), "Conprev.dat", core::ContributionRates::kSize);
    core::ContributionRates rates;
    std::string unread;
    if (core::readFirstRecord(ratesFile, rates, unread) == core::FirstRecord::Read) {
        run.add(Data5.recordset(), ratesRow(rates));
        if (hasFirst)
            if (const auto period = periodRow(first)) run.add(Data4.recordset(), *period);
    }
    return run.run({.reportFile = std::string(kContributionsReport), .destination = destination});
}

std::string frmVersamenti::VedoElenco(report::Destination destination) {
    for (ui::Control* c : std::initializer_list<ui::Control*>{&cmdInserire, &cmdVisualizza, &cmdRiavvia, &cmdSoloElenco})
        c->setEnabled(false);
    std::vector<VersumRecord> documents;
    if (const std::optional<core::ElectionFolder> folder = election(); folder && folder->exists()) {
        std::string failure;
        const auto stored = readStoredDocuments(folder->path(), PaymentMode::Normal, failure);
        if (!stored) return unreadable(failure);
        documents = *stored;
        if (const auto lacked = totalLackedByControlPart(folder->path())) return *lacked;
    }
    const ReportCaptions captions{lblComune.caption(), lblElezione.caption(), lbldata.caption()};
    std::vector<printout::ReportRow> rows;
    for (const VersumRecord& document : documents) rows.push_back(documentRow(document, captions, PaymentMode::Normal));
    for (printout::ReportRow& row :
         totalDueRows({Label4.caption(), Label3.caption(), Label7.caption(), Label8.caption()},
                      {txtContrDip.text(), txtFonCred.text(), txtCoprEnte.text(), txtIrapEnte.text(), txtIrpef.text(),
                       txtInail.text()},
                      captions))
        rows.push_back(std::move(row));
    // The list alone fills its table: emptied whole afterwards, so that no row an earlier printout
    // left there is printed again with the next list.
    return printout::runPrintout(app().reportEngine(), Data6.recordset(), rows,
                                 {.reportFile = std::string(kDocumentListReport),
                                  .destination = destination,
                                  .afterRun = printout::AfterRun::EmptyTables});
}

std::string frmVersamenti::Anteprimac() {
    for (ui::Control* c : std::initializer_list<ui::Control*>{&cmdInserire, &cmdVisualizza, &cmdRiavvia}) c->setEnabled(false);
    const std::string institution = storedInstitution();
    printout::PrintoutRun run(app().reportEngine());
    run.add(Data3.recordset(), headerRow(institution, lblElezione.caption(), lbldata.caption()));
    std::vector<VersumRecord> documents;
    if (const std::optional<core::ElectionFolder> folder = election(); folder && folder->exists()) {
        std::string failure;
        const auto stored = readStoredDocuments(folder->path(), PaymentMode::Adjustment, failure);
        if (!stored) return unreadable(failure);
        documents = *stored;
    }
    const ReportCaptions captions{institution, lblElezione.caption(), lbldata.caption()};
    std::vector<printout::ReportRow> rows;
    for (const VersumRecord& document : documents) rows.push_back(documentRow(document, captions, PaymentMode::Adjustment));
    run.add(Data6.recordset(), rows);
    const report::Destination destination =
        Label22.caption() == "A" ? report::Destination::Window : report::Destination::Printer;
    return run.run({.reportFile = std::string(kAdjustmentReport), .destination = destination});
}

}  // namespace payments
