/*
 * Runs the tariff printout on a report database installed in a test root, with an engine that
 * captures each run. The captured tables show what the report had to read, while categoriesNow
 * shows what is left in the database afterwards; comparing the two proves that the rows were there
 * for the run and then removed.
 */
#include "parameters/tariff_printout.h"

#include "core/paths.h"
#include "core/test_root.h"
#include "platform/db/report_database.h"
#include "platform/report/report_files.h"
#include "testing/capturing_report_engine.h"

#include <gtest/gtest.h>

namespace {

class TariffPrintoutTest : public ::testing::Test {
protected:
    // The shipped data goes in first, because the report database opened next comes with it.
    void SetUp() override {
        report::installShippedData(root.path());
        database = db::Database::open(db::reportDatabasePath(core::stampeDir()));
    }

    // Takes a new snapshot at each call, so it tells the state after the run, not the one the
    // engine captured.
    std::vector<std::string> categoriesNow() {
        const harness::TableSnapshot table = harness::snapshotReportTables(root.path()).table("Tabella1");
        std::vector<std::string> rows;
        for (std::size_t i = 0; i < table.rows.size(); ++i) rows.push_back(table.text(i, "Categoria"));
        return rows;
    }

    // Members are destroyed in reverse order, so the root outlives the fixture's hold on the
    // database.
    core::testing::TestRoot root;
    std::shared_ptr<db::Database> database;
    harness::CapturingReportEngine engine;
    const std::vector<parameters::TariffPrintRow> rows{
        {"D7", "-", "1.234,50", "", "16,38"}, {"D6", "-", "1", "2", "3"}, {"A1", "-", "x", "y", "z"}};
};

TEST_F(TariffPrintoutTest, ReportReadsTheRowsWhichAreGoneAfterwards) {
    db::RecordSet tabella1(database, "Tabella1");
    EXPECT_EQ(parameters::printTariffTable(tabella1, engine, rows), "");
    ASSERT_EQ(engine.runs().size(), 1u);
    const harness::CapturedRun& run = engine.lastRun();
    EXPECT_TRUE(run.ran) << run.error;
    EXPECT_EQ(std::filesystem::path(run.reportFileName).filename(), "tariffe.rpt");
    EXPECT_EQ(run.destination, report::Destination::Window);
    const harness::TableSnapshot& shown = run.tables.table("Tabella1");
    ASSERT_EQ(shown.rows.size(), 3u);
    // The empty FestNo and the amounts arrive as the texts they were, with nothing reformatted.
    EXPECT_EQ(shown.describeRow(0), "Categoria=D7; Exqualifica=-; Diurno=1.234,50; FestNo=; NottFe=16,38");
    EXPECT_EQ(shown.text(2, "NottFe"), "z");
    EXPECT_TRUE(categoriesNow().empty());
}

// Nothing else fills Tabella1 while the click runs: a row an interrupted printout left goes with
// the tariffs, also when the run fails, and is not printed again by the next printout.
TEST_F(TariffPrintoutTest, ARowLeftInTheTableIsPrintedOnceAndGoesWithTheTariffs) {
    harness::addReportRow(root.path(), "Tabella1", {{"Categoria", "left by another printout"}});
    engine.failNextRun("stampante non pronta");
    db::RecordSet tabella1(database, "Tabella1");
    EXPECT_EQ(parameters::printTariffTable(tabella1, engine, rows), "stampante non pronta");
    // The row left before and the three tariffs make 4, so the table is not emptied before the
    // run, only after it.
    EXPECT_EQ(engine.lastRun().tables.rowCount("Tabella1"), 4u);
    EXPECT_TRUE(categoriesNow().empty());
    EXPECT_EQ(parameters::printTariffTable(tabella1, engine, rows), "");
    EXPECT_EQ(engine.lastRun().tables.table("Tabella1").text(0, "Categoria"), "D7");
    // Back to 3 rows: neither the old row nor those of the failed run came along.
    EXPECT_EQ(engine.lastRun().tables.rowCount("Tabella1"), 3u);
}

}  // namespace
