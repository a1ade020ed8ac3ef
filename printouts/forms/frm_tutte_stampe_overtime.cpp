// The overtime printouts of the printouts form: the election searched, its employees and totals
// as report rows, one report each.
#include "printouts/forms/frm_tutte_stampe.h"

#include "core/numbered_file.h"
#include "core/record_file.h"
#include "core/records/versum_record.h"
#include "forms_common/adjustment_payments.h"
#include "forms_common/printout_run.h"
#include "forms_common/show_message.h"
#include "platform/db/db_error.h"
#include "platform/ui/click_reading_afresh.h"
#include "printouts/adjustment_printouts.h"
#include "printouts/payment_documents.h"
#include "printouts/statement_liquidation.h"

namespace printouts {
namespace {

// Told by the printouts that refuse to run without rates: cmdDetermina, cmdLRendiconto and
// cmdContributi. The commitment and the adjustment liquidation go ahead without them.
constexpr const char* kMissingRates = "Mancano i parametri per le ritenute previdenziali ed assistenziali";

}  // namespace

// The common last step of the overtime printouts, except cmdCongA, which fills its tables itself.
// The callers finish their reading and their checks first, so a file that can't be read or missing
// rates stop them before a report table is touched.
void frmTutteStampe::printOvertime(const OvertimeRows& rows, const std::string& reportFile, const std::string& title) {
    printout::PrintoutRun run(app().reportEngine());
    std::string failure;
    try {
        run.add(Data1.recordset(), rows.employees);
        // A second source for the same table: with rowOf set, each person's row is built by index
        // as it goes in, instead of a complete second list being held beside people. The
        // adjustment liquidation leaves rowOf empty and brings its rows ready in employees.
        if (rows.rowOf)
            run.addBuilt(Data1.recordset(), rows.people.size(),
                         [&](std::size_t i) { return rows.rowOf(rows.people[i]); });
        run.add(Data2.recordset(), rows.totals);
        run.add(Data3.recordset(), ReportHeaderRow(header_));
        // No value and an empty row are different things here: without a value Data4 gets no row,
        // while ReportRow{} still adds one, only without dates.
        if (rows.period) run.add(Data4.recordset(), *rows.period);
        if (rows.rates) run.add(Data5.recordset(), *rows.rates);
        if (!rows.documents.empty()) run.add(Data10.recordset(), rows.documents);
        failure = run.run({reportFile, title, report::Destination::Window});
    } catch (const db::DbError& error) {
        // A database error can come after some tables are already filled; this takes back the rows
        // added up to then.
        run.discard();
        failure = error.description();
    }
    // Both ways of failing, the text returned by the run and the database error, end in this one
    // message, which names the report file.
    if (!failure.empty()) tellFailure(reportFile, failure, title);
}

// Unlike the other overtime buttons, which return silently, this one tells the person when no
// election has been searched. With no period ticked the fifth period is tested before the fourth,
// so an election that has both gets strvideop.rpt.
void frmTutteStampe::cmdDetermina_Click() {
    if (!election_) {
        msgBox("dati insufficienti per la ricerca", ui::MsgButtons::Ok, ui::MsgIcon::None, "Errore");
        Combo1.setFocus();
        return;
    }
    // One period ticked prints that period; none, every period the election has.
    std::string reportFile = extraPeriods_.fifth ? "strvideop.rpt" : extraPeriods_.fourth ? "strvideoq.rpt" : "strvideo.rpt";
    std::string title = "LIQUIDAZIONE PER DETERMINAZIONE";
    const ui::CheckBox* periodBoxes[] = {&Check6, &Check7, &Check8, &Check9, &Check10};
    // The first ticked box wins and the others are ignored. With Check8 ticked, p is 2, the report
    // becomes strvideo3.rpt and the title ends in "3° PERIODO". Check5 is not looked at.
    for (int p = 0; p < 5; ++p)
        if (ticked(*periodBoxes[p])) {
            reportFile = "strvideo" + std::to_string(p + 1) + ".rpt";
            title += ' ' + std::to_string(p + 1) + "° PERIODO";
            break;
        }
    OvertimeRows rows;
    try {
        rows.people = readEmployees(*election_, extraPeriods_);
        rows.rowOf = employeeRow;
        // Only the ticks of the first two periods reach the totals row; a tick on the third,
        // fourth or fifth changes just the report and the title.
        rows.totals = controlTotalsRow(readControlTotals(*election_), ticked(Check6), ticked(Check7));
        if (const auto rates = readContributionRates()) rows.rates = ratesRow(*rates);
    } catch (const PrintoutIncomplete& part) {
        // An incomplete file brings its own full message, so it is shown without the report's
        // name, apart from the other failures.
        return tellIncomplete(part.what(), title);
    } catch (const PrintoutFailure& failure) {
        return tellFailure(reportFile, failure.what(), title);
    }
    if (!rows.rates)
        return tellFailure(reportFile, kMissingRates, title);
    printOvertime(rows, reportFile, title);
}

// The period boxes play no part here: the report depends only on which extra periods the election
// has, and the totals row is asked for with both ticks false.
void frmTutteStampe::cmdImpegno_Click() {
    if (!election_) return;
    const std::string reportFile = extraPeriods_.fifth ? "impstrp.rpt" : extraPeriods_.fourth ? "impstrq.rpt" : "impstr.rpt";
    const std::string title = "IMPEGNO DI SPESA";
    OvertimeRows rows;
    try {
        rows.people = readEmployees(*election_, extraPeriods_);
        rows.rowOf = commitmentRow;
        rows.totals = controlTotalsRow(readControlTotals(*election_), false, false);
        // The commitment prints without rates when none were entered.
        if (const auto rates = readContributionRates()) rows.rates = ratesRow(*rates);
    } catch (const PrintoutIncomplete& part) {
        return tellIncomplete(part.what(), title);
    } catch (const PrintoutFailure& failure) {
        return tellFailure(reportFile, failure.what(), title);
    }
    printOvertime(rows, reportFile, title);
}

void frmTutteStampe::cmdLRendiconto_Click() {
    if (!election_) return;
    const std::string reportFile(statementLiquidationReport(election_->type(), extraPeriods_));
    const std::string title = "LIQUIDAZIONE PER RENDICONTO";
    OvertimeRows rows;
    try {
        rows.people = readEmployees(*election_, extraPeriods_);
        // Decided once from the election's type and date, then given to both the totals and the
        // employees' rows, so the two share the amounts in the same way.
        const bool sixths = sharedInSixths(election_->type(), election_->date());
        rows.totals = liquidationTotals(rows.people, readControlTotals(*election_), sixths);
        // sixths is captured by value because the function is called later, in printOvertime, when
        // this block and its local variable are gone.
        rows.rowOf = [sixths](const EmployeeOvertime& employee) { return liquidationRow(employee, sixths); };
        if (const auto rates = readContributionRates()) rows.rates = ratesRow(*rates);
    } catch (const PrintoutIncomplete& part) {
        return tellIncomplete(part.what(), title);
    } catch (const PrintoutFailure& failure) {
        return tellFailure(reportFile, failure.what(), title);
    }
    if (!rows.rates)
        return tellFailure(reportFile, kMissingRates, title);
    // Replaces the fixed period row that OvertimeRows starts with. Resetting the optional instead
    // would leave the period table with no row at all.
    rows.period = ReportRow{};   // a period row without dates
    printOvertime(rows, reportFile, title);
}

void frmTutteStampe::cmdContributi_Click() {
    if (!election_) return;
    const std::string reportFile = "vers.rpt";
    const std::string title = "CONTRIBUTI E RITENUTE (Allegato A)";
    // The click reads afresh all it stores (the documents' amounts from the election's totals as
    // they are now): nothing it stores rests on the search or an earlier click, so a change another
    // window made since does not refuse it.
    ui::ClickReadingAfresh click(*this);
    // Without payment documents there is nothing to attach; a file that cannot be opened is told.
    core::RecordFile documents = core::RecordFile::open(election_->path(), "Versum.tvd", core::VersumRecord::kSize);
    // A file that won't open is reported only while the election's folder exists; without the
    // folder the next test ends the click silently, as it does for an empty file.
    if (!documents.isOpen() && election_->exists())
        return tellFailure(reportFile, core::cannotReadMessage(core::describeFailure(documents), "").text, title);
    if (!documents.isOpen() || !documents.holdsData()) return;
    OvertimeRows rows;
    try {
        // Read with no extra periods, whatever the search found, unlike the other printouts that
        // read the employees.
        rows.people = readEmployees(*election_, {});
        const ElectionEmployees& employees = rows.people;
        const HeldControl control = readControlTotals(*election_);
        // Everything read before anything is stored: a file found short stores nothing.
        const CurrentTotals totals = currentTotals(employees, control);
        rows.rowOf = [](const EmployeeOvertime& employee) { return Database1(employee.employee); };
        rows.totals = controlTotalsRow(control, false, false);
        if (const auto rates = readContributionRates()) rows.rates = ratesRow(*rates);
        // The period comes from the first employee's record; with no employees a blank record
        // stands in, so front() is never called on an empty list.
        rows.period = coveredPeriod(employees.empty() ? core::EmployeeOvertimeRecord{} : employees.front().employee);
        const ReportRow header = ReportHeaderRow(header_);
        // The documents hold what the election's totals are now, and print it.
        refreshDocumentAmounts(documents, totals);
        // Has to follow the refresh, since these rows are made from the documents file whose
        // amounts were just brought up to date.
        rows.documents = documentRows(documents, {db::valueText(header.front().second), header_.elezione, header_.data},
                                      "Il versamento sarà effettuato entro il", SonWidth::Padded);
    } catch (const PrintoutIncomplete& part) {
        return tellIncomplete(part.what(), title);
    } catch (const PrintoutFailure& failure) {
        return tellFailure(reportFile, failure.what(), title);
    }
    if (!rows.rates) return tellFailure(reportFile, kMissingRates, title);
    printOvertime(rows, reportFile, title);
}

void frmTutteStampe::cmdConguaglio_Click() {
    if (!election_) return;
    const std::string reportFile = "liqstrc.rpt";
    const std::string title = "CONGUAGLIO LIQUIDAZIONE PER RENDICONTO";
    OvertimeRows rows;
    try {
        // These rows are complete before printing starts, so people and rowOf stay empty.
        rows.employees = adjustmentLiquidationRows(*election_);
        rows.totals = adjustmentTotalsRow(*election_);
        // Printed without rates when none were entered.
        if (const auto rates = readContributionRates()) rows.rates = ratesRow(*rates);
    } catch (const PrintoutIncomplete& part) {
        return tellIncomplete(part.what(), title);
    } catch (const PrintoutFailure& failure) {
        return tellFailure(reportFile, failure.what(), title);
    }
    rows.period = ReportRow{};   // a period row without dates
    printOvertime(rows, reportFile, title);
}

// Prints only the header and the adjustment's payment documents, with no employees, totals or
// rates. The amounts are not refreshed from the election's totals as cmdContributi does.
void frmTutteStampe::cmdCongA_Click() {
    if (!election_) return;
    const std::string reportFile = "versc.rpt";
    core::RecordFile documents = core::RecordFile::open(election_->path(), "Versumc.tvd", core::VersumRecord::kSize);
    if (!documents.isOpen()) {
        forms_common::showMessage(*this, core::cannotOpenMessage(core::describeFailure(documents), "Conguaglio"));
        return;
    }
    // No adjustment document yet: they are entered in the payments form, on the election searched.
    if (!documents.holdsData()) {
        forms_common::openPaymentsForAdjustment(app(), election_->type(), election_->date());
        return;
    }

    printout::PrintoutRun run(app().reportEngine());
    std::string failure;
    try {
        const ReportRow header = ReportHeaderRow(header_);
        run.add(Data3.recordset(), header);
        // Building the document rows can fail after the header row is already in its table, which
        // is why PrintoutFailure is caught around the run as well.
        run.add(Data10.recordset(),
                documentRows(documents, {db::valueText(header.front().second), header_.elezione, header_.data},
                             "data entro la quale sarà effetuato il versamento ", SonWidth::AsStored));
        failure = run.run({.reportFile = reportFile, .destination = report::Destination::Window});
    } catch (const db::DbError& error) {
        failure = error.description();
    } catch (const PrintoutFailure& error) {
        failure = error.what();
    }
    // Reached after success and after either caught failure, so the rows are removed in one place
    // before any message is shown.
    run.discard();
    cmdStampa.setEnabled(false);
    if (!failure.empty()) tellFailure(reportFile, failure, "Conguaglio");
}

}  // namespace printouts
