#pragma once
// One printout: rows go into the report tables, the report reads them, and exactly those rows are
// removed again, also when adding them or the run fails, so that nothing of one printout reaches
// the next one and nothing another printout left is taken away. Every printout of the program
// goes through here.
#include "platform/db/record_set.h"
#include "platform/db/value.h"
#include "platform/report/report_engine.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace printout {

// A row for a report table: field names with their values; fields not named stay null.
using ReportRow = db::FieldValues;

// How many rows `PrintoutRun::addBuilt` builds before it stores them: small enough that a stretch is
// built in memory the stretch before gave back.
inline constexpr std::size_t kRowsPerStretch = 256;

// Puts `rowAt(next)`, `rowAt(next + 1)` and so on into `stretch`, up to kRowsPerStretch rows and no
// further than row `count`; returns where the next stretch starts. Each row takes the place of the
// row that held it in the stretch before, so that the memory one row gives back is taken again by
// the next: freed a whole stretch at a time, it would go back to the system and every stretch would
// touch it anew, which costs more than building the rows.
std::size_t fillStretch(std::vector<ReportRow>& stretch, std::size_t next, std::size_t count,
                        const std::function<ReportRow(std::size_t)>& rowAt);

// What goes after the run. A printout normally takes out exactly the rows it added, because
// another printout may have its own rows in the same table. A printout that alone fills its table
// (nothing else can be filling it while one click runs) empties the table whole, so that rows an
// interrupted printout left there are not printed again and again.
enum class AfterRun { RemoveRowsAdded, EmptyTables };

struct PrintoutRequest {
    std::string reportFile;  // the definition's file name in Stampe (case does not matter)
    std::string title{};     // the preview window's title; empty for none
    report::Destination destination = report::Destination::Window;
    AfterRun afterRun = AfterRun::RemoveRowsAdded;   // EmptyTables: every table the run added rows to
    // A report of its own for each value of this field of this table, all in one output, each a
    // step of `splitSteps` in the progress; empty for one report.
    std::string splitTable{};
    std::string splitField{};
    std::string splitSteps{};
};

class PrintoutRun {
public:
    explicit PrintoutRun(report::ReportEngine& engine) : engine_(engine) {}
    // Removes the rows still standing (a printout stopped before its run).
    ~PrintoutRun();
    PrintoutRun(const PrintoutRun&) = delete;
    PrintoutRun& operator=(const PrintoutRun&) = delete;

    // Adds rows to the table in one write batch. Throws db::DbError when a row cannot be stored;
    // the rows stored before it are removed with the others.
    void add(db::RecordSet& table, const std::vector<ReportRow>& rows);
    void add(db::RecordSet& table, const ReportRow& row) { add(table, std::vector<ReportRow>{row}); }
    // Adds `count` rows, the i-th built by `rowAt(i)` only as its stretch goes into the table, all
    // in one write batch: a printout of many rows never holds them all at once. Throws as `add`,
    // or what `rowAt` threw.
    void addBuilt(db::RecordSet& table, std::size_t count, const std::function<ReportRow(std::size_t)>& rowAt);

    // Runs the report on the rows added, then removes them (or empties their tables, as the request
    // says), whatever the run returned. Returns an empty text when the report ran, else what went
    // wrong, for the person.
    std::string run(const PrintoutRequest& request);

    // Removes the rows added without running the report (a printout that stops early). Returns
    // an empty text, or why some could not be removed.
    std::string discard();

    // How many rows this run has added and not yet removed; asked from any thread.
    std::int64_t rowsAdded() const { return rowsAdded_; }

private:
    // A span of consecutive rowids one table received.
    struct AddedSpan {
        db::RecordSet* table;
        std::int64_t first;
        std::int64_t last;
    };

    void remember(db::RecordSet& table, std::int64_t rowid);
    // Deletes every row of the tables this run added to; why one could not be emptied, or nothing.
    std::string emptyTables();

    report::ReportEngine& engine_;
    std::vector<AddedSpan> added_;
    std::atomic<std::int64_t> rowsAdded_ = 0;
};

// The common case in one call: adds `rows` to `table`, runs, removes them.
std::string runPrintout(report::ReportEngine& engine, db::RecordSet& table, const std::vector<ReportRow>& rows,
                        const PrintoutRequest& request);

}  // namespace printout
