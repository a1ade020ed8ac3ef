#include "forms_common/printout_run.h"

#include "core/paths.h"
#include "platform/db/db_error.h"

#include <algorithm>
#include <limits>

namespace printout {

namespace {

std::string failureOf(const report::ReportEngine& engine) {
    const std::string error = engine.lastError();
    return error.empty() ? "la stampa non è stata eseguita" : error;
}

}  // namespace

PrintoutRun::~PrintoutRun() {
    discard();
}

void PrintoutRun::remember(db::RecordSet& table, std::int64_t rowid) {
    ++rowsAdded_;
    if (!added_.empty()) {
        AddedSpan& span = added_.back();
        if (span.table == &table && span.last + 1 == rowid) {
            span.last = rowid;
            return;
        }
    }
    added_.push_back({&table, rowid, rowid});
}

void PrintoutRun::add(db::RecordSet& table, const std::vector<ReportRow>& rows) {
    db::WriteBatch batch(table.database());
    table.addRows(rows, [&](std::int64_t rowid) { remember(table, rowid); });
    batch.commit();
}

std::size_t fillStretch(std::vector<ReportRow>& stretch, std::size_t next, std::size_t count,
                        const std::function<ReportRow(std::size_t)>& rowAt) {
    std::size_t filled = 0;
    for (; next < count && filled < kRowsPerStretch; ++next, ++filled) {
        if (filled < stretch.size()) stretch[filled] = rowAt(next);
        else stretch.push_back(rowAt(next));
    }
    stretch.resize(filled);
    return next;
}

void PrintoutRun::addBuilt(db::RecordSet& table, std::size_t count,
                           const std::function<ReportRow(std::size_t)>& rowAt) {
    db::WriteBatch batch(table.database());
    // A stretch built, then stored, on this thread, each row taking the place of the row a stretch
    // before it. Built on a thread of its own beside the storing, the rows came slower on a busy
    // machine: the thread started late, and its rows took memory of its own rather than the memory
    // the stretch before gave back.
    std::vector<ReportRow> stretch;
    stretch.reserve(std::min(count, kRowsPerStretch));
    for (std::size_t next = 0; next < count;) {
        next = fillStretch(stretch, next, count, rowAt);
        table.addRows(stretch, [&](std::int64_t rowid) { remember(table, rowid); });
    }
    batch.commit();
}

std::string PrintoutRun::run(const PrintoutRequest& request) {
    engine_.setReportFileName(core::resolveName(core::stampeDir(), request.reportFile).string());
    engine_.setWindowTitle(request.title);
    engine_.setDestination(request.destination);
    if (!request.splitField.empty()) engine_.splitNextRun(request.splitTable, request.splitField, request.splitSteps);
    std::string failure;
    if (!engine_.run()) failure = failureOf(engine_);
    std::string removal = request.afterRun == AfterRun::EmptyTables ? emptyTables() : std::string();
    // Its own rows, gone already when the tables were emptied; and the log.
    const std::string discarded = discard();
    if (removal.empty()) removal = discarded;
    return failure.empty() ? removal : failure;
}

std::string PrintoutRun::emptyTables() {
    std::string failure;
    std::vector<db::RecordSet*> tables;
    for (const AddedSpan& span : added_)
        if (std::find(tables.begin(), tables.end(), span.table) == tables.end()) tables.push_back(span.table);
    for (db::RecordSet* table : tables) {
        try {
            table->deleteRows(std::numeric_limits<std::int64_t>::min(), std::numeric_limits<std::int64_t>::max());
        } catch (const db::DbError& error) {
            if (failure.empty()) failure = error.description();
        }
    }
    return failure;
}

std::string PrintoutRun::discard() {
    std::string failure;
    std::vector<db::Database*> touched;
    // Newest first, so a table's spans go in the reverse of their order of arrival.
    while (!added_.empty()) {
        const AddedSpan span = added_.back();
        added_.pop_back();
        rowsAdded_ -= span.last - span.first + 1;
        if (std::find(touched.begin(), touched.end(), &span.table->database()) == touched.end())
            touched.push_back(&span.table->database());
        try {
            span.table->deleteRows(span.first, span.last);
        } catch (const db::DbError& error) {
            if (failure.empty()) failure = error.description();
        }
    }
    // The rows came and went in the log: empty it, so that it does not keep a printout's size.
    for (db::Database* database : touched) database->shrinkLog();
    return failure;
}

std::string runPrintout(report::ReportEngine& engine, db::RecordSet& table, const std::vector<ReportRow>& rows,
                        const PrintoutRequest& request) {
    PrintoutRun printout(engine);
    try {
        printout.add(table, rows);
    } catch (const db::DbError& error) {
        printout.discard();
        return error.description();
    }
    return printout.run(request);
}

}  // namespace printout
