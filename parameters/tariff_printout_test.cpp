#include "parameters/tariff_printout.h"

#include "core/paths.h"
#include "core/test_root.h"
#include "platform/db/report_database.h"
#include "platform/db/shipped_data.h"

#include <gtest/gtest.h>

namespace {

// Reads the table at the run, as the report does, through a cursor of its own.
class SnapshotEngine : public report::ReportEngine {
public:
    explicit SnapshotEngine(std::shared_ptr<db::Database> database) : database_(std::move(database)) {}
    bool run() override {
        ++runs;
        db::RecordSet table(database_, "Tabella1");
        rowsAtRun.clear();
        while (table.hasCurrentRow()) {
            rowsAtRun.push_back(table.text("Categoria") + "|" + table.text("Exqualifica") + "|" + table.text("Diurno") +
                                "|" + table.text("FestNo") + "|" + table.text("NottFe"));
            table.moveNext();
        }
        return succeed;
    }
    std::string lastError() const override { return succeed ? "" : "stampante non pronta"; }

    bool succeed = true;
    int runs = 0;
    std::vector<std::string> rowsAtRun;

private:
    std::shared_ptr<db::Database> database_;
};

class TariffPrintoutTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directories(core::stampeDir());
        const auto file = db::reportDatabasePath(core::stampeDir());
        db::ensureReportDatabase(file, db::readWholeFile(db::shippedDataDir() / "report_tables.sql"));
        database = db::Database::open(file);
    }

    std::vector<std::string> rowsNow() {
        db::RecordSet table(database, "Tabella1");
        std::vector<std::string> rows;
        while (table.hasCurrentRow()) {
            rows.push_back(table.text("Categoria"));
            table.moveNext();
        }
        return rows;
    }

    core::testing::TestRoot root;
    std::shared_ptr<db::Database> database;
    const std::vector<parameters::TariffPrintRow> rows{
        {"D7", "-", "1.234,50", "", "16,38"}, {"D6", "-", "1", "2", "3"}, {"A1", "-", "x", "y", "z"}};
};

TEST_F(TariffPrintoutTest, ReportReadsTheRowsWhichAreGoneAfterwards) {
    SnapshotEngine engine(database);
    db::RecordSet tabella1(database, "Tabella1");
    EXPECT_EQ(parameters::printTariffTable(tabella1, engine, rows), "");
    EXPECT_EQ(engine.runs, 1);
    EXPECT_EQ(engine.rowsAtRun, (std::vector<std::string>{"D7|-|1.234,50||16,38", "D6|-|1|2|3", "A1|-|x|y|z"}));
    EXPECT_EQ(std::filesystem::path(engine.reportFileName()).filename(), "tariffe.rpt");
    EXPECT_EQ(engine.destination(), report::Destination::Window);
    EXPECT_TRUE(rowsNow().empty());
}

TEST_F(TariffPrintoutTest, FailedRunStillRemovesExactlyTheRowsItAdded) {
    {
        db::RecordSet earlier(database, "Tabella1");
        earlier.addNew();
        for (const char* field : {"Categoria", "Exqualifica", "Diurno", "FestNo", "NottFe"})
            earlier.setField(field, std::string("left by another printout"));
        earlier.update();
    }
    SnapshotEngine engine(database);
    engine.succeed = false;
    db::RecordSet tabella1(database, "Tabella1");
    EXPECT_EQ(parameters::printTariffTable(tabella1, engine, rows), "stampante non pronta");
    EXPECT_EQ(engine.rowsAtRun.size(), 4u);
    EXPECT_EQ(rowsNow(), (std::vector<std::string>{"left by another printout"}));
}

}  // namespace
