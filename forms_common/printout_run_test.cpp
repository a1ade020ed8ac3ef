/*
 * Runs printouts on a report database under a test root, with an engine that captures the tables
 * at each run. The tests add rows through PrintoutRun or runPrintout, then look at two moments:
 * the engine's snapshot shows what the report could read, and a new snapshot afterwards shows what
 * was left. The row "altrui" that SetUp stores belongs to nobody here and serves as the control:
 * it must outlive every printout that does not ask for its tables to be emptied.
 */
#include "forms_common/printout_run.h"

#include "core/paths.h"
#include "core/test_root.h"
#include "platform/db/db_error.h"
#include "platform/db/report_database.h"
#include "platform/report/report_files.h"
#include "testing/capturing_report_engine.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>

namespace {

using printout::PrintoutRequest;
using printout::PrintoutRun;
using printout::ReportRow;

class PrintoutRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        report::installShippedData(root.path());
        database = db::Database::open(db::reportDatabasePath(core::stampeDir()));
        // A row another printout left: never ours to remove.
        harness::addReportRow(root.path(), "Tabella1", {{"Categoria", "altrui"}});
    }

    // Takes a new snapshot by path at each call instead of reading through the RecordSet under
    // test. The values keep the snapshot's row order, so comparing the vectors checks order as
    // well as content.
    std::vector<std::string> texts(std::string_view table, std::string_view field) {
        const harness::TableSnapshot shown = harness::snapshotReportTables(root.path()).table(table);
        std::vector<std::string> values;
        for (std::size_t i = 0; i < shown.rows.size(); ++i) values.push_back(shown.text(i, field));
        return values;
    }

    // Declared first and so destroyed last: the database and the engine are gone before the root
    // is.
    core::testing::TestRoot root;
    std::shared_ptr<db::Database> database;
    harness::CapturingReportEngine engine;
    const PrintoutRequest tariffs{"TARIFFE.RPT", "Tariffe", report::Destination::Printer};
    const std::vector<ReportRow> rows{{{"Categoria", std::string("D7")}, {"Diurno", std::string("1.234,50")}},
                                      {{"Categoria", std::string("A1")}}};
};

TEST_F(PrintoutRunTest, TheRunReadsItsRowsAndOnlyThoseAreRemoved) {
    db::RecordSet tabella1(database, "Tabella1");
    EXPECT_EQ(printout::runPrintout(engine, tabella1, rows, tariffs), "");
    const harness::CapturedRun& run = engine.lastRun();
    ASSERT_TRUE(run.ran) << run.error;
    // The request says TARIFFE.RPT; the engine must receive the name as resolveName found it in
    // Stampe.
    EXPECT_EQ(std::filesystem::path(run.reportFileName).filename(), "tariffe.rpt");
    EXPECT_EQ(run.windowTitle, "Tariffe");
    EXPECT_EQ(run.destination, report::Destination::Printer);
    const harness::TableSnapshot& shown = run.tables.table("Tabella1");
    // Index 0 is "altrui", 1 and 2 are this run's rows. The report reads the whole table, so a row
    // another printout left is printed too; only the removal tells them apart.
    ASSERT_EQ(shown.rows.size(), 3u);
    EXPECT_EQ(shown.text(1, "Diurno"), "1.234,50");
    EXPECT_EQ(texts("Tabella1", "Categoria"), std::vector<std::string>{"altrui"});
}

TEST_F(PrintoutRunTest, AFailedRunIsToldAndStillRemovesItsRows) {
    engine.failNextRun("stampante non pronta");
    db::RecordSet tabella1(database, "Tabella1");
    // The engine's own text must come back unchanged. The stock sentence stands in only when
    // lastError is empty, and a removal failure is returned only when the run itself succeeded.
    EXPECT_EQ(printout::runPrintout(engine, tabella1, rows, tariffs), "stampante non pronta");
    EXPECT_EQ(texts("Tabella1", "Categoria"), std::vector<std::string>{"altrui"});
}

// A printout that alone fills its tables empties them after the run, whatever the run returned:
// the row an interrupted printout left is printed once, with this one's, and then goes. Without
// a run (a row that cannot be stored) only its own rows go.
TEST_F(PrintoutRunTest, APrintoutThatOwnsItsTablesEmptiesThemAfterTheRun) {
    PrintoutRequest owning = tariffs;
    owning.afterRun = printout::AfterRun::EmptyTables;
    db::RecordSet tabella1(database, "Tabella1");
    db::RecordSet tabella5(database, "Tabella5");
    harness::addReportRow(root.path(), "Tabella5", {{"Comune", "altrui"}});
    harness::addReportRow(root.path(), "Tabella6", {{"DataA", "01-05-24"}});
    for (const bool fails : {false, true}) {
        SCOPED_TRACE(fails ? "failed run" : "run");
        // The first pass emptied both tables, so the foreign rows go in again; without them the
        // counts of 3 and 2 below would be 2 and 1.
        if (fails) {
            harness::addReportRow(root.path(), "Tabella1", {{"Categoria", "altrui"}});
            harness::addReportRow(root.path(), "Tabella5", {{"Comune", "altrui"}});
            engine.failNextRun("stampante non pronta");
        }
        PrintoutRun printout(engine);
        printout.add(tabella1, rows);
        printout.add(tabella5, ReportRow{{"Comune", std::string("Comune di Prova")}});
        EXPECT_EQ(printout.run(owning), fails ? "stampante non pronta" : "");
        EXPECT_EQ(engine.lastRun().tables.rowCount("Tabella1"), 3u);
        EXPECT_EQ(engine.lastRun().tables.rowCount("Tabella5"), 2u);
        EXPECT_TRUE(texts("Tabella1", "Categoria").empty());
        EXPECT_TRUE(texts("Tabella5", "Comune").empty());
        // A table it added nothing to is not its own.
        EXPECT_EQ(harness::snapshotReportTables(root.path()).rowCount("Tabella6"), 1u);
    }
    harness::addReportRow(root.path(), "Tabella1", {{"Categoria", "altrui"}});
    // The second row makes add throw, so runPrintout returns before run, the one place where
    // afterRun is looked at: EmptyTables has no effect here.
    EXPECT_NE(printout::runPrintout(engine, tabella1, {rows[0], ReportRow{{"NoSuchField", std::string("x")}}}, owning), "");
    EXPECT_EQ(texts("Tabella1", "Categoria"), std::vector<std::string>{"altrui"});
}

TEST_F(PrintoutRunTest, RowsOfSeveralTablesGoAlsoWhenThePrintoutStopsEarly) {
    db::RecordSet tabella1(database, "Tabella1");
    db::RecordSet tabella5(database, "Tabella5");
    {
        // This scope ends without a run or a discard, so the destructor has to remove the rows;
        // the checks after the brace depend on that.
        PrintoutRun printout(engine);
        printout.add(tabella5, ReportRow{{"Comune", std::string("Comune di Prova")}});
        printout.add(tabella1, rows);
        // Another printout's row lands between two of ours: it stays.
        harness::addReportRow(root.path(), "Tabella1", {{"Categoria", "intercalata"}});
        printout.add(tabella1, rows);
        // 1 + 2 + 2, the foreign row not counted. With "altrui" at rowid 1, ours take 2-3 and 5-6
        // around the foreign 4. The gap makes remember open a second span for Tabella1, and
        // deleting span by span passes over row 4; one span from 2 to 6 would take it along.
        EXPECT_EQ(printout.rowsAdded(), 5);
        // A row that cannot be stored stops the printout; the rows before it go with the others.
        EXPECT_THROW(printout.add(tabella1, ReportRow{{"NoSuchField", std::string("x")}}), db::DbError);
    }
    EXPECT_EQ(texts("Tabella1", "Categoria"), (std::vector<std::string>{"altrui", "intercalata"}));
    EXPECT_TRUE(texts("Tabella5", "Comune").empty());
    EXPECT_TRUE(engine.runs().empty());
}

// Rows built as they go in: every one stored in its order across several stretches, built once
// each and never all at once; a row that cannot be stored, or cannot be built, part-way takes the
// earlier ones with it.
TEST_F(PrintoutRunTest, RowsBuiltAsTheyGoInAreStoredInOrderAndNeverAllHeldAtOnce) {
    db::RecordSet tabella1(database, "Tabella1");
    // With 256 rows to a stretch, 1000 rows go in as 256, 256, 256 and 232. Row 700 lies in the
    // third stretch (512 to 767), so either fault strikes when two full stretches are already
    // stored and have to be taken out again.
    constexpr std::size_t kRows = 1000;
    enum class Fault { None, NotStored, NotBuilt };
    for (const Fault fault : {Fault::None, Fault::NotStored, Fault::NotBuilt}) {
        SCOPED_TRACE(fault == Fault::None ? "all stored" : fault == Fault::NotStored ? "row 700 cannot be stored"
                                                                                     : "row 700 cannot be built");
        std::atomic<std::size_t> built = 0;
        std::atomic<std::int64_t> storedBeforeTheLastBuilt = 0;
        {
            PrintoutRun printout(engine);
            const auto build = [&](std::size_t i) {
                ++built;
                if (i == 700 && fault == Fault::NotStored) return ReportRow{{"NoSuchField", std::string("x")}};
                if (i == 700 && fault == Fault::NotBuilt) throw std::runtime_error("not built");
                return ReportRow{{"Categoria", 'C' + std::to_string(i)}};
            };
            if (fault == Fault::NotStored) {
                EXPECT_THROW(printout.addBuilt(tabella1, kRows, build), db::DbError);
                // Leaves the scope of the printout, so its destructor clears the rows. The checks
                // on the captured run are for the pass without a fault alone.
                continue;
            }
            if (fault == Fault::NotBuilt) {
                EXPECT_THROW(printout.addBuilt(tabella1, kRows, build), std::runtime_error);
                continue;
            }
            printout.addBuilt(tabella1, kRows, [&](std::size_t i) {
                // Read while row 999 is being built: the three stretches before it are in, so 768
                // rows are counted. Were all the rows built before the first was stored, this
                // would be 0.
                if (i == kRows - 1) storedBeforeTheLastBuilt = printout.rowsAdded();
                return build(i);
            });
            EXPECT_EQ(built, kRows);
            EXPECT_GT(storedBeforeTheLastBuilt, 0);
            EXPECT_EQ(printout.rowsAdded(), static_cast<std::int64_t>(kRows));
            ASSERT_EQ(printout.run(tariffs), "");
        }
        const harness::TableSnapshot& shown = engine.lastRun().tables.table("Tabella1");
        // One more for "altrui" at index 0, which is why built row i is looked up at i + 1.
        ASSERT_EQ(shown.rows.size(), kRows + 1);
        for (std::size_t i = 0; i < kRows; ++i) EXPECT_EQ(shown.text(i + 1, "Categoria"), 'C' + std::to_string(i));
    }
    // Stands after all three passes, so rows left behind by either fault would show here.
    EXPECT_EQ(texts("Tabella1", "Categoria"), std::vector<std::string>{"altrui"});
}

TEST_F(PrintoutRunTest, ARowThatCannotBeStoredNeverRunsTheReport) {
    db::RecordSet tabella1(database, "Tabella1");
    const std::string failure = printout::runPrintout(
        engine, tabella1, {rows[0], ReportRow{{"NoSuchField", std::string("x")}}}, tariffs);
    EXPECT_NE(failure, "");
    // Tells a report never started from one that started and failed: a failed run would be in this
    // list too.
    EXPECT_TRUE(engine.runs().empty());
    EXPECT_EQ(texts("Tabella1", "Categoria"), std::vector<std::string>{"altrui"});
}

}  // namespace

// Thousands of rows pass through the write-ahead log in one commit; once they are gone the log is
// emptied, so that printout after printout it does not keep their size on disk.
TEST_F(PrintoutRunTest, TheLogOfTheReportDatabaseDoesNotKeepAPrintoutsRows) {
    std::vector<ReportRow> many;
    // 3000 rows with 200 characters in one field alone make 600,000 bytes, so a log that was not
    // emptied shows plainly in its size.
    for (int i = 0; i < 3000; ++i)
        many.push_back({{"Categoria", 'D' + std::to_string(i)}, {"Diurno", std::string(200, 'x')}});
    const std::filesystem::path log = db::reportDatabasePath(core::stampeDir()).string() + "-wal";
    db::RecordSet tabella1(database, "Tabella1");
    // The counter has the name of the namespace, yet printout:: in the body still finds the
    // namespace, because lookup before :: passes over variables.
    for (int printout = 0; printout < 2; ++printout) {
        EXPECT_EQ(printout::runPrintout(engine, tabella1, many, tariffs), "");
        EXPECT_EQ(engine.lastRun().tables.table("Tabella1").rows.size(), 3001u);
        std::error_code missing;
        // The overload with an error code does not throw when there is no log file. It then
        // returns the largest value of its type, so missing has to be tested beside the size; no
        // file counts as an emptied log.
        const std::uintmax_t size = std::filesystem::file_size(log, missing);
        EXPECT_TRUE(missing || size == 0) << size << " bytes left in the log";
    }
    EXPECT_EQ(texts("Tabella1", "Categoria"), std::vector<std::string>{"altrui"});
}
