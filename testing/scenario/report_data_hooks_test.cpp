// The data statements over the real report database of a session.
#include "testing/scenario/report_data_hooks.h"

#include "testing/scenario/scenario_runner.h"

#include <gtest/gtest.h>

#include <sstream>

namespace harness {
namespace {

class ReportDataHooksTest : public ::testing::Test {
protected:
    // Members are built before this body runs, so hooks and session both exist; the capturing
    // engine must be in place before a test asks the session for it.
    ReportDataHooksTest() { hooks.prepareSession(session); }

    std::string play(const std::string& scenario) {
        // Each call gets a new runner over the same session: rows added by one call are there for
        // the next, while line numbers start again at 1.
        ScenarioRunner runner(session, hooks);
        addBuiltInStatements(runner);
        addDataStatements(runner);
        std::istringstream in(scenario);
        std::ostringstream out;
        runner.run(in, "t.scn", out);
        return out.str();
    }

    DataHooks hooks = reportDataHooks();
    Session session;
};

TEST_F(ReportDataHooksTest, RowsAndRunsOfTheSessionsReportDatabase) {
    EXPECT_EQ(play("copy-data\n"
                   "table Tabella1 add Categoria=D7 Diurno=\"1.234,50\"\n"
                   "expect table Tabella1 rows 1\n"),
              "");
    auto& engine = *session.reportEngine();
    // The path is in capitals and has folders, while the expectation below says just
    // "tariffe.rpt": the folder is cut off and case is ignored.
    engine.setReportFileName("C:\\Program Files\\Tolvarine\\Stampe\\TARIFFE.RPT");
    engine.setDestination(report::Destination::Printer);
    ASSERT_TRUE(engine.run()) << engine.lastError();
    EXPECT_EQ(play("expect report 1 \"tariffe.rpt\" dest 1\n"
                   "expect report 1 Tabella1 rows 1\n"
                   "expect report 1 Tabella1 1 Diurno \"1.234,50\"\n"
                   "expect table Tabella9 rows 0\n"),
              "");
    // rfind from position 0 can match only at the start, so the database's own error text after
    // the prefix is left open.
    EXPECT_EQ(play("table Tabella1 add Nessuno=1\n").rfind("t.scn:1: table Tabella1 add Nessuno=1: ", 0), 0u);
    EXPECT_EQ(play("expect table Inesistente rows 0\n").rfind("t.scn:1: expect table Inesistente rows 0: ", 0), 0u);
}

}  // namespace
}  // namespace harness
