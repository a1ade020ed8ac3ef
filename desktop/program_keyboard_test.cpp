// The program's own forms walked with the keyboard on the desktop, through real Qt key events: the
// main window's menus, the tabs of the pay parameters, the election-type pickers, the statement
// revision's date picker and the opening of a payment document's entry.
#include "desktop/combo_widget.h"
#include "desktop/desktop_program.h"
#include "desktop/menu_bar_view.h"
#include "desktop/smoke_files.h"
#include "desktop/smoke_fixture.h"
#include "desktop/smoke_keys.h"
#include "platform/ui/ui.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QLineEdit>
#include <QMenu>
#include <QTabWidget>

#include <filesystem>
#include <string>

namespace desktop {
namespace {

namespace fs = std::filesystem;
using smoke::press;
using smoke::type;

class ProgramKeyboard : public smoke::ProgramFixture {
protected:

    // The program started, its splash closed with a key: the main window is active.
    void startPastTheSplash(DesktopProgram& program) {
        ASSERT_TRUE(program.start());
        QTest::qWait(20);
        press(Qt::Key_Escape);
        ASSERT_EQ(program.app().findLoaded("frmSplash"), nullptr);
        QTest::qWait(20);
    }

    // `name` shown as its menu entry shows it, with the focus where the form puts it.
    ui::Form& shown(DesktopProgram& program, const char* name) {
        ui::Form& form = *program.app().form(name);
        form.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(program.windows().windowOf(form)));
        QTest::qWait(20);
        return form;
    }
};

QMenu* openMenu() { return qobject_cast<QMenu*>(QApplication::activePopupWidget()); }

TEST_F(ProgramKeyboard, AltFOpensTheFileMenuWithItsFirstEntryMarkedAndItsSubmenuClosed) {
    DesktopProgram program(registry_);
    startPastTheSplash(program);

    press(Qt::Key_F, Qt::AltModifier);
    QMenu* file = openMenu();
    ASSERT_NE(file, nullptr);
    ASSERT_NE(file->activeAction(), nullptr);
    EXPECT_EQ(file->activeAction()->text(), QStringLiteral("Tariffe"));
    ASSERT_NE(file->activeAction()->menu(), nullptr);
    EXPECT_FALSE(file->activeAction()->menu()->isVisible());   // "Tariffe" marked, not opened
    // The arrows walk the "File" menu itself: seven entries down is "Stampe", which Enter opens.
    for (int i = 0; i < 7; ++i) press(Qt::Key_Down);
    EXPECT_EQ(openMenu(), file);
    ASSERT_NE(file->activeAction(), nullptr);
    EXPECT_EQ(file->activeAction()->text(), QStringLiteral("Stampe"));
    answer(QStringLiteral("OK"));   // whatever the printouts form tells of a fresh data root
    press(Qt::Key_Return);
    QTest::qWait(50);
    answers_.clear();
    ASSERT_NE(program.app().activeForm(), nullptr);
    EXPECT_EQ(program.app().activeForm()->className(), "frmTutteStampe");
    EXPECT_EQ(program.app().findLoaded("frmParametri"), nullptr);

    // Right opens the marked submenu, as it does for any entry with one.
    ui::Form& main = *program.app().findLoaded("Form1");
    main.show();
    QTest::qWait(20);
    press(Qt::Key_F, Qt::AltModifier);
    press(Qt::Key_Right);
    QMenu* tariffe = openMenu();
    ASSERT_NE(tariffe, nullptr);
    EXPECT_NE(tariffe, file);
    ASSERT_NE(tariffe->activeAction(), nullptr);
    EXPECT_EQ(tariffe->activeAction()->text(), QStringLiteral("Compenso Straordinario"));
    press(Qt::Key_Escape);
    press(Qt::Key_Escape);
}

TEST_F(ProgramKeyboard, CtrlTabAndTheArrowsSwitchThePayParametersTabsPassingOverTheClosedOne) {
    // The tariffs and the rates stored, so that each page opens without a word.
    const fs::path params = root_ / "Params";
    for (int offset : {0, 8, 16, 24}) smoke::poke(params / "Conprev.dat", offset, smoke::currency(1));
    smoke::poke(params / "PmDip.dat", 1480, smoke::currency(0));
    DesktopProgram program(registry_);
    startPastTheSplash(program);
    ui::Form& form = shown(program, "frmParametri");
    auto& strip = *static_cast<ui::TabStrip*>(form.findControl("SSTab1"));
    auto* tabs = widgetOf<QTabWidget>(program, strip);
    ASSERT_NE(tabs, nullptr);
    ASSERT_EQ(strip.tab(), 0);
    ASSERT_NE(form.focusedControl(), nullptr);

    struct Step {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int tab;
    };
    // The secretaries' tab (1) cannot be opened: the keys go on past it.
    const Step steps[] = {
        {Qt::Key_Tab, Qt::ControlModifier, 2},
        {Qt::Key_Tab, Qt::ControlModifier, 0},
        {Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier, 2},
        {Qt::Key_Left, Qt::NoModifier, 0},   // the strip has the focus now: the arrows walk it
        {Qt::Key_Right, Qt::NoModifier, 2},
        {Qt::Key_Right, Qt::NoModifier, 2},
    };
    for (const Step& step : steps) {
        press(step.key, step.modifiers);
        EXPECT_EQ(strip.tab(), step.tab) << step.key;
        EXPECT_EQ(tabs->currentIndex(), step.tab) << step.key;
    }
    // The rates page shows its boxes.
    EXPECT_TRUE(form.findControl("txtContrPrev")->shownOnForm());
}

TEST_F(ProgramKeyboard, ATypedBeginningOfAnElectionTypeIsCompletedAndAltDownEnterPicksIt) {
    fs::create_directories(root_ / "Elezioni" / "Europee_Comunali" / "09-06-24");
    DesktopProgram program(registry_);
    startPastTheSplash(program);
    ui::Form& form = shown(program, "frmModStraord");
    auto& types = *static_cast<ui::ComboBox*>(form.findControl("Combo1"));
    auto& dates = *static_cast<ui::ComboBox*>(form.findControl("cmbElezioni"));
    auto* combo = widgetOf<ComboWidget>(program, types);
    ASSERT_NE(combo, nullptr);
    ASSERT_TRUE(types.setFocus());
    QTest::qWait(5);

    type("europee_c");
    EXPECT_EQ(types.text(), "Europee_Comunali");
    ASSERT_NE(combo->lineEdit(), nullptr);
    EXPECT_EQ(combo->lineEdit()->text(), QStringLiteral("Europee_Comunali"));
    EXPECT_EQ(combo->lineEdit()->selectedText(), QStringLiteral("omunali"));   // the next key replaces it
    EXPECT_EQ(dates.listCount(), 0);   // nothing picked yet

    // The list opens on the completed item; Enter picks it, and its Click lists the dates.
    press(Qt::Key_Down, Qt::AltModifier);
    ASSERT_TRUE(combo->listShown());
    EXPECT_EQ(combo->view()->currentIndex().row(), types.listIndex());
    press(Qt::Key_Return);
    EXPECT_FALSE(combo->listShown());
    EXPECT_EQ(types.text(), "Europee_Comunali");
    ASSERT_EQ(dates.listCount(), 1);
    EXPECT_EQ(dates.list(0), "09-06-24");

    // A text that begins no type stays as typed.
    press(Qt::Key_A, Qt::ControlModifier);
    type("Europee_X");
    EXPECT_EQ(types.text(), "Europee_X");
    EXPECT_EQ(types.listIndex(), -1);

    // Nothing marked in the list: Alt+Down then Enter picks the first type, whose dates follow.
    dates.clear();
    press(Qt::Key_Down, Qt::AltModifier);
    ASSERT_TRUE(combo->listShown());
    EXPECT_FALSE(combo->view()->currentIndex().isValid());
    press(Qt::Key_Return);
    EXPECT_FALSE(combo->listShown());
    EXPECT_EQ(types.text(), "Europee_Comunali");
    ASSERT_EQ(dates.listCount(), 1);

    // A type typed whole and left with Tab acts as a pick: its dates are offered.
    press(Qt::Key_A, Qt::ControlModifier);
    press(Qt::Key_Delete);
    dates.clear();
    type("Europee_Comunali");
    EXPECT_EQ(dates.listCount(), 0);
    press(Qt::Key_Tab);
    ASSERT_EQ(dates.listCount(), 1);
    EXPECT_EQ(dates.list(0), "09-06-24");
}

// The statement revision's "Del": one Tab leaves the date picker for "Ricerca", one Shift+Tab comes
// back; the date box the picker covers is no stop on the way.
TEST_F(ProgramKeyboard, OneTabLeavesTheStatementRevisionsDatePicker) {
    fs::create_directories(root_ / "Elezioni" / "Politiche" / "05-06-24");
    DesktopProgram program(registry_);
    startPastTheSplash(program);
    ui::Form& form = shown(program, "frmModRend");
    auto focused = [&]() -> std::string {
        ui::Control* c = form.focusedControl();
        return c ? c->name() : std::string();
    };
    ASSERT_TRUE(form.findControl("Combo1")->setFocus());
    QTest::qWait(5);
    type("Politiche");
    press(Qt::Key_Tab);
    ASSERT_EQ(focused(), "Combo2");
    type("05");
    EXPECT_EQ(static_cast<ui::ComboBox*>(form.findControl("Combo2"))->text(), "05-06-24");
    press(Qt::Key_Tab);
    EXPECT_EQ(focused(), "cmdRicerca");
    EXPECT_EQ(static_cast<ui::TextBox*>(form.findControl("txtDataEle"))->text(), "05-06-24") << "the date taken";
    press(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(focused(), "Combo2");
}

// "Inserimento" opens the entry on the first kind of payment: Enter there leaves the entry open,
// and the space bar ticks the kind.
TEST_F(ProgramKeyboard, APaymentEntryOpenedWithItsAccessKeyStaysOpenOnTheNextEnter) {
    const fs::path election = root_ / "Elezioni" / "Politiche" / "05-06-24";
    smoke::poke(election / "05-06-24.tvd", 10, std::string("\x01\x00", 2));
    smoke::poke(election / "05-06-24.tvd", 261, smoke::currency(8.85));
    smoke::poke(election / "05-06-24.tvd", 269, smoke::currency(15.25));
    smoke::poke(election / "05-06-24.tvd", 300, std::string(1, '\0'));
    smoke::poke(election / "Meirin.tvd", 85, std::string(1, '\0'));
    DesktopProgram program(registry_);
    startPastTheSplash(program);
    ui::Form& form = shown(program, "frmVersamenti");
    auto focused = [&]() -> std::string {
        ui::Control* c = form.focusedControl();
        return c ? c->name() : std::string();
    };
    ASSERT_EQ(focused(), "Combo1");
    type("Politiche");
    press(Qt::Key_Tab);
    type("05-06-24");
    press(Qt::Key_Tab);
    press(Qt::Key_Tab);
    ASSERT_EQ(focused(), "cmdAnteprima");
    press(Qt::Key_Return);
    ASSERT_TRUE(form.findControl("cmdInserire")->enabled()) << "the election found";

    press(Qt::Key_I, Qt::AltModifier);
    EXPECT_EQ(focused(), "Check1");
    press(Qt::Key_Return);
    EXPECT_TRUE(form.findControl("cmdAnnulla2")->enabled()) << "the entry just opened is still open";
    EXPECT_TRUE(form.findControl("Check1")->enabled());
    press(Qt::Key_Space);
    EXPECT_EQ(static_cast<ui::CheckBox*>(form.findControl("Check1"))->value(), 1);
    EXPECT_TRUE(form.findControl("Check6")->enabled()) << "the means offered";
}

}  // namespace
}  // namespace desktop
