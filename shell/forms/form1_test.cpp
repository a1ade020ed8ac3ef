/*
 * Drives the program's main window through a simulated user and clock, and checks what it shows,
 * what it writes to disk and which report rows it leaves. Most tests first lay out a data root,
 * with a report database and perhaps a stored institution name, then start the program, let the
 * splash go and work the window. Order matters: preparing the root before the start decides which
 * messages the first activation gives. Since taking the messages also empties them, each check
 * sees only what was said since the last one.
 */
#include "shell/forms/form1.h"

#include "shell/forms/frm_cancella.h"
#include "shell/forms/frm_splash.h"
#include "shell/forms/shell_form_test.h"

#include "core/file_numbers.h"

#include <gtest/gtest.h>

namespace shell {
namespace {

// Adds to the shell fixture a start that ends with the main window active again, and direct access
// to the report tables, so that tests can fill and count rows without going through the window.
class Form1Test : public testing::ShellFormTest {
protected:
    // Starts the program and lets the splash window close by itself.
    Form1& startPastSplash() {
        // An EXPECT and not an ASSERT, because an ASSERT returns without a value and this function
        // must return a reference.
        EXPECT_TRUE(app.start());
        // The five seconds count toward the banner's timer too. The window has by then been
        // activated twice, and messages from both activations are still waiting to be taken.
        user.advanceClock(5000);
        return app.form<Form1>();
    }
    std::int64_t rows(const std::string& table) {
        // A new binding for each count reads the table in the database file, not a row set that
        // the window already holds.
        return db::Binding(db::reportDatabasePath(root() / "Stampe"), table)->rowCount();
    }
    // Each row is an addNew closed by its own update, with no field set: the tests need only the
    // number of rows.
    void addRows(const std::string& table, int count) {
        db::Binding filler(db::reportDatabasePath(root() / "Stampe"), table);
        for (int i = 0; i < count; ++i) {
            filler->addNew();
            filler->update();
        }
    }
};

// Follows the whole path from an empty root to a name on the window: prompt, frame, pick, save,
// apply. Neither a report database nor a name is prepared here.
TEST_F(Form1Test, FirstStartOnAnEmptyDataRootAsksForTheInstitutionAndStoresThePick) {
    ASSERT_TRUE(app.start());
    Form1& main = app.form<Form1>();
    EXPECT_TRUE(exists("Params"));
    EXPECT_TRUE(exists("Params/Ente.dat"));
    // The start creates the file but puts no record in it. An empty file therefore means that no
    // name is stored yet, which is why the prompt follows.
    EXPECT_EQ(raw("Params/Ente.dat"), "");
    EXPECT_EQ(takeMessages(), "Borvantide: Inserire denominazione Ente\n");
    EXPECT_TRUE(main.Frame1.visible());
    EXPECT_FALSE(main.cmdApplica.visible());
    EXPECT_EQ(app.activeForm()->className(), "frmSplash");  // brought in front of the main window

    user.advanceClock(5000);  // the splash closes, the main window is active again and asks again
    EXPECT_EQ(app.findLoaded("frmSplash"), nullptr);
    EXPECT_EQ(takeMessages(), "Borvantide: Inserire denominazione Ente\n");

    // With no name stored, opening the frame also ticks Check1, so the list is ready at once. With
    // a name stored, the user has to tick it first.
    user.click(main.Frame1);
    EXPECT_EQ(takeMessages(), "Inserimento Ente: Nome Ente non ancora inserito\n");
    EXPECT_EQ(main.Check1.value(), 1);
    EXPECT_TRUE(main.cboComune.enabled());
    EXPECT_TRUE(main.cboComune.hasFocus());
    EXPECT_GT(main.cboComune.listCount(), 7000);  // the municipality list that ships
    const int roma = main.cboComune.findItem("ROMA", true);
    ASSERT_GE(roma, 0);
    user.pick(main.cboComune, roma);
    EXPECT_EQ(main.txtEnte.text(), "ROMA");

    user.click(main.cmdSalva);
    EXPECT_EQ(takeMessages(), "Inserimento Ente: Operazione terminata\n");
    // The box shows the bare name, while the file holds it padded, as does the caption set later
    // by cmdApplica.
    EXPECT_EQ(raw("Params/Ente.dat"), padded("ROMA"));
    EXPECT_FALSE(main.Frame1.visible());
    EXPECT_TRUE(main.cmdApplica.visible());

    user.click(main.cmdApplica);
    EXPECT_EQ(main.lblEnte.caption(), "Comune di " + padded("ROMA"));
    EXPECT_FALSE(main.cmdApplica.visible());
    EXPECT_TRUE(main.mnuFile.enabled());
}

TEST_F(Form1Test, PublishedValuesNameTheElectionRootAndTheReportDatabase) {
    makeReportDatabase();
    storeInstitution("ROMA");
    Form1& main = startPastSplash();
    // Appending an empty path element is what gives the expected path its separator at the end,
    // which Label3 must carry.
    EXPECT_EQ(main.Label3.caption(), (root() / "Elezioni" / "").string());
    EXPECT_EQ(main.Label4.caption(), (root() / "Stampe" / "dbStampa.db").string());
    // Text in the window's own background colour does not show, though other forms can still read
    // the caption.
    EXPECT_EQ(main.Label3.foreColor(), main.backColor());
    EXPECT_EQ(main.lblEnte.caption(), "Comune di " + padded("ROMA"));
    EXPECT_EQ(takeMessages(), "");
}

// Clearing depends on a stored name. The same activation that would empty the tables leaves the 27
// rows of Tabella1 alone while the name is missing, and takes them to 0 once it is there.
TEST_F(Form1Test, EachActivationWithAnInstitutionEmptiesEveryReportTable) {
    makeReportDatabase();
    Form1& main = startPastSplash();
    takeMessages();
    addRows("Tabella1", 27);
    addRows("Tabella8", 3);
    addRows("Tabella11", 2);

    // No institution yet: the tables are left as they are.
    user.click(main.mnuCancella);
    user.activate(main);
    EXPECT_EQ(takeMessages(), "Borvantide: Inserire denominazione Ente\n");
    EXPECT_EQ(rows("Tabella1"), 27);

    // Stored while the program runs: the next activation must read the file again, not rely on
    // what the start found.
    storeInstitution("ROMA");
    // Another window becomes active first, so that the main window really goes from inactive to
    // active.
    user.activate(app.form<frmCancella>());
    user.activate(main);
    for (std::string_view table : kReportTables) EXPECT_EQ(rows(std::string(table)), 0) << table;

    addRows("Tabella7", 4);  // left by a printout that ended before its own clearing
    user.activate(app.form<frmCancella>());
    user.activate(main);
    EXPECT_EQ(rows("Tabella7"), 0);
}

TEST_F(Form1Test, ActivationClosesFilesOneToSix) {
    makeReportDatabase();
    storeInstitution("ROMA");
    Form1& main = startPastSplash();
    // Opened only after the start, so the closing seen below cannot come from the activations at
    // startup. Numbers 7 and 8 mark the upper edge of the range that is closed.
    for (int n = 1; n <= 8; ++n) app.files().open(n, root() / "Params", std::to_string(n).append(".dat"), 10);
    user.click(main.mnuCancella);
    user.activate(main);
    for (int n = 1; n <= 6; ++n) EXPECT_FALSE(app.files().isOpen(n)) << n;
    EXPECT_TRUE(app.files().isOpen(7));
    EXPECT_TRUE(app.files().isOpen(8));
}

TEST_F(Form1Test, AReportDatabaseThatCannotBeOpenedIsNamedAndTheProgramRuns) {
    // A folder under the database's name makes the open fail, whereas a missing file might simply
    // be created.
    std::filesystem::create_directories(root() / "Stampe" / "dbStampa.db");  // a folder in its place
    storeInstitution("ROMA");
    ASSERT_TRUE(app.start());
    const std::string shown = takeMessages();
    // Only the start of the message and the path are compared, which leaves room for further text
    // after them.
    EXPECT_NE(shown.find("Borvantide: Impossibile aprire il database delle stampe\r" +
                         (root() / "Stampe" / "dbStampa.db").string()),
              std::string::npos)
        << shown;
    Form1& main = app.form<Form1>();
    EXPECT_TRUE(main.visible());
    EXPECT_EQ(main.lblEnte.caption(), "Comune di " + padded("ROMA"));
}

TEST_F(Form1Test, AnInstitutionFileThatCannotBeOpenedIsNamedNeverTakenForAMissingName) {
    std::filesystem::create_directories(root() / "Params" / "Ente.dat");  // a folder in its place
    Form1& main = startPastSplash();
    const std::string shown = takeMessages();
    // The match stops at the opening bracket, because the reason given after it can differ between
    // systems.
    EXPECT_NE(shown.find("Borvantide: Impossibile aprire il file Params/Ente.dat ("), std::string::npos) << shown;
    EXPECT_EQ(shown.find("Inserire denominazione Ente"), std::string::npos) << shown;
    // An empty file opens the frame at the start, but an unusable one must not, or the user would
    // be asked for a name that may already be stored.
    EXPECT_FALSE(main.Frame1.visible());

    user.chooseMenu(main.Ente);  // the frame names the file too, and asks for nothing
    const std::string again = takeMessages();
    EXPECT_NE(again.find("Inserimento Ente: Impossibile aprire il file Params/Ente.dat ("), std::string::npos) << again;
    EXPECT_EQ(again.find("Nome Ente non ancora inserito"), std::string::npos) << again;
    // Neither the start nor the frame may remove or replace what stands in the file's place.
    EXPECT_TRUE(std::filesystem::is_directory(root() / "Params" / "Ente.dat"));
}

TEST_F(Form1Test, MenusOpenEachFormOnceAndEsciEndsTheProgram) {
    makeReportDatabase();
    storeInstitution("ROMA");
    Form1& main = startPastSplash();
    EXPECT_EQ(main.mnuFile.caption(), "&File");
    EXPECT_EQ(main.mnu1TurnoN.caption(), "1\u00b0Turno");
    EXPECT_EQ(main.mnu1TurnoN.name(), "mnu1\u00b0TurnoN");
    // Forms that are not part of the program yet cannot be chosen.
    EXPECT_FALSE(main.mnuStrao.enabled());
    EXPECT_FALSE(main.mnuInserto.enabled());
    // Choosing a disabled entry reports false and opens nothing, so the user's path is blocked,
    // not just the look of the menu.
    EXPECT_FALSE(user.chooseMenu(main.mnuStrao));
    EXPECT_TRUE(main.mnuCancella.enabled());
    EXPECT_TRUE(main.mnuInfo.enabled());

    user.chooseMenu(main.mnuCancella);
    ui::Form* first = app.activeForm();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->className(), "frmCancella");
    user.activate(main);
    user.chooseMenu(main.mnuCancella);
    // The same pointer shows that the second choice brought the loaded form forward. The count
    // below rules out a second copy loaded behind it.
    EXPECT_EQ(app.activeForm(), first);
    int copies = 0;
    for (ui::Form* f : app.loadedForms()) copies += f->className() == "frmCancella";
    EXPECT_EQ(copies, 1);

    user.chooseMenu(main.mnuInfo);
    EXPECT_EQ(app.activeForm()->className(), "frmSplash");
    user.chooseMenu(main.mnuFileEsci);
    EXPECT_TRUE(app.ended());
    EXPECT_EQ(takeMessages(), "");
}

// A form of another part of the program, for the menus to open.
class frmVersamenti : public ui::Form {
public:
    explicit frmVersamenti(ui::Application& app) : ui::Form(app, "frmVersamenti") {}
};

TEST_F(Form1Test, AnEntryComesToLifeWhenItsFormIsPartOfTheProgram) {
    // The name given here must match the class name in the main window's task form table, and it
    // is registered before the start. mnuInsert stays disabled below, since each entry depends on
    // its own form.
    forms.add<frmVersamenti>("frmVersamenti");
    makeReportDatabase();
    storeInstitution("ROMA");
    Form1& main = startPastSplash();
    EXPECT_TRUE(main.mnuVersa.enabled());
    EXPECT_FALSE(main.mnuInsert.enabled());
    user.chooseMenu(main.mnuVersa);
    EXPECT_EQ(app.activeForm()->className(), "frmVersamenti");
    EXPECT_TRUE(main.visible());  // shown beside the main window
}

TEST_F(Form1Test, InstitutionFrameFromTheMenuWithANameStored) {
    makeReportDatabase();
    storeInstitution("ROMA");
    // Replaces the long list that ships with two names, so the counts below are exact.
    storeMunicipalities({"ABANO TERME", "ZOLA PREDOSA"});
    Form1& main = startPastSplash();

    user.chooseMenu(main.Ente);
    EXPECT_TRUE(main.Frame1.visible());
    for (ui::Menu* top : {&main.mnuFile, &main.mnuCompensoStraordinario, &main.mnuSeggi1, &main.mnuRendicont})
        EXPECT_FALSE(top->enabled()) << top->name();
    EXPECT_EQ(main.txtEnte.text(), "ROMA");  // a stored name is shown without its padding
    EXPECT_FALSE(main.cboComune.enabled());
    EXPECT_FALSE(main.cmdSalva.enabled());
    EXPECT_EQ(main.cboComune.listCount(), 2);

    user.click(main.Check1);
    EXPECT_TRUE(main.cboComune.hasFocus());
    EXPECT_TRUE(main.cmdSalva.enabled());
    EXPECT_EQ(main.cboComune.listCount(), 2);  // filled again, not twice
    EXPECT_EQ(main.cboComune.list(1), "ZOLA PREDOSA");

    // The pick changes only the frame. Command1 must leave the stored name as it was and still
    // give the menus back.
    user.pick(main.cboComune, 1);
    user.click(main.Command1);  // leaves without storing
    EXPECT_EQ(raw("Params/Ente.dat"), padded("ROMA"));
    EXPECT_FALSE(main.Frame1.visible());
    EXPECT_TRUE(main.mnuFile.enabled());
    EXPECT_EQ(takeMessages(), "");
}

TEST_F(Form1Test, ABlankNameIsNeverStored) {
    makeReportDatabase();
    Form1& main = startPastSplash();
    // Drops the prompts from the start and from the splash closing, so the next check sees only
    // the frame's message.
    takeMessages();
    user.chooseMenu(main.Ente);
    EXPECT_EQ(takeMessages(), "Inserimento Ente: Nome Ente non ancora inserito\n");
    user.click(main.cmdSalva);
    EXPECT_EQ(takeMessages(), "Inserimento Ente: Inserire denominazione Ente\n");
    EXPECT_EQ(raw("Params/Ente.dat"), "");
    // A refused save keeps the frame open for another try and does not offer cmdApplica.
    EXPECT_TRUE(main.Frame1.visible());
    EXPECT_FALSE(main.cmdApplica.visible());
}

TEST_F(Form1Test, SavedFromTheMenuTheNameShowsThroughApplyAndTheMenusComeBack) {
    makeReportDatabase();
    storeInstitution("ROMA");
    // The blanks at the end of the first entry are deliberate: the box must show the name without
    // them, and storing pads it to the record's width, not on top of them.
    storeMunicipalities({"ABANO TERME  ", "ZOLA PREDOSA"});
    Form1& main = startPastSplash();
    user.chooseMenu(main.Ente);
    user.click(main.Check1);
    user.pick(main.cboComune, 0);
    EXPECT_EQ(main.txtEnte.text(), "ABANO TERME");
    user.click(main.cmdSalva);
    EXPECT_EQ(takeMessages(), "Inserimento Ente: Operazione terminata\n");
    EXPECT_EQ(raw("Params/Ente.dat"), padded("ABANO TERME"));
    // Saving alone changes only the file. The menus stay off and the caption keeps the old name
    // until cmdApplica is clicked.
    EXPECT_FALSE(main.mnuFile.enabled());
    EXPECT_EQ(main.lblEnte.caption(), "Comune di " + padded("ROMA"));
    user.click(main.cmdApplica);
    EXPECT_EQ(main.lblEnte.caption(), "Comune di " + padded("ABANO TERME"));
    EXPECT_TRUE(main.mnuFile.enabled());
}

TEST_F(Form1Test, AnActivationWhileTheFrameIsOpenGivesTheMenusBack) {
    makeReportDatabase();
    storeInstitution("ROMA");
    Form1& main = startPastSplash();
    user.chooseMenu(main.Ente);
    ASSERT_FALSE(main.mnuFile.enabled());
    // Shown directly, because the menu that opens this window is disabled while the frame is open.
    app.form<frmCancella>().show();  // some other window of the program, then back
    user.activate(main);
    EXPECT_FALSE(main.Frame1.visible());
    EXPECT_TRUE(main.mnuFile.enabled());
    EXPECT_TRUE(main.mnuRendicont.enabled());
}

TEST_F(Form1Test, BannerComesBackEveryTenSecondsAndEachActivationHidesIt) {
    makeReportDatabase();
    storeInstitution("ROMA");
    Form1& main = startPastSplash();
    EXPECT_FALSE(main.Shape3.visible());
    EXPECT_FALSE(main.Label2.visible());
    // Five seconds passed in startPastSplash and five more here make the ten after which the
    // banner appears.
    user.advanceClock(5000);  // ten seconds since the start
    EXPECT_TRUE(main.Shape3.visible());
    EXPECT_TRUE(main.Label2.visible());
    // Taken while the shape is still growing. Comparing two widths proves the animation runs
    // without fixing the size of its steps.
    const int growing = main.Shape3.width();
    user.advanceClock(2000);
    EXPECT_GT(main.Shape3.width(), growing);
    EXPECT_EQ(main.Label2.caption(), "Versione 2024");

    user.chooseMenu(main.mnuCancella);
    user.activate(main);
    EXPECT_FALSE(main.Shape3.visible());
    EXPECT_FALSE(main.Label2.visible());
}

}  // namespace
}  // namespace shell
