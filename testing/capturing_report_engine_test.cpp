/*
 * Checks the capturing engine against a real report database in a scratch folder. Each test writes
 * rows, names a report, calls run() and then compares the recorded runs with what was written.
 * Together the tests cover text that must survive unchanged, snapshots that must stay as they were
 * when taken, and the error texts of runs that fail.
 */
#include "testing/capturing_report_engine.h"

#include "platform/db/binding.h"
#include "platform/db/report_database.h"
#include "platform/db/scratch_folder_for_tests.h"
#include "platform/report/report_files.h"

#include <gtest/gtest.h>

#include <fstream>

namespace harness {
namespace {

// Every test gets its own folder holding the shipped report data plus elenco.rpt, a small report
// on Tabella7 whose column lines give the field, the heading and the format.
class CapturingReportEngineTest : public ::testing::Test {
protected:
    CapturingReportEngineTest() : engine(root.path()) {
        report::installShippedData(root.path());
        // The stream is a temporary, closed at the end of this statement, so the file is complete
        // before a run reads it.
        std::ofstream(root.path() / "Stampe" / "elenco.rpt") << "title: Elenco\n"
                                                                 "table: Tabella7\n"
                                                                 "column: Componente | Nome | text\n"
                                                                 "column: Indirizzo | Indirizzo | text\n"
                                                                 "column: SonoSeggio | Seggio | #####\n";
    }

    db::Binding tabella7() { return db::Binding(db::reportDatabasePath(root.path() / "Stampe"), "Tabella7"); }

    // Must stay declared before engine: members are built in this order, and the engine's
    // constructor takes root.path().
    db::ScratchFolder root;
    CapturingReportEngine engine;
};

TEST_F(CapturingReportEngineTest, ApostrophesAndAccentedLettersPassThroughUnchanged) {
    db::Binding data = tabella7();
    const std::vector<std::pair<std::string, std::string>> people = {{"D'ANGELO MARIA", "VIA FORLÌ 3"},
                                                                      {"NICOLÒ PERÈ", "PIAZZA DELL'UNITÀ"}};
    for (const auto& [name, address] : people) {
        data->addNew();
        data->setField("Componente", name);
        data->setField("Indirizzo", address);
        data->setField("SonoSeggio", std::int64_t{1});
        data->update();
    }
    // The folder in this path is not the scratch folder, yet the run has to find the elenco.rpt
    // written by the fixture.
    engine.setReportFileName("C:\\Program Files\\Tolvarine\\Stampe\\elenco.rpt");
    ASSERT_TRUE(engine.run()) << engine.lastError();
    // The lower-case table name still matches Tabella7, and the integer 1 in SonoSeggio comes out
    // as "1" through the ##### format.
    EXPECT_EQ(engine.lastRun().shownRows("tabella7"),
              (std::vector<std::vector<std::string>>{{"D'ANGELO MARIA", "VIA FORLÌ 3", "1"},
                                                     {"NICOLÒ PERÈ", "PIAZZA DELL'UNITÀ", "1"}}));
    data->moveFirst();
    EXPECT_EQ(data->text("Indirizzo"), "VIA FORLÌ 3");

    // Accented field names too: the statement row.
    db::Binding statement(db::reportDatabasePath(root.path() / "Stampe"), "Tabella9");
    statement->addNew();
    // Written as text and read back as currency with four implied decimals: 1.234,50 becomes
    // 1234.50 x 10000 = 12345000. The field name is also written and read with a different first
    // letter case.
    statement->setField("indennità", std::string("1.234,50"));
    statement->setField("Necessità1", std::int64_t{0});
    statement->update();
    statement->moveFirst();
    EXPECT_EQ(statement->currency("Indennità").raw(), 12345000);
}

TEST_F(CapturingReportEngineTest, EachRunRecordsItsSettingsAndTheRowsOfEveryTable) {
    addReportRow(root.path(), "Tabella1", {{"Categoria", "D7"}, {"Diurno", "12,50"}});
    engine.setReportFileName("TARIFFE.RPT");
    engine.setWindowTitle("COMPONENTI SEGGIO");
    engine.setDestination(report::Destination::Printer);
    ASSERT_TRUE(engine.run()) << engine.lastError();
    // Added between the two runs, so the first snapshot must still show no row in Tabella5 and the
    // second must show one.
    addReportRow(root.path(), "Tabella5", {{"Comune", "ROMA"}});
    engine.setReportFileName("elenco.rpt");
    ASSERT_TRUE(engine.run());

    ASSERT_EQ(engine.runs().size(), 2u);
    // A reference into the engine's vector, which grows with each run, so it is taken only after
    // the last run.
    const CapturedRun& first = engine.runs()[0];
    EXPECT_EQ(first.definition->title, "Compensi orari per lavoro straordinario dei dipendenti");
    EXPECT_EQ(first.tables.rowCount("Tabella1"), 1u);
    EXPECT_EQ(first.tables.rowCount("Tabella5"), 0u);
    EXPECT_EQ(first.shownRows("Tabella1")[0][2], "12,50");
    // What is not set again keeps its value from the run before.
    const CapturedRun& second = engine.lastRun();
    EXPECT_EQ(second.windowTitle, "COMPONENTI SEGGIO");
    EXPECT_EQ(second.destination, report::Destination::Printer);
    EXPECT_EQ(second.tables.rowCount("Tabella5"), 1u);
    EXPECT_TRUE(second.shownRows("Tabella1").empty());  // elenco.rpt does not show Tabella1
}

TEST_F(CapturingReportEngineTest, AReportThatCannotRunSaysWhy) {
    engine.setReportFileName("nessuno.rpt");
    EXPECT_FALSE(engine.run());
    EXPECT_EQ(engine.lastError(), "Report inesistente: nessuno.rpt");

    std::ofstream(root.path() / "Stampe" / "rotto.rpt") << "title: x\ntable: Tabella7\ncolumn: Nope | n | text\n";
    engine.setReportFileName("rotto.rpt");
    EXPECT_FALSE(engine.run());
    EXPECT_EQ(engine.lastError(), "Il report rotto.rpt usa campi inesistenti: Tabella7.Nope");

    engine.setReportFileName("elenco.rpt");
    // The forced failure must hit one run only: the same report then succeeds and lastError() is
    // empty again.
    engine.failNextRun("stampante non pronta");
    EXPECT_FALSE(engine.run());
    EXPECT_EQ(engine.lastError(), "stampante non pronta");
    EXPECT_TRUE(engine.run());
    EXPECT_EQ(engine.lastError(), "");
    // Failed runs are recorded too: the absent report, the unknown field, the forced failure and
    // the success make 4.
    EXPECT_EQ(engine.runs().size(), 4u);
    EXPECT_FALSE(engine.runs()[0].ran);
}

}  // namespace
}  // namespace harness
