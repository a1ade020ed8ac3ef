// The expense statement on paper: "RENDICONTO" in the layout of the election type, and
// "CONGUAGLIO RENDICONTO", the statement of the overtime adjustment. Both print the election the
// search remembered, whatever the pickers show now.
#include "core/number_writers.h"
#include "core/records/meirinc_record.h"
#include "core/records/statement_record.h"
#include "platform/db/db_error.h"
#include "printouts/forms/frm_tutte_stampe.h"
#include "printouts/statement_adjustment.h"
#include "printouts/printout_files.h"
#include "printouts/statement_rows.h"
#include "printouts/station_fee_summary.h"

namespace printouts {
namespace {

constexpr std::string_view kStatementTitle = "RENDICONTO";
constexpr std::string_view kAdjustedTitle = "RENDICONTO A CONGUAGLIO";

}  // namespace

// The type of the remembered election picks one of four paths. The single-level and
// European-communal ones stop silently when no statement is stored; the other two go on with
// zeros. Each path finishes its file reads before printStatement, so a failed read adds no rows to
// the print tables.
void frmTutteStampe::cmdRendiconto_Click() {
    if (!election_) return;
    switch (statementLayout(election_->type())) {
    case StatementLayout::TwoLevel: ProvSub(); break;
    case StatementLayout::PoliticheRegionali: PolRegSub(); break;
    case StatementLayout::EuropeanCommunal: EuroCom(); break;
    case StatementLayout::SingleLevel: singleLevelStatement(); break;
    }
}

// Returns false only after the user has been told why. An empty Rendi.tvd is not an error: it
// gives true with stored set to false, and the caller decides whether zeros are worth printing. On
// a false return stored keeps the caller's value.
bool frmTutteStampe::readStatement(core::StatementRecord& statement, bool& stored) {
    std::string failure;
    switch (readFirstOrZeros(election_->path(), "Rendi.tvd", statement, failure)) {
    case core::FirstRecord::Read: stored = true; return true;
    case core::FirstRecord::Empty: stored = false; return true;
    case core::FirstRecord::Part: tellIncomplete(failure, kStatementTitle); return false;
    case core::FirstRecord::Failed: break;
    }
    tellStatementFailure(failure, kStatementTitle);
    return false;
}

// True with empty fields means the election offers no adjustment; true with fields set means
// Conguaglio's fields go into the statement's row; false means the sums could not be read and the
// user already knows. Callers must test the result before using the fields.
bool frmTutteStampe::adjustmentFields(std::optional<ReportRow>& fields) {
    fields.reset();
    // The search shows the adjustment's button only when the election has one.
    if (!cmdConguaglio.visible()) return true;
    AdjustmentSums sums;
    std::string failure;
    if (!readAdjustmentSums(*election_, sums, failure)) {
        tellStatementFailure(failure, kStatementTitle);
        return false;
    }
    fields = Conguaglio(election_->type(), sums);
    return true;
}

void frmTutteStampe::singleLevelStatement() {
    core::StatementRecord statement;
    bool stored = false;
    if (!readStatement(statement, stored) || !stored) return;   // no statement: nothing to print
    std::optional<ReportRow> adjustment;
    if (!adjustmentFields(adjustment)) return;
    core::DivStRecord typed;
    std::string failure;
    std::optional<core::DivStRecord> typedPrintedMatter;
    switch (readFirstOrZeros(election_->path(), "DivSt.tvd", typed, failure)) {
    // Only a record really read is handed on. With an empty file the optional stays empty, so the
    // row builder can tell that no split was entered from a split of zeros.
    case core::FirstRecord::Read: typedPrintedMatter = typed; break;
    case core::FirstRecord::Empty: break;
    // A split held in part is no split: the statement is not printed without it.
    case core::FirstRecord::Part: return tellIncomplete(failure, kStatementTitle);
    case core::FirstRecord::Failed: return tellStatementFailure(failure, kStatementTitle);
    }
    printStatement(singleLevelStatementRow(election_->type(), statement, typedPrintedMatter, adjustment),
                   statementReport(election_->type(), election_->date()), kStatementTitle);
}

void frmTutteStampe::EuroCom() {
    core::StatementRecord statement;
    bool stored = false;
    // A failed read and an absent statement both end here, but only the failed read has shown a
    // message.
    if (!readStatement(statement, stored) || !stored) return;
    std::optional<ReportRow> adjustment;
    if (!adjustmentFields(adjustment)) return;
    printStatement(europeanCommunalStatementRow(election_->type(), election_->date(), statement, adjustment),
                   statementReport(election_->type(), election_->date()), kStatementTitle);
}

// First stage of both ProvSub and PolRegSub: it reads the statement, derives the fee summary from
// it and updates two labels on the form. It does not go through readStatement, because a failed
// read here ends in the general error box at the bottom rather than in tellStatementFailure.
bool frmTutteStampe::stationFeeStage(core::StatementRecord& statement, StationFeeSummary& fees) {
    std::string failure;
    // A statement without a record prints its fee totals as 0; one held in part is not printed.
    const core::FirstRecord read = readFirstOrZeros(election_->path(), "Rendi.tvd", statement, failure);
    if (read == core::FirstRecord::Part) {
        tellIncomplete(failure, kStatementTitle);
        return false;
    }
    if (read != core::FirstRecord::Failed) {
        // The statement's two fee fields are inputs of this reading, so Rendi.tvd has to be read
        // first.
        const StationFeeReading reading = readStationFeeInputs(*election_, statement.get(core::StatementRecord::onorari),
                                                               statement.get(core::StatementRecord::speciale));
        failure = reading.failure;
        // An empty failure text is the sign of success. Otherwise control drops to the error box
        // below, which serves a failed statement read as well.
        if (failure.empty()) {
            fees = stationFeeSummary(election_->type(), reading.inputs);
            const SpecialFeeTotals totals = specialFeeTotals(reading.inputs);
            Label15.setCaption(core::AmountFormat::show(totals.ballotMembers));
            Label16.setCaption(core::AmountFormat::show(totals.members));
            return true;
        }
    }
    msgBox("c'è un errore!!!\n" + failure, ui::MsgButtons::Ok, ui::MsgIcon::None, "Errore!");
    return false;
}

bool frmTutteStampe::readStatementSideFiles(core::TprovRecord& province, core::DivStRecord& printedMatter) {
    std::string failure;
    // The spans view the caller's own records, so the loop fills them in place, and each record's
    // size is also the size its file is opened with.
    for (const auto& [name, record] : {std::pair<const char*, core::Bytes>{"Tprov.tvd", province.span()},
                                       std::pair<const char*, core::Bytes>{"DivSt.tvd", printedMatter.span()}}) {
        core::RecordFile file = core::RecordFile::open(election_->path(), name, record.size());
        // A file that did not open counts as Failed without any read, so failure has no text yet
        // and is filled from the file below.
        switch (file.isOpen() ? core::readFirstRecord(file, record, failure) : core::FirstRecord::Failed) {
        case core::FirstRecord::Read:
        // Here continue goes on to the next file, while the break under Failed leaves only the
        // switch and so reaches the message after it.
        case core::FirstRecord::Empty: continue;   // none: printed as 0
        case core::FirstRecord::Part:
            tellIncomplete(core::incompleteFileMessage(file.path(), "").text, kStatementTitle);
            return false;
        case core::FirstRecord::Failed: break;
        }
        if (!file.isOpen()) failure = core::describeFailure(file);
        tellStatementFailure(failure, kStatementTitle);
        return false;
    }
    return true;
}

void frmTutteStampe::ProvSub() {
    core::StatementRecord statement;
    StationFeeSummary fees;
    if (!stationFeeStage(statement, fees)) return;
    core::TprovRecord province;
    core::DivStRecord printedMatter;
    std::optional<ReportRow> adjustment;
    // The short-circuit keeps it to one message: if a side file stops the printout, the adjustment
    // is not read.
    if (!readStatementSideFiles(province, printedMatter) || !adjustmentFields(adjustment)) return;
    printStatement(twoLevelStatementRow(election_->type(), statement, fees, province, printedMatter, adjustment),
                   statementReport(election_->type(), election_->date()), kStatementTitle);
}

// Follows the same steps as ProvSub and differs in the row builder, which needs no election type.
void frmTutteStampe::PolRegSub() {
    core::StatementRecord statement;
    StationFeeSummary fees;
    if (!stationFeeStage(statement, fees)) return;
    core::TprovRecord province;
    core::DivStRecord printedMatter;
    std::optional<ReportRow> adjustment;
    if (!readStatementSideFiles(province, printedMatter) || !adjustmentFields(adjustment)) return;
    printStatement(politicheRegionaliStatementRow(statement, fees, province, printedMatter, adjustment),
                   statementReport(election_->type(), election_->date()), kStatementTitle);
}

// Rendi.tvd is not read here: the row comes from the adjustment sums and one amount of
// Meirinc.tvd. The sums are read first, so when they fail Meirinc.tvd is not opened.
void frmTutteStampe::cmdCongRend_Click() {
    if (!election_) return;
    AdjustmentSums sums;
    std::string failure;
    if (!readAdjustmentSums(*election_, sums, failure)) return tellStatementFailure(failure, kAdjustedTitle);
    core::Currency inail;
    try {
        // Only the INAIL amount is printed of it: a part holding it whole serves.
        core::RecordFile file = openOrFail(election_->path(), "Meirinc.tvd", core::MeirincRecord::kSize);
        inail = readHeldOrFail<core::MeirincRecord>(file).get(core::MeirincRecord::inail);
    } catch (const PrintoutIncomplete& part) {
        return tellIncomplete(part.what(), kAdjustedTitle);
    } catch (const PrintoutFailure& unreadable) {
        return tellFailure(std::string(adjustedStatementReport(election_->type())), unreadable.what(), std::string(kAdjustedTitle));
    }
    printStatement(adjustedStatementRow(election_->type(), sums, inail), adjustedStatementReport(election_->type()),
                   kAdjustedTitle);
}

// Prints one statement row together with the header row. Both must be in their tables before the
// report runs, since the report is started by file name and is handed no row directly.
void frmTutteStampe::printStatement(const ReportRow& row, std::string_view reportFile, std::string_view title) {
    printout::PrintoutRun run(app().reportEngine());
    std::string failure;
    try {
        run.add(Data9.recordset(), row);
        run.add(Data3.recordset(), ReportHeaderRow(header_));
    } catch (const db::DbError& error) {
        failure = error.description();
        // The first row may already be in its table when the second fails, so the whole run is
        // discarded.
        Cancella6(run);
    }
    // A database error recorded above skips the report. The run gives its own failure as text,
    // empty when it succeeded, so one test below covers both sources.
    if (failure.empty()) failure = run.run({std::string(reportFile), std::string(title), report::Destination::Window});
    if (!failure.empty()) tellFailure(std::string(reportFile), failure, std::string(title));
}

void frmTutteStampe::Cancella6(printout::PrintoutRun& run) { run.discard(); }

void frmTutteStampe::tellIncomplete(const std::string& message, std::string_view title) {
    msgBox(message, ui::MsgButtons::Ok, ui::MsgIcon::Exclamation, std::string(title));
}

void frmTutteStampe::tellStatementFailure(const std::string& failure, std::string_view title) {
    // The failure text completes this sentence, so it has to begin with the file it is about.
    msgBox("Impossibile leggere il file " + failure, ui::MsgButtons::Ok, ui::MsgIcon::Exclamation, std::string(title));
}

}  // namespace printouts
