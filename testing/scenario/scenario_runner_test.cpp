// The runner's report: one readable line per failed statement, and the totals.
#include "core/read_only_data.h"
#include "testing/demo/demo_forms.h"
#include "testing/scenario/scenario_runner.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

namespace harness {
namespace {

struct Played {
    ScenarioTotals totals;
    std::string report;
};

// Plays one scenario in a new session with the demo forms registered, so no state of the session
// passes from one call to the next. The runner keeps a reference to `data`; a default argument
// lives until the caller's full expression ends, which is long enough here.
Played play(const std::string& scenario, const DataHooks& data = {}) {
    ui::FormRegistry forms;
    demo::registerDemoForms(forms);
    Session session(&forms);
    // Calling an empty std::function throws, and the default DataHooks has no prepareSession,
    // hence the check.
    if (data.prepareSession) data.prepareSession(session);
    ScenarioRunner runner(session, data);
    addBuiltInStatements(runner);
    addDataStatements(runner);
    std::istringstream in(scenario);
    std::ostringstream out;
    const ScenarioTotals totals = runner.run(in, "t.scn", out);
    return {totals, out.str()};
}

TEST(ScenarioRunner, EachFailedStatementGivesOneLineNamingWhatWasFound) {
    struct Case {
        const char* statement;
        const char* line;
    };
    // Each pair holds a statement and the report text it must give, without the file and line
    // prefix, which is the same for all cases.
    const Case cases[] = {
        {"expect frmDemo.lblEco caption \"Nome: x\"", "expect frmDemo.lblEco caption \"Nome: x\": found \"\""},
        {"expect frmDemo.txtNome text \"a\\rb\"", "expect frmDemo.txtNome text \"a\\rb\": found \"\""},
        {"expect frmDemo.txtImporto enabled", "expect frmDemo.txtImporto enabled: it is disabled"},
        {"expect frmDemo.cmdSalva focused", "expect frmDemo.cmdSalva focused: txtNome has the focus"},
        {"expect frmDemo.cboTipo value 1", "expect frmDemo.cboTipo value 1: found -1"},
        {"expect frmDemo.grdElenco cell 9 0 \"x\"", "expect frmDemo.grdElenco cell 9 0 \"x\": the grid has 4 rows and 2 columns"},
        {"expect frmDemo.nothing text \"x\"", "expect frmDemo.nothing text \"x\": frmDemo has no control nothing"},
        {"expect frmDemoNote visible", "expect frmDemoNote visible: frmDemoNote is not loaded"},
        {"click frmDemo.txtImporto", "click frmDemo.txtImporto: txtImporto is disabled"},
        {"pick frmDemo.cboTipo \"Regionali\"", "pick frmDemo.cboTipo \"Regionali\": cboTipo has no item \"Regionali\""},
        {"pick frmDemo.cboTipo #7", "pick frmDemo.cboTipo #7: cboTipo has no item #7"},
        {"key frmDemo F13", "key frmDemo F13: unknown key \"F13\""},
        {"expect msg \"x\"", "expect msg \"x\": no message box was shown"},
        {"expect Params/Demo.dat 0 i16 1", "expect Params/Demo.dat 0 i16 1: the file is missing"},
        {"file ../outside size 1", "file ../outside size 1: a path may not leave the data root: \"../outside\""},
        {"expect printed 1 \"x\"", "expect printed 1 \"x\": 0 lines were printed"},
        {"fly frmDemo", "fly frmDemo: unknown statement \"fly\""},
        {"type frmDemo.txtNome \"open", "type frmDemo.txtNome \"open: a string is not closed"},
        {"clock", "clock: usage: clock MS"},
        {"copy-data", "copy-data: not available: no report database is connected to the scenario runner"},
    };
    for (const auto& c : cases) {
        const Played p = play(std::string("start\n") + c.statement + "\n");
        // Comparing the whole report also shows that start failed nothing and that the statement
        // was reported once.
        EXPECT_EQ(p.report, std::string("t.scn:2: ") + c.line + "\n") << c.statement;
        EXPECT_EQ(p.totals.failed, 1) << c.statement;
    }
}

TEST(ScenarioRunner, CountsPassedExpectationsAndSkipsCommentsAndBlankLines) {
    const Played p = play(
        "# a comment\n"
        "\n"
        "start   # the main window\n"
        "expect frmDemo active\n"
        "pick frmDemo.cboTipo #1\n"
        "expect frmDemo.cboTipo text \"Politiche\"\n");
    EXPECT_EQ(p.report, "");
    EXPECT_EQ(p.totals.passed, 2);
    EXPECT_EQ(p.totals.failed, 0);
}

TEST(ScenarioRunner, AQuestionNobodyAnsweredAndAnAnswerNobodyTookFail) {
    const Played unanswered = play("start\ntype frmDemo.txtNome \"a\"\nclick frmDemo.cmdSalva\n");
    EXPECT_EQ(unanswered.report, "t.scn:3: click frmDemo.cmdSalva: a Yes/No box nobody answered: \"Salvare i dati?\"\n");
    const Played unused = play("start\nanswer yes\n");
    EXPECT_EQ(unused.report, "t.scn:2: end of scenario: answer yes was queued but no box took it\n");
}

TEST(ScenarioRunner, PokedFieldsReadBackAsWritten) {
    // The fields lie end to end: i16 at 0 takes 2 bytes, i32 at 2 takes 4, cur at 6 takes 8,
    // text:6 at 14 takes 6 and bytes:2 at 20 takes 2, which gives the size of 22. The size is
    // asked for with other capitals in the path and still finds the file. Read as bytes, the text
    // shows one byte, E0, for the accented letter and a space, 20, as padding.
    const Played p = play(
        "poke Elezioni/X/a.tvd 0 i16 -2\n"
        "poke Elezioni/X/a.tvd 2 i32 70000\n"
        "poke Elezioni/X/a.tvd 6 cur 1234.5\n"
        "poke Elezioni/X/a.tvd 14 text:6 \"città\"\n"
        "poke Elezioni/X/a.tvd 20 bytes:2 \"0aFF\"\n"
        "expect file elezioni/x/A.TVD size 22\n"
        "expect Elezioni/X/a.tvd 0 i16 -2\n"
        "expect Elezioni/X/a.tvd 2 i32 70000\n"
        "expect Elezioni/X/a.tvd 6 cur 1234.5000\n"
        "expect Elezioni/X/a.tvd 14 text:6 \"città\"\n"
        "expect Elezioni/X/a.tvd 14 bytes:6 \"63 69 74 74 E0 20\"\n"
        "expect Elezioni/X/a.tvd 20 bytes:2 \"0AFF\"\n"
        "expect Elezioni/X/a.tvd 6 cur 1234.4\n"
        "poke Elezioni/X/a.tvd 0 i16 40000\n"
        "file Params/Ente.dat text \"Comune\"\n"
        "expect file Params/Ente.dat size 6\n"
        "expect file Params/Nothing.dat missing\n");
    EXPECT_EQ(p.report,
              "t.scn:13: expect Elezioni/X/a.tvd 6 cur 1234.4: found \"1234.5\"\n"
              "t.scn:14: poke Elezioni/X/a.tvd 0 i16 40000: not a value for this field: 40000\n");
    EXPECT_EQ(p.totals.passed, 9);
}

// A set-up whose bytes never reach the disk (here a full one) fails loudly, with the reason: the
// write is only known to fail when the file is closed.
TEST(ScenarioRunner, ASetUpTheDiskRefusesFailsItsScenario) {
    if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full to stand for a full disk";
    ui::FormRegistry forms;
    demo::registerDemoForms(forms);
    Session session(&forms);
    // The folder has to exist before a link can be made in it.
    std::filesystem::create_directories(session.dataRoot() / "Params");
    // The link gives the device an ordinary path inside the data root, so the file statement
    // reaches it without leaving the root.
    std::filesystem::create_symlink("/dev/full", session.dataRoot() / "Params" / "Full.dat");
    ScenarioRunner runner(session, {});
    addBuiltInStatements(runner);
    std::istringstream in("file Params/Full.dat size 10\nfile Params/Full.dat text \"Comune\"\n");
    std::ostringstream out;
    const ScenarioTotals totals = runner.run(in, "t.scn", out);
    // The first failure does not stop the run: the second statement is tried too and gives the
    // same reason.
    EXPECT_EQ(totals.failed, 2);
    const std::string expected = std::string(kSetUpFailed) + ": cannot write " +
                                 (session.dataRoot() / "Params" / "Full.dat").string() + " (No space left on device)";
    EXPECT_EQ(out.str(), "t.scn:1: file Params/Full.dat size 10: " + expected + "\nt.scn:2: file Params/Full.dat text \"Comune\": " +
                             expected + "\n");
}

// read-only opens the data read-only for the run, as a start without the root to itself does; after
// the start it is too late, and says so.
TEST(ScenarioRunner, ReadOnlyComesBeforeStartAndOpensTheDataReadOnly) {
    const Played before = play("read-only\nstart\n");
    EXPECT_EQ(before.report, "");
    // play has returned and its session is gone, yet the flag is still set, so it is state of the
    // process and not of the session. The second play has to bring it back to false.
    EXPECT_TRUE(core::dataReadOnly());
    const Played after = play("start\nread-only\n");
    // The refused statement fails without changing the mode, as the check of the flag below
    // confirms.
    EXPECT_EQ(after.report, "t.scn:2: read-only: read-only comes before start\n");
    EXPECT_FALSE(core::dataReadOnly());
}

TEST(ScenarioRunner, MissingMeansNothingStandsThereFileOrFolder) {
    const Played p = play(
        "file Elezioni/Comunali/05-06-24/a.tvd size 4\n"
        "expect folder Elezioni/Comunali present\n"
        "expect folder Elezioni/Europee missing\n"
        "expect file Elezioni/Europee missing\n"
        "expect file Elezioni/Comunali missing\n"
        "expect folder Elezioni/Comunali missing\n"
        "expect folder Elezioni/Comunali/05-06-24/a.tvd present\n"
        "expect folder Elezioni/Comunali/05-06-24/a.tvd missing\n"
        "expect file Elezioni/Comunali size 4\n");
    // Something of the other kind does not count as missing: a folder fails "file missing" and a
    // file fails "folder missing". The message says what was found, with the size when it is a
    // file.
    EXPECT_EQ(p.report,
              "t.scn:5: expect file Elezioni/Comunali missing: a folder is there\n"
              "t.scn:6: expect folder Elezioni/Comunali missing: a folder is there\n"
              "t.scn:7: expect folder Elezioni/Comunali/05-06-24/a.tvd present: the file exists, 4 bytes\n"
              "t.scn:8: expect folder Elezioni/Comunali/05-06-24/a.tvd missing: the file exists, 4 bytes\n"
              "t.scn:9: expect file Elezioni/Comunali size 4: a folder is there\n");
    EXPECT_EQ(p.totals.passed, 3);
}

TEST(ScenarioRunner, DataStatementsGoThroughTheHooks) {
    DataHooks data;
    // The addTableRow hook stores its fields here by reference, so the test can see what the
    // statement parsed.
    std::vector<FieldValue> added;
    data.copyData = [](Session&) { return std::string(); };
    data.addTableRow = [&](Session&, const std::string& table, const std::vector<FieldValue>& fields) {
        // A text that is not empty is the failure reason and ends up in the report; returning here
        // also leaves `added` as the previous call set it.
        if (table != "Tabella1") return "no table " + table;
        added = fields;
        return std::string();
    };
    data.tableRowCount = [](Session&, const std::string&, std::string&) { return std::optional<long>(2); };
    data.reportRuns = [](Session&) {
        // One run with one table of two rows, each with a single field: Categoria is B8 in the
        // first and C4 in the second.
        ReportRunView run{"tariffe.rpt", "Tariffe", 1, {{"Tabella1", {{{"Categoria", "B8"}}, {{"Categoria", "C4"}}}}}};
        return std::vector<ReportRunView>{run};
    };
    // Runs and rows are numbered from 1, so row 2 is C4 and a report 2 does not exist. File, table
    // and field names match in any case: "TARIFFE.rpt", "tabella1" and "categoria" all find their
    // entries.
    const Played p = play(
        "copy-data\n"
        "table Tabella1 add Categoria=\"B8 \" Livello=2\n"
        "table Tabella9 add X=1\n"
        "expect table Tabella1 rows 2\n"
        "expect report 1 \"TARIFFE.rpt\" title \"Tariffe\" dest 1\n"
        "expect report 1 tabella1 rows 2\n"
        "expect report 1 Tabella1 2 categoria \"C4\"\n"
        "expect report 1 \"tariffe.rpt\" dest 0\n"
        "expect report 2 Tabella1 rows 0\n",
        data);
    // The size is asserted, not just expected, because the lines below index into the vector.
    ASSERT_EQ(added.size(), 2u);
    // The quotes keep the trailing space of "B8 " on its way to the hook, and the unquoted 2
    // arrives as text.
    EXPECT_EQ(added[0].value, "B8 ");
    EXPECT_EQ(added[1].value, "2");
    EXPECT_EQ(p.report,
              "t.scn:3: table Tabella9 add X=1: no table Tabella9\n"
              "t.scn:8: expect report 1 \"tariffe.rpt\" dest 0: the destination was 1\n"
              "t.scn:9: expect report 2 Tabella1 rows 0: 1 reports ran\n");
    EXPECT_EQ(p.totals.passed, 4);
}

TEST(ScenarioRunner, AnotherFileMayAddStatements) {
    ui::FormRegistry forms;
    Session session(&forms);
    DataHooks data;
    ScenarioRunner runner(session, data);
    addBuiltInStatements(runner);
    int seen = 0;
    // Both words form the keyword, so the handler receives just 1 and 2 as arguments and `seen`
    // becomes 2. The pass has to be reported by the handler itself, since the runner does not
    // count a statement merely for returning.
    runner.add("expect widgets", [&](Step& s) { seen = static_cast<int>(s.args.size()); s.pass(); });
    std::istringstream in("expect widgets 1 2\n");
    std::ostringstream out;
    EXPECT_EQ(runner.run(in, "t.scn", out).passed, 1);
    EXPECT_EQ(seen, 2);
}

}  // namespace
}  // namespace harness
