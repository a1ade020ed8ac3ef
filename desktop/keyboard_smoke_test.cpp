// The desktop as a keyboard user and a careful eye find it, through real Qt key events: the keys
// the platform gives every form, how a control shows that it cannot be used or has the focus, the
// splash window in front, Qt's own buttons in Italian, and the authorisation of an employee's
// overtime walked with the keyboard alone, on to the next employee after a save.
#include "desktop/combo_widget.h"
#include "desktop/control_view.h"
#include "desktop/desktop_program.h"
#include "desktop/form_window.h"
#include "desktop/grid_view.h"
#include "desktop/menu_bar_view.h"
#include "program/program_forms.h"
#include "desktop/qt_values.h"
#include "desktop/smoke_fixture.h"
#include "desktop/smoke_files.h"
#include "desktop/smoke_keys.h"
#include "platform/ui/ui.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QContextMenuEvent>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTimer>

#include <cmath>
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

namespace desktop {
namespace {

using smoke::currency;
using smoke::keyTarget;
using smoke::poke;
using smoke::press;
using smoke::SmokeFixture;
using smoke::text;
using smoke::type;
namespace fs = std::filesystem;

// A task form with what the platform's keys act on: a tab strip, a grid taller than its window,
// a combo box and a menu bar.
class frmTastiera : public ui::Form {
public:
    explicit frmTastiera(ui::Application& app) : ui::Form(app, "frmTastiera") {
        setCaption("Tastiera");
        move(0, 0, 9000, 6000);
        SSTab1.move(120, 120, 3600, 1500);
        SSTab1.setTabs(3);
        for (int i = 0; i < 3; ++i) SSTab1.setTabCaption(i, "Pagina " + std::to_string(i + 1));
        txtPagina.placeIn(SSTab1, 0);
        txtPagina.move(120, 600, 2400, 315);
        MSFlexGrid1.move(4000, 120, 4000, 6 * 240 + 60);
        MSFlexGrid1.setRows(30);
        MSFlexGrid1.setCols(3);
        MSFlexGrid1.setTextMatrix(0, 1, "Ore");
        for (int r = 1; r < 30; ++r) MSFlexGrid1.setTextMatrix(r, 1, std::to_string(r));
        cboTipo.move(120, 2000, 2400, 315);
        for (const char* tipo : {"Comunali", "Europee", "Politiche"}) cboTipo.addItem(tipo);
        cboTipo.onClick = [this] { picks.push_back(cboTipo.text()); };
        mnuFile.setCaption("&File");
        mnuEsci.setCaption("Esci");
        mnuVaria.setCaption("Varia");
        mnuVaria.onClick = [this] { ++variaChosen; };
        mnuEsci.onClick = [this] { ++esciChosen; };
        txtPagina.setText("0,00");
    }
    ui::TabStrip SSTab1{*this, "SSTab1"};
    ui::TextBox txtPagina{*this, "txtPagina"};
    ui::Grid MSFlexGrid1{*this, "MSFlexGrid1"};
    ui::ComboBox cboTipo{*this, "cboTipo"};
    ui::Menu mnuFile{*this, "mnuFile"};
    ui::Menu mnuEsci{*this, "mnuEsci", &mnuFile};
    ui::Menu mnuVaria{*this, "mnuVaria"};
    std::vector<std::string> picks;
    int variaChosen = 0;
    int esciChosen = 0;
    // Outlives the form: the close boxes that asked it (QueryUnload from the window's close).
    static inline int closeAsked = 0;

protected:
    void Form_QueryUnload(int&, int mode) override { closeAsked += mode == ui::unload_mode::FormControlMenu ? 1 : 0; }
};

class DesktopKeys : public SmokeFixture {
protected:
    DesktopKeys() {
        registry_.add<frmTastiera>("frmTastiera");
        registry_.setMainForm("frmTastiera");
    }
};

// The keyboard form's window once it is on the screen (the program started shows it first).
FormWindow* shownWindow(DesktopProgram& program) {
    ui::Form* form = program.app().findLoaded("frmTastiera");
    FormWindow* window = form ? program.windows().windowOf(*form) : nullptr;
    return window && QTest::qWaitForWindowExposed(window) ? window : nullptr;
}

TEST_F(DesktopKeys, TabStripGridComboMenuBarAndCloseAnswerThePlatformsKeys) {
    ASSERT_TRUE(prepareDataRoot(root_).isEmpty());
    DesktopProgram program(registry_);
    ASSERT_TRUE(program.start());
    FormWindow* window = shownWindow(program);
    ASSERT_NE(window, nullptr);
    auto& form = *static_cast<frmTastiera*>(program.app().findLoaded("frmTastiera"));

    // Ctrl+Tab from a box on the first page: the next page, then round to the first.
    ASSERT_TRUE(form.txtPagina.setFocus());
    QTest::qWait(5);
    auto* tabs = widgetOf<QTabWidget>(program, form.SSTab1);
    ASSERT_NE(tabs, nullptr);
    press(Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(form.SSTab1.tab(), 1);
    EXPECT_EQ(tabs->currentIndex(), 1);
    press(Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(form.SSTab1.tab(), 0);

    // The grid's current cell follows the keys, highlighted and in view below the heading row,
    // which stays in place while the rows scroll.
    auto* grid = widgetOf<GridView>(program, form.MSFlexGrid1);
    ASSERT_NE(grid, nullptr);
    ASSERT_TRUE(form.MSFlexGrid1.setFocus());
    QTest::qWait(5);
    press(Qt::Key_Down);
    press(Qt::Key_PageDown);
    EXPECT_GT(form.MSFlexGrid1.row(), 2);
    press(Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(form.MSFlexGrid1.row(), 29);
    EXPECT_EQ(form.MSFlexGrid1.col(), 2);
    const QModelIndex last = grid->model()->index(29, 2);
    EXPECT_TRUE(grid->selectionModel()->isSelected(last));
    EXPECT_GT(grid->verticalScrollBar()->value(), 0);
    EXPECT_TRUE(grid->viewport()->rect().contains(grid->visualRect(last)));
    auto* heading = grid->findChild<QTableView*>(QStringLiteral("fixedRows"));
    ASSERT_NE(heading, nullptr);
    EXPECT_TRUE(heading->isVisible());
    EXPECT_EQ(heading->geometry().top(), grid->viewport()->geometry().top());
    EXPECT_EQ(heading->model()->rowCount(), 1);   // the heading row alone
    EXPECT_EQ(heading->rowHeight(0), grid->rowHeight(0));
    press(Qt::Key_Home, Qt::ControlModifier);
    const QModelIndex first = grid->model()->index(1, 1);
    EXPECT_GE(grid->visualRect(first).top(), heading->height());   // not under the heading row
    // A click on the heading row lands on the heading, not on the row scrolled under it.
    press(Qt::Key_End, Qt::ControlModifier);
    QTest::mouseClick(heading->viewport(), Qt::LeftButton, {}, heading->visualRect(heading->model()->index(0, 1)).center());
    EXPECT_EQ(form.MSFlexGrid1.mouseRow(), 0);

    // F4 opens the combo's list; a pick in it with the keys, then Alt+Down and Esc.
    auto* combo = widgetOf<ComboWidget>(program, form.cboTipo);
    ASSERT_NE(combo, nullptr);
    ASSERT_TRUE(form.cboTipo.setFocus());
    QTest::qWait(5);
    press(Qt::Key_F4);
    EXPECT_TRUE(form.cboTipo.droppedDown());
    ASSERT_TRUE(combo->listShown());
    press(Qt::Key_Down);   // nothing chosen yet: the first item
    press(Qt::Key_Return);
    EXPECT_EQ(form.picks, std::vector<std::string>{"Comunali"});
    EXPECT_FALSE(form.cboTipo.droppedDown());
    EXPECT_FALSE(combo->listShown());
    press(Qt::Key_Down, Qt::AltModifier);
    EXPECT_TRUE(combo->listShown());
    press(Qt::Key_Escape);
    EXPECT_FALSE(combo->listShown());
    EXPECT_FALSE(form.cboTipo.droppedDown());
    EXPECT_EQ(form.picks.size(), 1u);

    // F10 puts the keyboard on the menu bar: the arrows walk it, Enter chooses, the focus comes back.
    QMenuBar* bar = window->menuBar()->bar();
    ASSERT_NE(bar, nullptr);
    QWidget* comboWidget = QApplication::focusWidget();
    press(Qt::Key_F10);
    EXPECT_TRUE(bar->hasFocus());
    ASSERT_NE(bar->activeAction(), nullptr);
    EXPECT_EQ(bar->activeAction()->text(), QStringLiteral("&File"));
    press(Qt::Key_Right);
    EXPECT_EQ(bar->activeAction()->text(), QStringLiteral("Varia"));
    press(Qt::Key_Return);
    EXPECT_EQ(form.variaChosen, 1);
    QTest::qWait(20);
    EXPECT_EQ(form.focusedControl(), &form.cboTipo);
    EXPECT_EQ(QApplication::focusWidget(), comboWidget);
    // Alt alone does the same; Esc gives the keyboard back.
    QTest::keyPress(keyTarget(), Qt::Key_Alt);
    QTest::keyRelease(keyTarget(), Qt::Key_Alt);
    QTest::qWait(5);
    EXPECT_TRUE(bar->hasFocus());
    ASSERT_NE(bar->activeAction(), nullptr);
    EXPECT_EQ(bar->activeAction()->text(), QStringLiteral("&File"));
    press(Qt::Key_Escape);
    EXPECT_FALSE(bar->hasFocus());
    EXPECT_EQ(QApplication::focusWidget(), comboWidget);
    // Alt with a menu's letter opens it with its first entry marked: Enter chooses that.
    press(Qt::Key_F, Qt::AltModifier);
    auto* fileMenu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(fileMenu, nullptr);
    ASSERT_NE(fileMenu->activeAction(), nullptr);
    EXPECT_EQ(fileMenu->activeAction()->text(), QStringLiteral("Esci"));
    press(Qt::Key_Return);
    EXPECT_EQ(form.esciChosen, 1);
    QTest::qWait(20);
    EXPECT_EQ(QApplication::focusWidget(), comboWidget);

    // Alt+F4 closes the form through its QueryUnload, as the close box does.
    frmTastiera::closeAsked = 0;
    press(Qt::Key_F4, Qt::AltModifier);
    EXPECT_EQ(frmTastiera::closeAsked, 1);
    EXPECT_EQ(program.app().findLoaded("frmTastiera"), nullptr);
}

// A box reached by Tab shows its whole text selected and typing replaces it; the keypad's decimal
// key types the comma; Ctrl+A and the menu's "Seleziona tutto" select the runtime's text.
TEST_F(DesktopKeys, ATextBoxIsTypedOverFromTabAndSelectedFromItsMenu) {
    ASSERT_TRUE(prepareDataRoot(root_).isEmpty());
    DesktopProgram program(registry_);
    ASSERT_TRUE(program.start());
    FormWindow* window = shownWindow(program);
    ASSERT_NE(window, nullptr);
    auto& form = *static_cast<frmTastiera*>(program.app().findLoaded("frmTastiera"));
    auto* line = widgetOf<QLineEdit>(program, form.txtPagina);
    ASSERT_NE(line, nullptr);

    ASSERT_TRUE(form.SSTab1.setFocus());
    QTest::qWait(5);
    press(Qt::Key_Tab);
    ASSERT_TRUE(form.txtPagina.hasFocus());
    EXPECT_EQ(line->selectedText(), QStringLiteral("0,00"));
    type("12");
    press(Qt::Key_Period, Qt::KeypadModifier);
    type("5");
    EXPECT_EQ(form.txtPagina.text(), "12,5");
    EXPECT_EQ(line->text(), QStringLiteral("12,5"));

    press(Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(form.txtPagina.selLength(), 4);
    EXPECT_EQ(line->selectedText(), QStringLiteral("12,5"));

    // The menu of the box: "Seleziona tutto" selects the text the next key replaces.
    press(Qt::Key_End);
    ASSERT_EQ(form.txtPagina.selLength(), 0);
    QString chosen;
    QTimer::singleShot(50, [&chosen] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu) return;
        for (QAction* action : menu->actions()) {
            if (!action->text().startsWith(QStringLiteral("Seleziona tutto"))) continue;
            chosen = action->text();
            action->trigger();
        }
        menu->close();
    });
    QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, QPoint(5, 5), line->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(line, &menuEvent);
    EXPECT_FALSE(chosen.isEmpty());
    EXPECT_EQ(form.txtPagina.selLength(), 4);
    type("7");
    EXPECT_EQ(form.txtPagina.text(), "7");
}

// Disabled controls, a text box with a colour of its own, and two boxes that take turns at the focus.
class frmAspetto : public ui::Form {
public:
    explicit frmAspetto(ui::Application& app) : ui::Form(app, "frmAspetto") {
        move(0, 0, 6000, 4500);
        txtBianco.move(120, 120, 2400, 315);
        txtGiallo.move(120, 600, 2400, 315);
        txtGiallo.setBackColor(ui::colors::yellow);
        cmdSalva.move(120, 1080, 1800, 400);
        cmdSalva.setCaption("Salva modifiche");
        grdOre.move(120, 1600, 3000, 1000);
        grdOre.setRows(3);
        grdOre.setCols(3);
        txtPrimo.move(3000, 120, 2400, 315);
        txtSecondo.move(3000, 600, 2400, 315);
        // As the tariff boxes do: entering a box selects its whole text.
        for (ui::TextBox* box : {&txtPrimo, &txtSecondo}) {
            box->setText("12,50");
            box->onGotFocus = [box] { box->setSelLength(5); };
        }
    }
    ui::TextBox txtBianco{*this, "txtBianco"};
    ui::TextBox txtGiallo{*this, "txtGiallo"};
    ui::CommandButton cmdSalva{*this, "cmdSalva"};
    ui::Grid grdOre{*this, "grdOre"};
    ui::TextBox txtPrimo{*this, "txtPrimo"};
    ui::TextBox txtSecondo{*this, "txtSecondo"};
};

// The colour drawn at a point of the widget's face, away from its text.
QColor faceOf(QWidget& w, QPoint at) { return w.grab().toImage().pixelColor(at); }
QColor faceOf(QWidget& w) { return faceOf(w, QPoint(w.width() - 6, w.height() / 2)); }

TEST_F(DesktopKeys, ADisabledControlLooksDisabledAndASelectionShowsOnlyWithTheFocus) {
    ASSERT_TRUE(prepareDataRoot(root_).isEmpty());
    registry_.add<frmAspetto>("frmAspetto");
    DesktopProgram program(registry_);
    ASSERT_TRUE(program.start());
    auto& form = *static_cast<frmAspetto*>(program.app().form("frmAspetto"));
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(program.windows().windowOf(form)));
    auto* bianco = widgetOf<QLineEdit>(program, form.txtBianco);
    auto* giallo = widgetOf<QLineEdit>(program, form.txtGiallo);
    auto* salva = widgetOf<QPushButton>(program, form.cmdSalva);
    auto* ore = widgetOf<GridView>(program, form.grdOre);
    ASSERT_TRUE(bianco && giallo && salva && ore);
    const QPoint cell = ore->visualRect(ore->model()->index(1, 1)).center();

    EXPECT_EQ(faceOf(*bianco), QColor(Qt::white));
    EXPECT_EQ(faceOf(*giallo), QColor(Qt::yellow));
    EXPECT_EQ(faceOf(*ore->viewport(), cell), QColor(Qt::white));
    for (ui::Control* c : std::initializer_list<ui::Control*>{&form.txtBianco, &form.txtGiallo, &form.cmdSalva, &form.grdOre})
        c->setEnabled(false);
    QTest::qWait(5);
    // A grey face; a colour of the form's own still shows, dimmed; greyed text.
    EXPECT_EQ(faceOf(*bianco), toQColor(ui::colors::face));
    const QColor dimmed = faceOf(*giallo);
    EXPECT_TRUE(dimmed.red() > 230 && dimmed.green() > 230 && dimmed.blue() > 90 && dimmed.blue() < 150) << dimmed.name().toStdString();
    EXPECT_EQ(faceOf(*ore->viewport(), cell), toQColor(ui::colors::face));
    const QColor greyedText = drawnColours(ui::colors::black, ui::colors::face, false).text;
    EXPECT_EQ(salva->palette().color(QPalette::Disabled, QPalette::ButtonText), greyedText);
    EXPECT_NE(salva->palette().color(QPalette::Active, QPalette::ButtonText), greyedText);
    EXPECT_EQ(bianco->palette().color(QPalette::Disabled, QPalette::Text), greyedText);

    auto* primo = widgetOf<QLineEdit>(program, form.txtPrimo);
    auto* secondo = widgetOf<QLineEdit>(program, form.txtSecondo);
    ASSERT_TRUE(primo && secondo);
    ASSERT_TRUE(form.txtPrimo.setFocus());
    QTest::qWait(5);
    EXPECT_EQ(primo->selectedText(), QStringLiteral("12,50"));
    ASSERT_TRUE(form.txtSecondo.setFocus());
    QTest::qWait(5);
    EXPECT_EQ(form.txtPrimo.selLength(), 5);   // the box keeps it, and shows it again with the focus
    EXPECT_TRUE(primo->selectedText().isEmpty());
    EXPECT_EQ(secondo->selectedText(), QStringLiteral("12,50"));
}

// Amount boxes the program fills or sends the focus to: a fee its GotFocus fills, an amount the
// button's Click fills after sending the focus there, a zero amount clicked with the mouse.
class frmImporti : public ui::Form {
public:
    explicit frmImporti(ui::Application& app) : ui::Form(app, "frmImporti") {
        move(0, 0, 6000, 3000);
        txtNome.move(120, 120, 2400, 315);
        txtOnorario.move(120, 600, 2400, 315);
        txtIrpef.move(120, 1080, 2400, 315);
        txtTariffa.move(120, 1560, 2400, 315);
        cmdConferma.move(3000, 120, 1800, 400);
        cmdConferma.setCaption("Conferma");
        txtOnorario.onGotFocus = [this] { txtOnorario.setText("154,00"); };
        cmdConferma.onClick = [this] {
            txtIrpef.setFocus();
            txtIrpef.setText("0,00");
        };
        txtTariffa.setText("0,00");
        cmdAnnulla.move(3000, 600, 1800, 400);
        cmdAnnulla.setCaption("&Annulla");
        cmdAnnulla.onClick = [this] { clicked += "Annulla "; };
        cmdAnteprima.move(3000, 1080, 1800, 400);
        cmdAnteprima.setCaption("&Anteprima");
        cmdAnteprima.onClick = [this] { clicked += "Anteprima "; };
    }
    ui::TextBox txtNome{*this, "txtNome"};
    ui::TextBox txtOnorario{*this, "txtOnorario"};
    ui::TextBox txtIrpef{*this, "txtIrpef"};
    ui::TextBox txtTariffa{*this, "txtTariffa"};
    ui::CommandButton cmdConferma{*this, "cmdConferma"};
    ui::CommandButton cmdAnnulla{*this, "cmdAnnulla"};
    ui::CommandButton cmdAnteprima{*this, "cmdAnteprima"};
    std::string clicked;
};

// The real widget shows the runtime's selection where the program placed the focus, and what the
// person types next replaces it, in the widget as in the runtime.
TEST_F(DesktopKeys, TypingWhereTheProgramPlacedTheFocusReplacesTheSelectedAmount) {
    ASSERT_TRUE(prepareDataRoot(root_).isEmpty());
    registry_.add<frmImporti>("frmImporti");
    DesktopProgram program(registry_);
    ASSERT_TRUE(program.start());
    auto& form = *static_cast<frmImporti*>(program.app().form("frmImporti"));
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(program.windows().windowOf(form)));
    auto* onorario = widgetOf<QLineEdit>(program, form.txtOnorario);
    auto* irpef = widgetOf<QLineEdit>(program, form.txtIrpef);
    auto* tariffa = widgetOf<QLineEdit>(program, form.txtTariffa);
    auto* conferma = widgetOf<QPushButton>(program, form.cmdConferma);
    ASSERT_TRUE(onorario && irpef && tariffa && conferma);

    ASSERT_TRUE(form.txtNome.setFocus());
    QTest::qWait(5);
    press(Qt::Key_Tab);
    ASSERT_TRUE(form.txtOnorario.hasFocus());
    EXPECT_EQ(onorario->selectedText(), QStringLiteral("154,00"));
    type("150");
    EXPECT_EQ(form.txtOnorario.text(), "150");
    EXPECT_EQ(onorario->text(), QStringLiteral("150"));

    QTest::mouseClick(conferma, Qt::LeftButton);
    QTest::qWait(5);
    ASSERT_TRUE(form.txtIrpef.hasFocus());
    EXPECT_EQ(irpef->selectedText(), QStringLiteral("0,00"));
    type("250");
    press(Qt::Key_Period, Qt::KeypadModifier);
    type("75");
    EXPECT_EQ(form.txtIrpef.text(), "250,75");
    EXPECT_EQ(irpef->text(), QStringLiteral("250,75"));

    QTest::mouseClick(tariffa, Qt::LeftButton, Qt::NoModifier, QPoint(tariffa->width() - 8, tariffa->height() / 2));
    QTest::qWait(5);
    ASSERT_TRUE(form.txtTariffa.hasFocus());
    EXPECT_EQ(tariffa->selectedText(), QStringLiteral("0,00"));
    type("154");
    EXPECT_EQ(form.txtTariffa.text(), "154");
    EXPECT_EQ(tariffa->text(), QStringLiteral("154"));
    // A click into the box that has the focus places the caret as Qt does.
    QTest::mouseClick(tariffa, Qt::LeftButton, Qt::NoModifier, QPoint(tariffa->width() - 8, tariffa->height() / 2));
    QTest::qWait(5);
    type("0");
    EXPECT_EQ(form.txtTariffa.text(), "1540");

    // A click at the start of the empty fee box, which its GotFocus fills: the fee is selected
    // whole in the widget too, and what is typed replaces it.
    ASSERT_TRUE(form.txtNome.setFocus());
    form.txtOnorario.setText("");
    QTest::qWait(5);
    QTest::mouseClick(onorario, Qt::LeftButton, Qt::NoModifier, QPoint(4, onorario->height() / 2));
    QTest::qWait(5);
    ASSERT_TRUE(form.txtOnorario.hasFocus());
    EXPECT_EQ(onorario->selectedText(), QStringLiteral("154,00"));
    type("150");
    EXPECT_EQ(form.txtOnorario.text(), "150");
    EXPECT_EQ(onorario->text(), QStringLiteral("150"));

    // Alt+A, the letter of two buttons, moves between them and clicks neither; Enter acts.
    press(Qt::Key_A, Qt::AltModifier);
    EXPECT_TRUE(form.cmdAnnulla.hasFocus());
    press(Qt::Key_A, Qt::AltModifier);
    EXPECT_TRUE(form.cmdAnteprima.hasFocus());
    EXPECT_EQ(form.clicked, "");
    press(Qt::Key_Return);
    EXPECT_EQ(form.clicked, "Anteprima ");
}

TEST_F(DesktopKeys, QtsOwnButtonsSpeakItalian) {
    QDialogButtonBox buttons(QDialogButtonBox::Cancel);
    EXPECT_EQ(buttons.button(QDialogButtonBox::Cancel)->text().remove(u'&'), QStringLiteral("Annulla"));
}

using ProgramKeys = smoke::ProgramFixture;

TEST_F(ProgramKeys, TheSplashWindowStaysInFrontOfTheMainWindow) {
    DesktopProgram program(registry_);
    ASSERT_TRUE(program.start());
    ui::Form* splash = program.app().findLoaded("frmSplash");
    ui::Form* main = program.app().findLoaded("Form1");
    ASSERT_TRUE(splash && main);
    QTest::qWait(20);
    EXPECT_EQ(program.app().activeForm(), splash);
    EXPECT_EQ(QApplication::activeWindow(), program.windows().windowOf(*splash));
    // The window system puts the main window, shown after the splash, in front on its own: the
    // splash comes back over it.
    program.windows().windowOf(*main)->activateWindow();
    QTest::qWait(50);
    EXPECT_EQ(program.app().activeForm(), splash);
    EXPECT_EQ(QApplication::activeWindow(), program.windows().windowOf(*splash));
}

// The contribution rates and a category with its tariffs.
void payData(const fs::path& params) {
    for (auto [offset, rate] : {std::pair{0, 23.8}, {8, 8.5}, {16, 8.8}, {24, 0.35}}) poke(params / "Conprev.dat", offset, currency(rate));
    poke(params / "PmDip.dat", 108, text("D7", 15));
    poke(params / "PmDip.dat", 138, currency(20.5));
    poke(params / "PmDip.dat", 1480, currency(0));
}

// The pay data and one employee's name kept from an earlier election.
void employeeData(const fs::path& params) {
    payData(params);
    poke(params / "Dipend.dat", 0, text("Rossi Mario", 60));
}

// The authorisation of a first employee walked with the keys up to the tariff grid, which its
// "Tariffe" button has just shown: the form, or nullptr when a step went wrong.
ui::Form* walkToTheTariffGrid(DesktopProgram& program) {
    auto focused = [&]() -> std::string {
        ui::Form* active = program.app().activeForm();
        ui::Control* c = active ? active->focusedControl() : nullptr;
        return c ? c->name() : std::string();
    };

    // A key closes the splash; the main window's menu opens the authorisation form.
    press(Qt::Key_Escape);
    EXPECT_EQ(program.app().findLoaded("frmSplash"), nullptr);
    QTest::qWait(20);
    press(Qt::Key_S, Qt::AltModifier);   // the menu opens on its first entry, "Autorizzazione"
    EXPECT_NE(QApplication::activePopupWidget(), nullptr);
    press(Qt::Key_Return);
    ui::Form* form = program.app().findLoaded("frmCompStraord");
    if (!form) return nullptr;
    QTest::qWait(20);
    EXPECT_EQ(program.app().activeForm(), form);
    auto controlNamed = [&](const char* name) { return form->findControl(name); };

    // The election: its type from the drop-down list, the date, the number of employees.
    EXPECT_EQ(focused(), "Combo1");
    press(Qt::Key_F4);
    EXPECT_NE(QApplication::activePopupWidget(), nullptr);
    type("Com");
    press(Qt::Key_Return);
    EXPECT_EQ(static_cast<ui::ComboBox*>(controlNamed("Combo1"))->text(), "Comunali");
    struct Step {
        const char* typed;   // typed into the focused box, when not empty
        Qt::Key key;
        const char* focusAfter;
    };
    const Step steps[] = {
        {"", Qt::Key_Tab, "txtDataEle"},         {"05-06-24", Qt::Key_Tab, "txtNumDip"},
        {"6", Qt::Key_Tab, "cmdAttiva"},         {"", Qt::Key_Return, "txtDataDecreto"},
        {"01-04-24", Qt::Key_Tab, "txtDataDetermina"}, {"11-04-24", Qt::Key_Tab, "cmdConferma"},
        {"", Qt::Key_Return, "txtUnodal"},
        // The period calendar; period 2 excluded with its tick, then "Conferma".
        {"10-04-24", Qt::Key_Tab, "txtUnoal"},   {"09-05-24", Qt::Key_Tab, "txtDuedal"},
        {"", Qt::Key_Tab, ""},                   {"", Qt::Key_Tab, ""},
        {"", Qt::Key_Tab, "Check5"},             {"", Qt::Key_Space, "Check5"},
        {"", Qt::Key_Tab, ""},                   {"", Qt::Key_Tab, "Command1"},
        {"", Qt::Key_Return, "cboDipendenti"},
        // The name from the list, typed by its beginning and taken with Enter; then the hours of
        // period 1 and the summary.
        {"Ro", Qt::Key_Return, "txtNameDip"},    {"", Qt::Key_Tab, "txtAutFer1Per"},
        {"30", Qt::Key_Tab, "txtAutFes1Per"},    {"", Qt::Key_Tab, "txtNf1Per"},
        {"", Qt::Key_Tab, "CmdRiepilogo"},       {"", Qt::Key_Return, ""},
        {"", Qt::Key_Tab, "cmdTariffe"},         {"", Qt::Key_Return, ""},
    };
    for (const Step& step : steps) {
        if (*step.typed) type(step.typed);
        press(step.key);
        if (*step.focusAfter) {
            EXPECT_EQ(focused(), step.focusAfter) << "after " << step.typed << " " << step.key;
            if (focused() != step.focusAfter) return nullptr;
        }
    }
    EXPECT_EQ(static_cast<ui::TextBox*>(controlNamed("txtTotAut"))->text(), "30");
    return form;
}

// The program started over one employee's data in `root`, walked to the tariff grid.
ui::Form* startedAtTheTariffGrid(DesktopProgram& program, const fs::path& root) {
    employeeData(root / "Params");
    if (!program.start()) return nullptr;
    QTest::qWait(20);
    return walkToTheTariffGrid(program);
}

TEST_F(ProgramKeys, TheFirstEmployeeIsAuthorisedWithTheKeyboardAloneButForTheCategoryPick) {
    DesktopProgram program(registry_);
    ui::Form* form = startedAtTheTariffGrid(program, root_);
    ASSERT_NE(form, nullptr);
    auto controlNamed = [&](const char* name) { return form->findControl(name); };
    auto focused = [&]() -> std::string {
        ui::Control* c = form->focusedControl();
        return c ? c->name() : std::string();
    };

    // The category is picked in the grid with the mouse, as the form has it.
    auto& categories = *static_cast<ui::Grid*>(controlNamed("MSFlexGrid1"));
    ASSERT_TRUE(categories.shownOnForm());
    auto* grid = widgetOf<GridView>(program, categories);
    ASSERT_NE(grid, nullptr);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(1, 0)).center());
    QTest::qWait(5);
    EXPECT_TRUE(controlNamed("cmdSalva")->enabled());

    // The pick goes on to the save, then on to the next employee.
    ASSERT_EQ(focused(), "cmdSalva");
    press(Qt::Key_Return);
    const fs::path saved = root_ / "Elezioni" / "Comunali" / "05-06-24" / "05-06-24.tvd";
    ASSERT_TRUE(fs::exists(saved));
    EXPECT_EQ(fs::file_size(saved), 301u);
    std::ifstream record(saved, std::ios::binary);
    std::string bytes(std::istreambuf_iterator<char>(record), {});
    EXPECT_EQ(bytes.substr(12, 11), "Rossi Mario");
    press(Qt::Key_Tab);
    ASSERT_EQ(focused(), "cmdAggiungi");
    press(Qt::Key_Return);
    EXPECT_EQ(static_cast<ui::TextBox*>(controlNamed("txtSonoDip"))->text(), "2");
    EXPECT_EQ(focused(), "cboDipendenti");
}

// A whole number field: two little-endian bytes.
std::string whole(std::int16_t value) {
    const auto bits = static_cast<std::uint16_t>(value);
    return {static_cast<char>(bits & 0xFF), static_cast<char>(bits >> 8)};
}

// "Comunali" of 05-06-24 for six employees, with employee 1 stored (periods 1 and 2, period 3
// excluded), its control record and its decree dates; no name kept in the names file.
void electionWithOneEmployee(const fs::path& root) {
    payData(root / "Params");
    const fs::path election = root / "Elezioni" / "Comunali" / "05-06-24";
    const fs::path employees = election / "05-06-24.tvd";
    for (auto [offset, value] : {std::pair{0, 40}, {2, 12}, {4, 240}, {6, 360}, {8, 1}, {10, 6}, {88, 30}, {90, 15},
                                 {118, 10}, {162, 55}})
        poke(employees, offset, whole(static_cast<std::int16_t>(value)));
    poke(employees, 12, text("Rossi Mario", 60));
    for (auto [offset, date] : {std::pair{72, "10-04-24"}, {80, "09-05-24"}, {102, "10-05-24"}, {110, "24-05-24"},
                                {132, "//"}, {140, "//"}})
        poke(employees, offset, text(date, 8));
    poke(employees, 172, text("C4", 7));
    poke(employees, 179, text("-", 10));
    poke(employees, 189, currency(12.5));
    poke(employees, 293, currency(0));
    const fs::path control = election / "Meirin.tvd";
    poke(control, 0, currency(150.5));
    poke(control, 8, text("16-07-24", 8));
    poke(control, 16, currency(40));
    poke(control, 24, whole(40));
    poke(control, 42, whole(12));
    poke(control, 48, currency(20));
    poke(control, 62, currency(70));
    poke(control, 70, text("16-08-24", 8));
    poke(control, 78, currency(30));
    poke(election / "Duedate.tvd", 0, "01-04-2411-04-24");
}

// Employee 2 of that election walked with the keys up to the save, the category picked with the
// mouse; then the period dates looked at again from "Varia" and confirmed as they stand, which
// opens the name step again, and the save clicked. With names kept the name is taken from the
// list, else typed. The form, or nullptr when a step went wrong.
ui::Form* savedAfterTheDatesWereConfirmed(DesktopProgram& program, bool namesKept) {
    press(Qt::Key_Escape);
    QTest::qWait(20);
    press(Qt::Key_S, Qt::AltModifier);
    press(Qt::Key_Return);
    ui::Form* form = program.app().findLoaded("frmCompStraord");
    if (!form) return nullptr;
    QTest::qWait(20);
    auto controlNamed = [&](const char* name) { return form->findControl(name); };
    auto focused = [&]() -> std::string {
        ui::Control* c = form->focusedControl();
        return c ? c->name() : std::string();
    };
    auto reached = [&](const char* name) {
        EXPECT_EQ(focused(), name);
        return focused() == name;
    };
    auto clickButton = [&](const char* name) {
        auto* view = program.windows().windowOf(*form)->viewOf(*controlNamed(name));
        if (QWidget* button = view ? view->widget() : nullptr) QTest::mouseClick(button, Qt::LeftButton);
        QTest::qWait(5);
    };

    // The election resumed at employee 2.
    press(Qt::Key_F4);
    type("Com");
    press(Qt::Key_Return);
    press(Qt::Key_Tab);
    type("05-06-24");
    press(Qt::Key_Tab);
    type("6");
    press(Qt::Key_Tab);
    if (!reached("cmdAttiva")) return nullptr;
    press(Qt::Key_Return);
    QTest::qWait(20);
    if (namesKept) {
        if (!reached("cboDipendenti")) return nullptr;
        type("Bi");
        press(Qt::Key_Return);
        if (!reached("txtNameDip")) return nullptr;
    } else {
        if (!reached("txtNameDip")) return nullptr;
        type("Bianchi Anna");
    }
    press(Qt::Key_Tab);
    if (!reached("txtAutFer1Per")) return nullptr;
    type("20");
    for (int i = 0; i < 3; ++i) press(Qt::Key_Tab);
    if (!reached("txtAutFer2Per")) return nullptr;
    type("5");
    for (int i = 0; i < 3; ++i) press(Qt::Key_Tab);
    if (!reached("CmdRiepilogo")) return nullptr;
    press(Qt::Key_Return);
    press(Qt::Key_Tab);
    if (!reached("cmdTariffe")) return nullptr;
    press(Qt::Key_Return);
    auto* grid = dynamic_cast<GridView*>(program.windows().windowOf(*form)->viewOf(*controlNamed("MSFlexGrid1"))->widget());
    if (!grid) return nullptr;
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(1, 0)).center());
    QTest::qWait(5);
    if (!reached("cmdSalva")) return nullptr;

    if (!program.actions().chooseMenu(*static_cast<ui::Menu*>(controlNamed("mnuDate"))).done) return nullptr;
    QTest::qWait(5);
    clickButton("Command1");
    if (!reached(namesKept ? "cboDipendenti" : "txtNameDip")) return nullptr;
    // Without the list the name box has the focus, and its focus opens the first period.
    EXPECT_EQ(controlNamed("txtAutFer1Per")->enabled(), !namesKept);
    clickButton("cmdSalva");
    return form;
}

// However the save was reached, it leaves the stored employee's name and hours locked and the
// focus on "Continua": the clerk's usual Tab, Enter and name start the next employee with that
// name, neither in "Feriali" nor as a pick in the list of the employee just stored.
TEST_F(ProgramKeys, ASaveAfterTheDatesWereConfirmedLeavesTheNextEmployeeToTheUsualKeys) {
    for (const bool namesKept : {false, true}) {
        SCOPED_TRACE(namesKept ? "names kept" : "no names kept");
        const fs::path root = root_ / (namesKept ? "kept" : "none");
        setenv("TOLVARINE_ROOT", root.c_str(), 1);
        ASSERT_TRUE(prepareDataRoot(root).isEmpty());
        poke(root / "Params" / "Ente.dat", 0, text("ROMA", 60));
        electionWithOneEmployee(root);
        if (namesKept)
            for (auto [offset, name] : {std::pair{0, "Rossi Mario"}, {60, "Bianchi Anna"}, {120, "Verdi Luca"}})
                poke(root / "Params" / "Dipend.dat", offset, text(name, 60));
        answer(QStringLiteral("S\u00ec"));   // go on with the employees stored
        DesktopProgram program(registry_);
        ASSERT_TRUE(program.start());
        QTest::qWait(20);
        ui::Form* form = savedAfterTheDatesWereConfirmed(program, namesKept);
        ASSERT_NE(form, nullptr);
        auto controlNamed = [&](const char* name) { return form->findControl(name); };
        auto boxText = [&](const char* name) { return static_cast<ui::TextBox*>(controlNamed(name))->text(); };
        auto focused = [&]() -> std::string {
            ui::Control* c = form->focusedControl();
            return c ? c->name() : std::string();
        };

        ASSERT_EQ(fs::file_size(root / "Elezioni" / "Comunali" / "05-06-24" / "05-06-24.tvd"), 602u);
        EXPECT_EQ(focused(), "cmdAggiungi");
        for (const char* control : {"txtNameDip", "cboDipendenti", "txtAutFer1Per", "txtAutFes1Per", "txtNf1Per",
                                    "txtAutFer2Per"})
            EXPECT_FALSE(controlNamed(control)->enabled()) << control;

        press(Qt::Key_Tab);
        EXPECT_EQ(focused(), "cmdAggiungi");
        press(Qt::Key_Return);
        EXPECT_EQ(boxText("txtSonoDip"), "3");
        if (namesKept) {
            type("Ve");
            press(Qt::Key_Return);
        } else {
            type("Verdi Luca");
        }
        EXPECT_EQ(boxText("txtNameDip"), "Verdi Luca");
        EXPECT_EQ(boxText("txtAutFer1Per"), "");
    }
}

// The category picked in the tariff grid with the keyboard: Space or Enter on its row does what a
// click does.
TEST_F(ProgramKeys, TheCategoryIsPickedInTheTariffGridWithEnterOrSpace) {
    DesktopProgram program(registry_);
    ui::Form* form = startedAtTheTariffGrid(program, root_);
    ASSERT_NE(form, nullptr);
    auto& categories = *static_cast<ui::Grid*>(form->findControl("MSFlexGrid1"));
    auto& category = *static_cast<ui::Label*>(form->findControl("lblCat"));
    auto& tariffe = *form->findControl("cmdTariffe");
    for (const Qt::Key key : {Qt::Key_Space, Qt::Key_Return}) {
        if (!categories.shownOnForm()) {
            ASSERT_TRUE(tariffe.setFocus());
            press(Qt::Key_Return);
        }
        ASSERT_TRUE(categories.shownOnForm());
        category.setCaption("");
        for (int tabs = 0; tabs < 60 && !categories.hasFocus(); ++tabs) press(Qt::Key_Tab);
        ASSERT_TRUE(categories.hasFocus()) << "the grid is out of the keyboard's reach";
        // Tab lands on the first category, the cell Enter and Space pick.
        EXPECT_EQ(categories.row(), 1);
        EXPECT_EQ(categories.col(), 0);
        press(key);
        EXPECT_EQ(category.caption(), "D7             ") << key;   // as the table stores it
        EXPECT_FALSE(categories.shownOnForm()) << key;
        EXPECT_TRUE(form->findControl("cmdSalva")->enabled()) << key;
    }
}

}  // namespace
}  // namespace desktop
