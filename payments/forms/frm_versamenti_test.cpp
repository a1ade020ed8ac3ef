// The entry the printout hub uses to open the payments form in the adjustment mode, the printout
// of the contributions that finds no document to print, and a document saved again after its save
// was refused.
#include "payments/forms/frm_versamenti.h"

#include "forms_common/adjustment_payments.h"

#include "core/paths.h"
#include "core/record_file.h"
#include "core/records/employee_overtime_record.h"
#include "core/records/overtime_control_record.h"
#include "core/save_journal.h"
#include "core/records/versum_record.h"
#include "platform/db/shipped_data.h"
#include "platform/report/report_definition.h"
#include "platform/report/report_files.h"
#include "testing/capturing_report_engine.h"
#include "testing/form_test.h"

#include <filesystem>

namespace payments {
namespace {

// Each test starts from one election, "Politiche" of 05-06-24, with a single employee and no
// documents. The form is registered by the constructor under the name it is opened by.
class FrmVersamentiTest : public harness::FormTest {
protected:
    FrmVersamentiTest() {
        forms.add<frmVersamenti>("frmVersamenti");
        std::filesystem::create_directories(folder);
        core::EmployeeOvertimeRecord employee;
        employee.set(core::EmployeeOvertimeRecord::Dipendenti, 1);
        // Raw currency counts ten-thousandths: 152500 is 15,25 and the rate 88500 is 8,85.
        employee.set(core::EmployeeOvertimeRecord::CpDip, core::Currency::fromRaw(152500));
        employee.set(core::EmployeeOvertimeRecord::AliCpDip, core::Currency::fromRaw(88500));
        core::RecordFile::open(folder, "05-06-24.tvd", employee.kSize).append(employee);
        // Opened without appending anything, so the adjustment mode finds no amounts to sum.
        core::RecordFile::open(folder, "Congs.tvd", 145);
    }

    // This initializer runs after the base class is constructed and before the constructor's body,
    // which already needs the path.
    std::filesystem::path folder = core::elezioniDir() / "Politiche" / "05-06-24";
};

// The printed lists name each kind as the form's check boxes do, in every list that prints a kind.
TEST_F(FrmVersamentiTest, ThePrintedListsNameEachKindAsTheFormDoes) {
    auto& f = app.form<frmVersamenti>();
    // The names come from the form's own check boxes, so a caption changed on the form but not in
    // a report definition fails here.
    const std::vector<std::pair<std::string, std::string>> shown{
        {"Coprdi", f.Check1.caption()}, {"Cofocrdi", f.Check2.caption()}, {"Copren", f.Check3.caption()},
        {"Coirap", f.Check4.caption()}, {"Irpef", f.Check5.caption()},    {"Inail", f.Check11.caption()},
        {"Inps", f.Check17.caption()}};
    for (const char* file : {"ElenVers.rpt", "Vers.rpt", "versc.rpt"}) {
        const report::ReportDefinition definition = report::loadReportDefinition(db::shippedDataDir() / "reports" / file);
        // Counted because the comparison sits inside a condition: a list whose kind column lost
        // the field name "Mother" would otherwise pass without comparing anything.
        std::size_t kindColumns = 0;
        for (const report::ReportTableView& table : definition.tables)
            for (const report::ReportColumn& column : table.columns)
                if (column.field == "Mother") {
                    ++kindColumns;
                    EXPECT_EQ(column.names, shown) << file;
                }
        EXPECT_GT(kindColumns, 0u) << file;
    }
}

TEST_F(FrmVersamentiTest, TheHubsRequestSearchesTheElectionAndEntersTheAdjustmentModeOnce) {
    forms_common::openPaymentsForAdjustment(app, "Politiche", "05-06-24");
    auto& f = app.form<frmVersamenti>();
    EXPECT_EQ(app.activeForm(), &f);
    EXPECT_TRUE(f.Label21.visible());
    EXPECT_TRUE(f.cmdConguaglio.visible());
    EXPECT_EQ(f.cmdConguaglio.caption(), "Annulla Conguaglio");
    // An empty adjustment file: nothing due, rates of 0.
    EXPECT_EQ(f.txtContrDip.text(), "0,00");
    EXPECT_EQ(f.Label4.caption(), "0");
    EXPECT_EQ(f.lblElezione.caption(), "Politiche");
    EXPECT_EQ(f.lbldata.caption(), "del 5 Giugno 2024");
    // The searched election stays locked while the mode is on.
    EXPECT_FALSE(f.Combo1.enabled());
    // The adjustment's list is the shorter one.
    user.click(f.cmdVisualizza);
    EXPECT_EQ(f.List1.height(), 6000);
    user.click(f.cmdAnnulla3);

    // Becoming active again carries out nothing more, and a second request keeps the mode.
    f.hide();
    f.show();
    EXPECT_EQ(f.cmdConguaglio.caption(), "Annulla Conguaglio");
    forms_common::openPaymentsForAdjustment(app, "Politiche", "05-06-24");
    EXPECT_TRUE(f.Label21.visible());
    EXPECT_EQ(f.txtContrDip.text(), "0,00");
    EXPECT_TRUE(messages().empty());
}

TEST_F(FrmVersamentiTest, TheHubsRequestForNoElectionSaysSoAndLeavesTheNormalMode) {
    // The fixture creates only the folder of 05-06-24, so this date has no election behind it.
    forms_common::openPaymentsForAdjustment(app, "Politiche", "06-06-24");
    auto& f = app.form<frmVersamenti>();
    EXPECT_EQ(lastMessage(), "Data di Elezione inesistente!");
    EXPECT_FALSE(f.Label21.visible());
    EXPECT_EQ(f.cmdConguaglio.caption(), "Conguaglio");
    // A search that fails must not leave a new election folder on disk.
    EXPECT_FALSE(std::filesystem::exists(core::elezioniDir() / "Politiche" / "06-06-24"));
}

// The hub's request finds the form as the person left it: another election searched, its list
// open or a document on show, a printout waiting for "Chiudi", a document being entered.
TEST_F(FrmVersamentiTest, TheHubsRequestReplacesAnotherElectionWhollyAndKeepsAnEntryUnderWay) {
    // One case below previews a printout, which needs the shipped report definitions and an engine
    // that captures the run.
    report::installShippedData(session.dataRoot());
    session.installReportEngine<harness::CapturingReportEngine>();
    // A second election beside the fixture's. The form is brought to this one first, so a leftover
    // of 06-06-24 after the request shows that the change was not complete.
    const auto other = core::elezioniDir() / "Politiche" / "06-06-24";
    std::filesystem::create_directories(other);
    core::VersumRecord document;
    document.set(core::VersumRecord::Mother, "Coprdi");
    document.set(core::VersumRecord::Son, "Mod. F24");
    document.set(core::VersumRecord::Data, "16-06-24");
    document.set(core::VersumRecord::Sonocosi, "in originale e copia autenticata");
    core::RecordFile::open(other, "Versum.tvd", document.kSize).append(document);
    core::RecordFile::open(other, "Meirin.tvd", 86);
    core::RecordFile::open(other, "06-06-24.tvd", core::EmployeeOvertimeRecord::kSize);
    // One state the person may leave the form in. The function brings the searched form to that
    // state, and handedOver tells whether the request may then replace the election. It is a plain
    // function pointer, so the lambdas capture nothing and receive the form and the user as
    // arguments.
    struct Case {
        const char* what;
        void (*leave)(frmVersamenti&, ui::UserActions&);
        bool handedOver;
    };
    const Case cases[] = {
        {"searched", [](frmVersamenti&, ui::UserActions&) {}, true},
        {"its list open", [](frmVersamenti& f, ui::UserActions& user) { user.click(f.cmdVisualizza); }, true},
        {"a document on show",
         [](frmVersamenti& f, ui::UserActions& user) {
             user.click(f.cmdVisualizza);
             // The document is found by the start of its list line, since its position depends on
             // what else the list shows. The enabled delete button afterwards proves that a line
             // was really picked.
             for (int i = 0; i < f.List1.listCount(); ++i)
                 if (f.List1.list(i).starts_with("Mod. F24")) user.pick(f.List1, i);
             EXPECT_TRUE(f.cmdElimina.enabled());
         },
         true},
        {"a printout waiting for \"Chiudi\"",
         [](frmVersamenti& f, ui::UserActions& user) {
             user.click(f.Check15);
             user.click(f.cmdVideo);
             EXPECT_TRUE(f.cmdTermina.enabled());
         },
         true},
        {"a document being entered",
         [](frmVersamenti& f, ui::UserActions& user) {
             // Starting an entry and ticking a kind is unsaved work, the one state in which the
             // request must leave the election alone.
             user.click(f.cmdInserire);
             user.click(f.Check1);
         },
         false},
    };
    for (const Case& c : cases) {
        auto& f = app.form<frmVersamenti>();
        f.show();
        f.Combo1.setText("Politiche");
        f.txtDataEle.setText("06-06-24");
        // Asserted, because a search that did not go through would make the rest of the case
        // meaningless.
        ASSERT_TRUE(user.click(f.cmdAnteprima)) << c.what;
        ASSERT_FALSE(f.cmdAnteprima.enabled()) << c.what;
        c.leave(f, user);

        // True even when an entry holds the request back, so the result alone does not tell
        // whether the election changed.
        EXPECT_TRUE(forms_common::openPaymentsForAdjustment(app, "Politiche", "05-06-24")) << c.what;
        EXPECT_TRUE(f.visible()) << c.what;
        // With an entry under way the form keeps 06-06-24, the normal mode and "del 6 Giugno
        // 2024"; in the other states it moves to 05-06-24 in the adjustment mode.
        EXPECT_EQ(f.txtDataEle.text(), c.handedOver ? "05-06-24" : "06-06-24") << c.what;
        EXPECT_EQ(f.Label21.visible(), c.handedOver) << c.what;
        EXPECT_EQ(f.cmdConguaglio.caption(), c.handedOver ? "Annulla Conguaglio" : "Conguaglio") << c.what;
        EXPECT_EQ(f.lbldata.caption(), c.handedOver ? "del 5 Giugno 2024" : "del 6 Giugno 2024") << c.what;
        EXPECT_FALSE(f.List1.visible()) << c.what;
        EXPECT_EQ(f.cmdElimina.enabled(), false) << c.what;
        if (c.handedOver) EXPECT_TRUE(f.cmdInserire.enabled()) << c.what;
        else EXPECT_EQ(f.Check1.value(), 1) << c.what;
        // Unloaded so that the next case does not inherit this one's state.
        f.unload();
    }
    EXPECT_TRUE(messages().empty());
}

TEST_F(FrmVersamentiTest, TheContributionsOfAnElectionWhoseDocumentsWentRunNoReport) {
    report::installShippedData(session.dataRoot());
    auto& engine = session.installReportEngine<harness::CapturingReportEngine>();
    core::VersumRecord document;
    document.set(core::VersumRecord::Mother, "Coprdi");
    // The document must exist while the election is searched and the printout chosen; it is
    // removed only just before printing.
    core::RecordFile::open(folder, "Versum.tvd", document.kSize).append(document);
    auto& f = app.form<frmVersamenti>();
    f.show();
    f.Combo1.setText("Politiche");
    f.txtDataEle.setText("05-06-24");
    user.click(f.cmdAnteprima);
    user.click(f.Check16);
    // Empties the file behind the form's back, so the print step has to notice by itself that no
    // document is left.
    std::filesystem::resize_file(folder / "Versum.tvd", 0);
    user.click(f.cmdStampa);
    EXPECT_EQ(lastMessage(), "Per questo tipo di elezione non sono stati inseriti dati");
    EXPECT_TRUE(engine.runs().empty());
    // The form still ends in the state after a printout, with only "Chiudi" to go on, although no
    // report ran.
    EXPECT_FALSE(f.cmdStampa.enabled());
    EXPECT_TRUE(f.cmdTermina.enabled());
}

// An INAIL document carries its due date into the totals record: a refused save stores neither,
// and "Salva" again stores the document once, with the date, as if the first had never been tried.
TEST_F(FrmVersamentiTest, ADocumentSavedAgainAfterARefusedSaveIsStoredOnce) {
    core::OvertimeControlRecord control;
    control.set(core::OvertimeControlRecord::datainail, "31-07-24");
    // 120000 raw is 12,00, the total the saved document is expected to carry.
    control.set(core::OvertimeControlRecord::inail, core::Currency::fromRaw(120000));
    core::RecordFile::open(folder, "Meirin.tvd", control.kSize).write(1, control);
    auto& f = app.form<frmVersamenti>();
    f.show();
    f.Combo1.setText("Politiche");
    f.txtDataEle.setText("05-06-24");
    ASSERT_TRUE(user.click(f.cmdAnteprima));
    ASSERT_TRUE(user.click(f.cmdInserire));
    ASSERT_TRUE(user.click(f.Check11));
    // Ticking Check11 alone also sets Check12.
    ASSERT_EQ(f.Check12.value(), 1);
    ASSERT_TRUE(user.replaceText(f.txtDatainail, "30-07-24"));
    // Leaves the date box by keyboard, as a person would before saving.
    ASSERT_TRUE(user.pressKey(f, ui::Key::forCode(ui::keys::Tab)));

    // With a record length of 1 the length comes out in bytes: one stored document gives exactly
    // VersumRecord::kSize, a duplicate would give twice that.
    const auto stored = [this](std::string_view name) {
        return core::RecordFile::open(folder, name, 1).length();
    };
    // Reads the date from disk each time, so it shows what was stored and not what the form
    // displays.
    const auto storedDate = [this] {
        core::OvertimeControlRecord record;
        core::RecordFile::open(folder, "Meirin.tvd", record.kSize).read(1, record.span());
        return record.get(core::OvertimeControlRecord::datainail);
    };
    core::testing::blockSaves();
    ASSERT_TRUE(user.click(f.cmdSalva));
    // The refusal names the totals file, yet the documents file must stay empty too: the two are
    // stored together or not at all.
    EXPECT_EQ(lastMessage(), "Impossibile salvare il file Elezioni/Politiche/05-06-24/Meirin.tvd (Is a directory)");
    EXPECT_EQ(stored("Versum.tvd"), 0u);
    EXPECT_EQ(storedDate(), "31-07-24");
    // The entry stays open after the refusal, so the person can press "Salva" again without
    // retyping.
    EXPECT_TRUE(f.cmdSalva.enabled());
    EXPECT_FALSE(f.cmdAggiungi.enabled());

    core::testing::unblockSaves();
    ASSERT_TRUE(user.click(f.cmdSalva));
    // Still the one message of the refused save; the second save succeeds silently.
    EXPECT_EQ(messages().size(), 1u);
    ASSERT_EQ(stored("Versum.tvd"), core::VersumRecord::kSize);
    core::VersumRecord document;
    core::RecordFile::open(folder, "Versum.tvd", document.kSize).read(1, document);
    // Stored text fills its field with blanks, here "Inail" and five more to make ten characters.
    EXPECT_EQ(document.get(core::VersumRecord::Mother), "Inail     ");
    EXPECT_EQ(document.get(core::VersumRecord::Data), "30-07-24");
    EXPECT_EQ(document.get(core::VersumRecord::Importo), core::Currency::fromRaw(120000));
    EXPECT_EQ(storedDate(), "30-07-24");
    // Still a single record: the new date overwrites record 1 instead of adding another.
    EXPECT_EQ(stored("Meirin.tvd"), core::OvertimeControlRecord::kSize);
    EXPECT_FALSE(f.cmdSalva.enabled());
    EXPECT_TRUE(f.cmdAggiungi.enabled());
    EXPECT_FALSE(core::saveJournalPending());
}

}  // namespace
}  // namespace payments
