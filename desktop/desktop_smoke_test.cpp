// The program on the desktop driven as a person drives it: real Qt key and mouse events on the
// rendered widgets, checked against the forms runtime's state; and the printer's lines in a PDF.
#include "desktop/control_view.h"
#include "desktop/desktop_printer.h"
#include "desktop/desktop_program.h"
#include "desktop/desktop_report_engine.h"
#include "desktop/form_window.h"
#include "desktop/grid_view.h"
#include "desktop/menu_bar_view.h"
#include "desktop/message_box_dialog.h"
#include "desktop/qt_values.h"
#include "program/program_forms.h"
#include "desktop/smoke_fixture.h"
#include "platform/db/record_set.h"
#include "platform/db/report_database.h"
#include "platform/ui/form_design.h"
#include "platform/ui/ui.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QStyleOption>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTextDocument>
#include <QTimer>

#include <cstdlib>
#include <deque>
#include <functional>
#include <filesystem>
#include <memory>
#include <random>
#include <string>

namespace desktop {
namespace {

namespace fs = std::filesystem;
using smoke::SmokeFixture;

// A small form with what a task form has: boxes that react when they are left, a list, a check
// box, a button that asks a question, and function keys seen by the form.
class frmProva : public ui::Form {
public:
    explicit frmProva(ui::Application& app) : ui::Form(app, "frmProva") {
        setCaption("Prova");
        setKeyPreview(true);
        move(0, 0, 6000, 4500);
        txtNome.move(240, 240, 2400, 315);
        txtNome.setTabIndex(0);
        txtImporto.move(240, 720, 2400, 315);
        txtImporto.setTabIndex(1);
        lstTipo.move(3000, 240, 2400, 1200);
        chkStampa.move(3000, 1560, 2400, 315);
        chkStampa.setCaption("Stampa");
        cmdSalva.move(240, 1560, 1215, 375);
        cmdSalva.setCaption("&Salva");
        cmdSalva.setTabIndex(2);
        lblEsito.move(240, 2160, 5000, 315);
        for (const char* tipo : {"Politiche", "Europee", "Comunali"}) lstTipo.addItem(tipo);
        grdOre.move(240, 2640, 3000, 900);
        grdOre.setRows(3);
        grdOre.setCols(3);
        grdOre.setTextMatrix(0, 1, "Feriali");
        grdOre.setTextMatrix(2, 1, "12");
        grdOre.onClick = [this] { gridClicks.push_back(grdOre.text()); };
        SSTab1.move(3480, 2640, 2400, 1200);
        SSTab1.setTabs(2);
        SSTab1.setTabCaption(0, "Primo");
        SSTab1.setTabCaption(1, "Secondo");
        txtSecondo.placeIn(SSTab1, 1);
        txtSecondo.move(120, 600, 1800, 315);

        txtNome.onLostFocus = [this] {
            // Leaving the box puts the name in capitals, as the forms do.
            std::string upper = txtNome.text();
            for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
            txtNome.setText(upper);
        };
        lstTipo.onClick = [this] { listEvents.push_back("Click " + lstTipo.text()); };
        lstTipo.onDblClick = [this] { listEvents.push_back("DblClick " + lstTipo.text()); };
        lblEsito.onMouseMove = [this](int, int, int, int) { ++pointerOverResult; };
        txtImporto.onKeyPress = [](int& key) {
            if (key == '.') key = ',';
        };
        cmdSalva.onClick = [this] {
            const auto answer = msgBox("Salvare " + txtNome.text() + "?", ui::MsgButtons::YesNo, ui::MsgIcon::Question, "Conferma");
            lblEsito.setCaption(answer == ui::MsgAnswer::Yes ? "Salvato" : "Non salvato");
        };
    }

    ui::TextBox txtNome{*this, "txtNome"};
    ui::TextBox txtImporto{*this, "txtImporto"};
    ui::ListBox lstTipo{*this, "lstTipo"};
    ui::CheckBox chkStampa{*this, "chkStampa"};
    ui::CommandButton cmdSalva{*this, "cmdSalva"};
    ui::Label lblEsito{*this, "lblEsito"};
    ui::Grid grdOre{*this, "grdOre"};
    ui::TabStrip SSTab1{*this, "SSTab1"};
    ui::TextBox txtSecondo{*this, "txtSecondo"};
    std::vector<std::string> gridClicks;
    std::vector<int> formKeys;
    int pointerOverResult = 0;
    std::vector<std::string> listEvents;

protected:
    void Form_KeyDown(int& keyCode, int) override { formKeys.push_back(keyCode); }
};

class DesktopSmoke : public SmokeFixture {
protected:
    DesktopSmoke() {
        registry_.add<frmProva>("frmProva");
        registry_.setMainForm("frmProva");
    }
};

TEST_F(DesktopSmoke, APersonTypesLeavesAClickAndAnswersThroughRealWidgets) {
    ASSERT_TRUE(prepareDataRoot(root_).isEmpty());
    EXPECT_TRUE(fs::is_directory(root_ / "Params"));
    EXPECT_TRUE(fs::is_regular_file(db::reportDatabasePath(root_ / "Stampe")));

    DesktopProgram program(registry_);
    ASSERT_TRUE(program.start());
    auto& form = *static_cast<frmProva*>(program.app().findLoaded("frmProva"));
    FormWindow* window = program.windows().windowOf(form);
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Prova"));

    auto* nome = widgetOf<QLineEdit>(program, form.txtNome);
    auto* importo = widgetOf<QLineEdit>(program, form.txtImporto);
    auto* salva = widgetOf<QPushButton>(program, form.cmdSalva);
    auto* esito = widgetOf<QLabel>(program, form.lblEsito);
    ASSERT_TRUE(nome && importo && salva && esito);
    EXPECT_EQ(salva->geometry(), QRect(16, 104, 81, 25));   // twips at 15 to the pixel

    // Typing goes through the runtime's key events; Tab leaves the box and its LostFocus runs.
    QTest::mouseClick(nome, Qt::LeftButton);
    EXPECT_EQ(form.focusedControl(), &form.txtNome);
    QTest::keyClicks(nome, QStringLiteral("rossi"));
    EXPECT_EQ(form.txtNome.text(), "rossi");
    QTest::keyClick(nome, Qt::Key_Tab);
    EXPECT_EQ(form.txtNome.text(), "ROSSI");
    EXPECT_EQ(nome->text(), QStringLiteral("ROSSI"));
    EXPECT_EQ(form.focusedControl(), &form.txtImporto);
    EXPECT_EQ(QApplication::focusWidget(), importo);

    // A KeyPress handler changes the key: the box shows what the runtime decided, not what Qt would.
    QTest::keyClicks(importo, QStringLiteral("12.5"));
    EXPECT_EQ(form.txtImporto.text(), "12,5");
    EXPECT_EQ(importo->text(), QStringLiteral("12,5"));

    // The clipboard pastes over the selection; copying takes the selection.
    QGuiApplication::clipboard()->setText(QStringLiteral("0"));
    QTest::keyClick(importo, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(form.txtImporto.text(), "12,50");
    form.txtImporto.setSelStart(0);
    form.txtImporto.setSelLength(2);
    QTest::keyClick(importo, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("12"));
    EXPECT_EQ(form.txtImporto.text(), "12,50");

    // Function keys and Esc reach the form.
    form.formKeys.clear();
    QTest::keyClick(importo, Qt::Key_F2);
    QTest::keyClick(importo, Qt::Key_Escape);
    EXPECT_EQ(form.formKeys, (std::vector<int>{ui::keys::F1 + 1, ui::keys::Escape}));

    // A pick in the list and a click on the check box.
    auto* tipi = widgetOf<QListView>(program, form.lstTipo);
    ASSERT_NE(tipi, nullptr);
    QTest::qWait(5);
    QTest::mouseClick(tipi->viewport(), Qt::LeftButton, {}, tipi->visualRect(tipi->model()->index(1, 0)).center());
    EXPECT_EQ(form.lstTipo.listIndex(), 1);
    EXPECT_EQ(tipi->currentIndex().row(), 1);
    form.listEvents.clear();
    // A double click as the window system sends it: a click, then the second press as a double click.
    const QPoint third = tipi->visualRect(tipi->model()->index(2, 0)).center();
    QTest::mouseClick(tipi->viewport(), Qt::LeftButton, {}, third);
    QTest::mouseDClick(tipi->viewport(), Qt::LeftButton, {}, third);
    EXPECT_EQ(form.listEvents, (std::vector<std::string>{"Click Comunali", "DblClick Comunali"}));
    auto* stampa = widgetOf<QCheckBox>(program, form.chkStampa);
    QTest::mouseClick(stampa, Qt::LeftButton);
    EXPECT_EQ(form.chkStampa.value(), 1);
    EXPECT_EQ(stampa->checkState(), Qt::Checked);

    // A cell of the grid, a tab of the strip: the page's controls show with their tab.
    auto* ore = widgetOf<QTableView>(program, form.grdOre);
    ASSERT_NE(ore, nullptr);
    EXPECT_EQ(ore->model()->data(ore->model()->index(0, 1)).toString(), QStringLiteral("Feriali"));
    QTest::mouseClick(ore->viewport(), Qt::LeftButton, {}, ore->visualRect(ore->model()->index(2, 1)).center());
    EXPECT_EQ(form.grdOre.row(), 2);
    EXPECT_EQ(form.gridClicks, std::vector<std::string>{"12"});
    // A heading, the fixed column and a double click on it are no pick, as in the runtime.
    for (const QPoint fixed : {ore->visualRect(ore->model()->index(0, 1)).center(),
                               ore->visualRect(ore->model()->index(1, 0)).center()}) {
        QTest::mouseClick(ore->viewport(), Qt::LeftButton, {}, fixed);
        QTest::mouseDClick(ore->viewport(), Qt::LeftButton, {}, fixed);
    }
    EXPECT_EQ(form.grdOre.row(), 2);
    EXPECT_EQ(form.grdOre.col(), 1);
    EXPECT_EQ(form.gridClicks, std::vector<std::string>{"12"});
    auto* tabs = widgetOf<QTabWidget>(program, form.SSTab1);
    auto* secondo = widgetOf<QLineEdit>(program, form.txtSecondo);
    ASSERT_TRUE(tabs && secondo);
    EXPECT_FALSE(secondo->isVisible());
    QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(1).center());
    EXPECT_EQ(form.SSTab1.tab(), 1);
    EXPECT_EQ(tabs->currentIndex(), 1);
    EXPECT_TRUE(secondo->isVisible());

    // The button asks; the answer clicked on the real dialog goes back to the handler.
    answer(QStringLiteral("S\u00ec"));
    QTest::mouseClick(salva, Qt::LeftButton);
    EXPECT_EQ(boxTexts_, QStringList{QStringLiteral("Salvare ROSSI?")});
    EXPECT_EQ(form.lblEsito.caption(), "Salvato");
    EXPECT_EQ(esito->text(), QStringLiteral("Salvato"));

    QTest::mouseMove(esito, esito->rect().center());
    EXPECT_GT(form.pointerOverResult, 0);

    // What the form changes from code is redrawn: a caption, a font, a hidden control.
    form.lblEsito.setFont(ui::Font{"Arial", 12, true});
    EXPECT_TRUE(esito->font().bold());
    EXPECT_EQ(esito->font().pointSizeF(), 12.0);
    form.chkStampa.setVisible(false);
    EXPECT_FALSE(stampa->isVisible());

    answer(QStringLiteral("No"));
    QTest::keyClick(window, Qt::Key_S, Qt::AltModifier);   // the button's access key
    EXPECT_EQ(form.lblEsito.caption(), "Non salvato");

    // Real time drives the runtime's clock, so that timers fire.
    const long long clockBefore = program.app().clockMs();
    QTest::qWait(200);
    EXPECT_GE(program.app().clockMs() - clockBefore, 100);

    // The close box goes to the form: it unloads and its window goes.
    window->close();
    EXPECT_EQ(program.app().findLoaded("frmProva"), nullptr);
    EXPECT_EQ(program.windows().windowOf(form), nullptr);
}

// The entry of that text anywhere in the window's menus; nullptr when there is none.
QAction* menuEntry(FormWindow& window, const QString& text) {
    if (!window.menuBar() || !window.menuBar()->bar()) return nullptr;
    for (QMenu* menu : window.menuBar()->bar()->findChildren<QMenu*>())
        for (QAction* action : menu->actions())
            if (action->text() == text) return action;
    return nullptr;
}

TEST_F(DesktopSmoke, ABoxNobodyCanTypeIntoShowsTheStartOfALongName) {
    ASSERT_TRUE(prepareDataRoot(root_).isEmpty());
    DesktopProgram program(registry_);
    ASSERT_TRUE(program.start());
    auto& form = *static_cast<frmProva*>(program.app().findLoaded("frmProva"));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(program.windows().windowOf(form)));
    auto* nome = widgetOf<QLineEdit>(program, form.txtNome);
    ASSERT_NE(nome, nullptr);

    // Typed to its end, longer than the box: the caret and the view stand at the end.
    const QString longName = QStringLiteral("abbondanzieri della valle di montecchio maria addolorata");
    QTest::mouseClick(nome, Qt::LeftButton);
    QTest::keyClicks(nome, longName);
    EXPECT_EQ(nome->cursorPosition(), longName.size());

    form.txtNome.setEnabled(false);
    QCoreApplication::processEvents();
    EXPECT_EQ(nome->cursorPosition(), 0);

    form.txtNome.setEnabled(true);
    form.txtNome.setFocus();
    QCoreApplication::processEvents();
    EXPECT_EQ(nome->cursorPosition(), longName.size());
}

TEST_F(DesktopSmoke, TheProgramStartsOnAFreshDataRootWithItsMainWindow) {
    ASSERT_TRUE(prepareDataRoot(root_).isEmpty());
    ui::FormRegistry registry;
    program::registerProgramForms(registry);
    DesktopProgram program(registry);

    // Without an institution the main window asks for one as it comes up.
    answer(QStringLiteral("OK"));
    ASSERT_TRUE(program.start());
    EXPECT_EQ(boxTexts_, QStringList{QStringLiteral("Inserire denominazione Ente")});

    ui::Form* main = program.app().findLoaded("Form1");
    ASSERT_NE(main, nullptr);
    FormWindow* window = program.windows().windowOf(*main);
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->windowTitle(), QString::fromStdString(main->caption()));

    // A menu entry whose form is part of the program can be chosen; the others stay disabled.
    QAction* tariffs = menuEntry(*window, QStringLiteral("Compenso Straordinario"));
    QAction* payments = menuEntry(*window, QStringLiteral("Contributi e Ritenute"));
    ASSERT_TRUE(tariffs && payments);
    EXPECT_TRUE(tariffs->isEnabled());
    EXPECT_TRUE(payments->isEnabled());
    // The splash window goes when its time is up, and the main window, active again, asks again.
    // Its time is let pass here, so that the real time a loaded machine takes to get this far
    // never decides which form a late-closing splash hands the activation to.
    answer(QStringLiteral("OK"));
    program.actions().advanceClock(5000);
    EXPECT_EQ(program.app().findLoaded("frmSplash"), nullptr);
    EXPECT_EQ(boxTexts_, (QStringList{QStringLiteral("Inserire denominazione Ente"), QStringLiteral("Inserire denominazione Ente")}));
    // The parameters form asks for its first tariff table.
    answer(QStringLiteral("OK"));
    tariffs->trigger();
    EXPECT_EQ(boxTexts_, (QStringList{QStringLiteral("Inserire denominazione Ente"), QStringLiteral("Inserire denominazione Ente"),
                                      QStringLiteral("Bisogna inserire i dati dei compensi orari dei dipendenti")}));
    ui::Form* parameters = program.app().findLoaded("frmParametri");
    ASSERT_NE(parameters, nullptr);
    EXPECT_TRUE(parameters->visible());
    ASSERT_NE(program.windows().windowOf(*parameters), nullptr);
    EXPECT_TRUE(program.windows().windowOf(*parameters)->isVisible());

    // File, Esci ends the program: every window goes. (The main window comes to the front first
    // and, still without an institution, asks for it once more.)
    QAction* exit = menuEntry(*window, QStringLiteral("Esci"));
    ASSERT_NE(exit, nullptr);
    answer(QStringLiteral("OK"));
    exit->trigger();
    EXPECT_TRUE(program.app().ended());
    EXPECT_EQ(program.windows().windowOf(*main), nullptr);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    for (QWidget* w : QApplication::topLevelWidgets())
        EXPECT_FALSE(dynamic_cast<FormWindow*>(w) && w->isVisible()) << w->objectName().toStdString();
}

// A form that fills its lists from code, item by item, as the main window fills the municipalities.
class frmElenchi : public ui::Form {
public:
    explicit frmElenchi(ui::Application& app) : ui::Form(app, "frmElenchi") {
        move(0, 0, 6000, 4500);
        cboComune.setStyle(ui::ComboBox::Style::DropdownList);
        cboComune.move(240, 240, 4000, 315);
        lstNomi.move(240, 720, 4000, 2400);
        grdElenco.move(240, 3240, 4000, 1000);
        lstNomi.setSorted(true);
    }
    ui::ComboBox cboComune{*this, "cboComune"};
    ui::ListBox lstNomi{*this, "lstNomi"};
    ui::Grid grdElenco{*this, "grdElenco"};
};

// The program started on the fixture's data root with frmElenchi on show.
class DesktopLists : public DesktopSmoke {
protected:
    void SetUp() override {
        ASSERT_TRUE(prepareDataRoot(root_).isEmpty());
        registry_.add<frmElenchi>("frmElenchi");
        program_ = std::make_unique<DesktopProgram>(registry_);
        ASSERT_TRUE(program_->start());
        form_ = static_cast<frmElenchi*>(program_->app().form("frmElenchi"));
        form_->show();
        grid_ = widgetOf<GridView>(*program_, form_->grdElenco);
        ASSERT_NE(grid_, nullptr);
    }

    std::unique_ptr<DesktopProgram> program_;
    frmElenchi* form_ = nullptr;
    GridView* grid_ = nullptr;
};

QStringList shownItems(const QComboBox& combo) {
    QStringList items;
    for (int i = 0; i < combo.count(); ++i) items << combo.itemText(i);
    return items;
}

QStringList shownItems(const QListView& list) {
    QStringList items;
    for (int i = 0; i < list.model()->rowCount(); ++i) items << list.model()->index(i, 0).data().toString();
    return items;
}

QStringList runtimeItems(const ui::ListControl& items) {
    QStringList texts;
    for (int i = 0; i < items.listCount(); ++i) texts << QString::fromStdString(items.list(i));
    return texts;
}

TEST_F(DesktopLists, ListsFilledFromCodeShowEveryItemAtOnceEvenWhenLong) {
    DesktopProgram& program = *program_;
    frmElenchi& form = *form_;
    auto* comuni = widgetOf<QComboBox>(program, form.cboComune);
    auto* nomi = widgetOf<QListView>(program, form.lstNomi);
    ASSERT_TRUE(comuni && nomi);

    // Some eight thousand municipalities, filled twice as the main window does (the time it takes
    // is the benchmarks' business).
    for (int pass = 0; pass < 2; ++pass) {
        form.cboComune.clear();
        for (int i = 0; i < 8000; ++i) form.cboComune.addItem("COMUNE " + std::to_string(100000 + i));
    }
    QCoreApplication::processEvents();   // the widgets show the items once the form is done
    EXPECT_EQ(comuni->count(), 8000);
    EXPECT_EQ(comuni->itemText(7999), QStringLiteral("COMUNE 107999"));

    // Whatever a form does to a list, the widget shows the runtime's items in the runtime's order.
    struct Step {
        const char* what;
        std::function<void()> change;
    };
    const Step steps[] = {
        {"sorted adds", [&] { for (const char* n : {"ROSSI", "BIANCHI", "VERDI", "ABATE"}) form.lstNomi.addItem(n); }},
        {"insert at an index", [&] { form.cboComune.addItem("PRIMO", 0); }},
        {"remove", [&] { form.lstNomi.removeItem(1); form.cboComune.removeItem(3); }},
        {"rename", [&] { form.lstNomi.setList(0, "ALBERTI"); form.cboComune.setList(1, "SECONDO"); }},
        {"clear and add", [&] { form.lstNomi.clear(); form.lstNomi.addItem("NERI"); }},
    };
    for (const Step& step : steps) {
        step.change();
        QCoreApplication::processEvents();
        EXPECT_EQ(shownItems(*nomi), runtimeItems(form.lstNomi)) << step.what;
        EXPECT_EQ(shownItems(*comuni), runtimeItems(form.cboComune)) << step.what;
    }
}

// A grid filled cell by cell, as the forms list their employees: once the form is done the view
// shows every cell, each row at the height the grid holds (the form's own, or the usual one), the
// view of the fixed rows holds the heading alone, and each cell is aligned as the grid says.
TEST_F(DesktopLists, AGridFilledCellByCellShowsEveryCellAtItsRowHeight) {
    GridView* grid = grid_;
    ui::Grid& cells = form_->grdElenco;
    cells.setCols(3);
    cells.setRows(3001);
    for (int r = 0; r < cells.rows(); ++r)
        for (int c = 0; c < cells.cols(); ++c) cells.setTextMatrix(r, c, std::to_string(r) + "/" + std::to_string(c));
    cells.setRowHeight(7, 600);
    QCoreApplication::processEvents();

    ASSERT_EQ(grid->model()->rowCount(), 3001);
    EXPECT_EQ(grid->model()->index(3000, 2).data().toString(), QStringLiteral("3000/2"));
    for (const int row : {0, 1, 1500, 3000}) EXPECT_EQ(grid->rowHeight(row), pixels(cells.rowHeight(row))) << row;
    EXPECT_EQ(grid->rowHeight(7), pixels(600));
    auto* heading = grid->findChild<QTableView*>(QStringLiteral("fixedRows"));
    ASSERT_NE(heading, nullptr);
    EXPECT_EQ(heading->model()->rowCount(), 1);
    EXPECT_EQ(heading->model()->index(0, 1).data().toString(), QStringLiteral("0/1"));

    // Fewer rows, then the heading taller: the view follows the grid.
    cells.setRows(10);
    cells.setRowHeight(0, 480);
    QCoreApplication::processEvents();
    EXPECT_EQ(grid->model()->rowCount(), 10);
    EXPECT_EQ(heading->rowHeight(0), pixels(480));
    EXPECT_EQ(grid->rowHeight(9), pixels(cells.rowHeight(9)));

    // A column left at the grid's default alignment shows numbers on the right and text on the
    // left; a text stored padded to its width is shown without its trailing blanks (the cell
    // keeps them).
    const struct { const char* text; Qt::Alignment horizontal; } cases[] = {
        {"1.234,50", Qt::AlignRight}, {"-7", Qt::AlignRight}, {"ROSSI MARIO", Qt::AlignLeft},
        {"VIA ROMA 1          ", Qt::AlignLeft},
    };
    for (int r = 0; r < 4; ++r) cells.setTextMatrix(r + 1, 1, cases[r].text);
    QCoreApplication::processEvents();
    for (int r = 0; r < 4; ++r) {
        const QModelIndex cell = grid->model()->index(r + 1, 1);
        const auto alignment = Qt::Alignment(cell.data(Qt::TextAlignmentRole).toInt());
        EXPECT_EQ(alignment & Qt::AlignHorizontal_Mask, cases[r].horizontal) << cases[r].text;
    }
    EXPECT_EQ(grid->model()->index(4, 1).data().toString(), QStringLiteral("VIA ROMA 1"));
    EXPECT_EQ(cells.textMatrix(4, 1), "VIA ROMA 1          ");
}

// A long list whose rows have no height of their own shows each at the usual height; a row's own
// height lost with its row (rows taken away and given back before the view is redrawn) is drawn
// at the usual height again, not at the one it had.
TEST_F(DesktopLists, GridRowsWithoutAHeightOfTheirOwnAreDrawnAtTheUsualOne) {
    GridView* grid = grid_;
    ui::Grid& cells = form_->grdElenco;
    const int usual = pixels(cells.rowHeight(0));

    cells.setRows(3000);
    cells.setTextMatrices(1, 2999, 1, 1, [](int row, int) { return std::to_string(row); });
    QCoreApplication::processEvents();
    for (const int row : {0, 1, 1500, 2999}) EXPECT_EQ(grid->rowHeight(row), usual) << row;

    cells.setRowHeight(1500, 600);
    QCoreApplication::processEvents();
    EXPECT_EQ(grid->rowHeight(1500), pixels(600));
    cells.setRows(1000);
    cells.setRows(3000);
    QCoreApplication::processEvents();
    EXPECT_EQ(grid->model()->rowCount(), 3000);
    for (const int row : {1, 1500, 2999}) EXPECT_EQ(grid->rowHeight(row), usual) << row;
}

TEST_F(DesktopSmoke, AMessageBoxIsWideEnoughForItsWholeTitle) {
    MessageBoxDialogs dialogs;
    ui::MessageBoxRequest request;
    request.text = "Fatto";
    request.title = "Parametri di riferimento";
    answer(QStringLiteral("OK"));
    dialogs.show(request);
    ASSERT_EQ(boxWidths_.size(), 1);
    QFont titleFont = QApplication::font();
    titleFont.setBold(true);
    EXPECT_GT(boxWidths_[0], QFontMetrics(titleFont).horizontalAdvance(QStringLiteral("Parametri di riferimento")) + 60);
}

// Two forms: the first's name box will not be left empty, and takes the focus back when it is.
class frmPrimo : public ui::Form {
public:
    explicit frmPrimo(ui::Application& app) : ui::Form(app, "frmPrimo") {
        setCaption("Primo");
        move(600, 600, 4000, 2000);
        txtNome.move(240, 240, 2400, 315);
        txtNome.onLostFocus = [this] {
            if (txtNome.text().empty()) txtNome.setFocus();
        };
    }
    ui::TextBox txtNome{*this, "txtNome"};
};

class frmSecondo : public ui::Form {
public:
    explicit frmSecondo(ui::Application& app) : ui::Form(app, "frmSecondo") {
        setCaption("Secondo");
        move(6000, 600, 4000, 2000);
    }
};

TEST_F(DesktopSmoke, AClickOnAnotherFormBringsThatFormForwardEvenWhenTheLeftBoxTakesTheFocusBack) {
    ASSERT_TRUE(prepareDataRoot(root_).isEmpty());
    registry_.add<frmPrimo>("frmPrimo");
    registry_.add<frmSecondo>("frmSecondo");
    DesktopProgram program(registry_);
    ASSERT_TRUE(program.start());
    ui::Form& secondo = *program.app().form("frmSecondo");
    auto& primo = *static_cast<frmPrimo*>(program.app().form("frmPrimo"));
    secondo.show();
    primo.show();
    FormWindow* secondoWindow = program.windows().windowOf(secondo);
    ASSERT_TRUE(secondoWindow && program.windows().windowOf(primo));
    QTest::qWait(20);
    ASSERT_EQ(primo.focusedControl(), &primo.txtNome);

    // The window system activates the window the person clicks, then the click arrives.
    secondoWindow->activateWindow();
    QTest::qWait(20);
    QTest::mouseClick(secondoWindow->surface(), Qt::LeftButton);
    QTest::qWait(20);
    EXPECT_EQ(program.app().activeForm(), &secondo);
    EXPECT_EQ(QApplication::activeWindow(), secondoWindow);
}

TEST_F(DesktopSmoke, TheFocusedCheckBoxShowsThatItHasTheFocus) {
    ASSERT_TRUE(prepareDataRoot(root_).isEmpty());
    DesktopProgram program(registry_);
    ASSERT_TRUE(program.start());
    auto& form = *static_cast<frmProva*>(program.app().findLoaded("frmProva"));
    auto* stampa = widgetOf<QCheckBox>(program, form.chkStampa);
    ASSERT_NE(stampa, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(stampa->window()));

    ASSERT_TRUE(form.chkStampa.setFocus());
    QTest::qWait(20);
    EXPECT_EQ(QApplication::focusWidget(), stampa);
    // What the style is told when it draws the box: focused, and to be shown as focused.
    QStyleOption drawn;
    drawn.initFrom(stampa);
    EXPECT_TRUE(drawn.state & QStyle::State_HasFocus);
    EXPECT_TRUE(drawn.state & QStyle::State_KeyboardFocusChange);
}

TEST_F(DesktopSmoke, AMinimisedFormComesBackWhenItIsShownAgain) {
    ASSERT_TRUE(prepareDataRoot(root_).isEmpty());
    registry_.add<frmSecondo>("frmSecondo");
    DesktopProgram program(registry_);
    ASSERT_TRUE(program.start());
    ui::Form& secondo = *program.app().form("frmSecondo");
    secondo.show();
    FormWindow* window = program.windows().windowOf(secondo);
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));

    window->showMinimized();
    QTest::qWait(20);
    ASSERT_TRUE(window->isMinimized());
    // The person goes back to the main window and opens the form again from its menu.
    program.app().form("frmProva")->show();
    secondo.show();
    QTest::qWait(20);
    EXPECT_EQ(program.app().activeForm(), &secondo);
    EXPECT_FALSE(window->isMinimized());
}

// A form whose panel, declared first, is designed over the box and the caption it covers when shown.
class frmPannello : public ui::Form {
public:
    explicit frmPannello(ui::Application& app) : ui::Form(app, "frmPannello") {
        ui::applyDesign(*this, {"Pannello", 6000, 4500, {
            {"",          "",         240,  240, 2000, 255, "Dovuto"},
            {"",          "txtDovuto", 240,  480, 2000, 315},
            {"",          "fraTariffe", 120,  120, 4000, 2400, "Tariffe", ui::kHidden},
            {"fraTariffe", "txtScelta", 120,  300, 3000, 315},
        }});
    }
    ui::Frame fraTariffe{*this, "fraTariffe"};
    ui::TextBox txtScelta{*this, "txtScelta"};
    ui::TextBox txtDovuto{*this, "txtDovuto"};
};

TEST_F(DesktopSmoke, APanelShownOverOtherControlsLiesOverThemAsTheDesignOrdersThem) {
    ASSERT_TRUE(prepareDataRoot(root_).isEmpty());
    registry_.add<frmPannello>("frmPannello");
    DesktopProgram program(registry_);
    ASSERT_TRUE(program.start());
    auto& form = *static_cast<frmPannello*>(program.app().form("frmPannello"));
    form.show();
    form.fraTariffe.setVisible(true);
    FormWindow& window = *program.windows().windowOf(form);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QWidget* panel = widgetOf<QWidget>(program, form.fraTariffe);
    ASSERT_NE(panel, nullptr);
    // Where the box and its caption lie, the panel is what shows.
    for (const ui::Control* covered : std::initializer_list<const ui::Control*>{&form.txtDovuto, form.controls().back()}) {
        const QPoint inside = widgetOf<QWidget>(program, *covered)->geometry().center();
        const QWidget* shown = window.surface()->childAt(inside);
        EXPECT_TRUE(shown == panel || panel->isAncestorOf(shown)) << covered->name();
    }
}

// A form that counts how often it became the active form.
class frmConta : public ui::Form {
public:
    frmConta(ui::Application& app, const char* name, int left) : ui::Form(app, name) {
        setCaption(name);
        move(left, 600, 4000, 2000);
    }
    int activations = 0;

protected:
    void Form_Activate() override { ++activations; }
};

class frmUno : public frmConta {
public:
    explicit frmUno(ui::Application& app) : frmConta(app, "frmUno", 600) {}
};

class frmDue : public frmConta {
public:
    explicit frmDue(ui::Application& app) : frmConta(app, "frmDue", 6000) {}
};

// Longer than the window system is given to answer what the desktop did to its windows.
constexpr int kPastWindowSystemAnswerMs = 450;

class FormActivation : public DesktopSmoke {
protected:
    FormActivation() {
        registry_.add<frmUno>("frmUno");
        registry_.add<frmDue>("frmDue");
    }
    void SetUp() override {
        ASSERT_TRUE(prepareDataRoot(root_).isEmpty());
        program_ = std::make_unique<DesktopProgram>(registry_);
        ASSERT_TRUE(program_->start());
        uno_ = static_cast<frmConta*>(program_->app().form("frmUno"));
        due_ = static_cast<frmConta*>(program_->app().form("frmDue"));
    }
    void TearDown() override { program_.reset(); }

    FormWindow& windowOf(const ui::Form& form) { return *program_->windows().windowOf(form); }

    std::unique_ptr<DesktopProgram> program_;
    frmConta* uno_ = nullptr;
    frmConta* due_ = nullptr;
};

TEST_F(FormActivation, CodeShowingAFormActivatesItOnceAndTheDesktopFollowingDoesNotActivateAgain) {
    uno_->show();
    due_->show();
    QTest::qWait(kPastWindowSystemAnswerMs);
    EXPECT_EQ(uno_->activations, 1);
    EXPECT_EQ(due_->activations, 1);
    EXPECT_EQ(program_->app().activeForm(), due_);
    EXPECT_EQ(QApplication::activeWindow(), &windowOf(*due_));

    // Shown again from code while the other is in front: once more, and the window follows.
    uno_->show();
    QTest::qWait(kPastWindowSystemAnswerMs);
    EXPECT_EQ(uno_->activations, 2);
    EXPECT_EQ(due_->activations, 1);
    EXPECT_EQ(QApplication::activeWindow(), &windowOf(*uno_));
}

TEST_F(FormActivation, APersonActivatingAnotherFormsWindowActivatesThatFormOnce) {
    uno_->show();
    due_->show();
    QTest::qWait(kPastWindowSystemAnswerMs);
    ASSERT_EQ(program_->app().activeForm(), due_);

    // The offscreen platform reports the activation as the window system does: a title-bar click
    // or a switch of windows.
    windowOf(*uno_).activateWindow();
    QTest::qWait(50);
    EXPECT_EQ(program_->app().activeForm(), uno_);
    EXPECT_EQ(uno_->activations, 2);
    EXPECT_EQ(due_->activations, 1);
    EXPECT_EQ(QApplication::activeWindow(), &windowOf(*uno_));

    // And back again to the other one; a window already active activates nothing.
    QTest::qWait(kPastWindowSystemAnswerMs);
    windowOf(*due_).activateWindow();
    QTest::qWait(50);
    windowOf(*due_).activateWindow();
    QTest::qWait(50);
    EXPECT_EQ(program_->app().activeForm(), due_);
    EXPECT_EQ(uno_->activations, 2);
    EXPECT_EQ(due_->activations, 2);

    // A window whose form has been hidden is no longer the person's to activate.
    uno_->hide();
    QTest::qWait(kPastWindowSystemAnswerMs);
    QEvent activate(QEvent::WindowActivate);
    QApplication::sendEvent(&windowOf(*uno_), &activate);
    EXPECT_EQ(program_->app().activeForm(), due_);
    EXPECT_EQ(uno_->activations, 2);
}

TEST_F(FormActivation, AMessageBoxClosingActivatesNothing) {
    uno_->show();
    due_->show();
    QTest::qWait(kPastWindowSystemAnswerMs);
    ASSERT_EQ(program_->app().activeForm(), due_);

    // A box the active form asks; while it is up, the other window is activated (the box stays).
    answer(QStringLiteral("OK"));
    QTimer::singleShot(0, &windowOf(*uno_), [this] {
        ASSERT_NE(QApplication::activeModalWidget(), nullptr);
        QEvent activate(QEvent::WindowActivate);
        QApplication::sendEvent(&windowOf(*uno_), &activate);
    });
    due_->msgBox("Fatto");
    QTest::qWait(kPastWindowSystemAnswerMs);
    // A box over the other form's window: Qt hands the activation back to that window when it closes.
    answer(QStringLiteral("OK"));
    ui::MessageBoxRequest request;
    request.text = "Stampato";
    request.owner = uno_;
    program_->app().msgBox(request);
    // A window system hands the activation back to the box's parent window as the box goes; the
    // offscreen platform does not, so the test does it for it.
    windowOf(*uno_).activateWindow();
    QTest::qWait(kPastWindowSystemAnswerMs);

    EXPECT_EQ(boxTexts_, QStringList({QStringLiteral("Fatto"), QStringLiteral("Stampato")}));
    EXPECT_EQ(program_->app().activeForm(), due_);
    EXPECT_EQ(uno_->activations, 1);
    EXPECT_EQ(due_->activations, 1);
    EXPECT_EQ(QApplication::activeWindow(), &windowOf(*due_));
}

// Holds back the activations Qt reports for one window, as a busy machine delivers them late.
class LateActivations : public QObject {
public:
    explicit LateActivations(QWidget& window) : window_(window) { qApp->installEventFilter(this); }
    // Delivers what was held back.
    int deliver() {
        qApp->removeEventFilter(this);
        for (int i = 0; i < held_; ++i) {
            QEvent activate(QEvent::WindowActivate);
            QApplication::sendEvent(&window_, &activate);
        }
        return held_;
    }

protected:
    bool eventFilter(QObject* receiver, QEvent* event) override {
        if (receiver != &window_ || event->type() != QEvent::WindowActivate) return false;
        ++held_;
        return true;
    }

private:
    QWidget& window_;
    int held_ = 0;
};

TEST_F(FormActivation, TheWindowSystemAnsweringLateForAWindowTheDesktopBroughtForwardActivatesNothing) {
    uno_->show();
    due_->show();
    QTest::qWait(kPastWindowSystemAnswerMs);
    ASSERT_EQ(program_->app().activeForm(), due_);

    // Code activates the first form, whose window is brought forward; before the window system's
    // answer arrives, code has gone back to the other form.
    LateActivations late(windowOf(*uno_));
    uno_->show();
    QTest::qWait(50);
    due_->show();
    QTest::qWait(kPastWindowSystemAnswerMs);
    ASSERT_EQ(late.deliver(), 1);
    QTest::qWait(kPastWindowSystemAnswerMs);

    EXPECT_EQ(program_->app().activeForm(), due_);
    EXPECT_EQ(uno_->activations, 2);
    EXPECT_EQ(due_->activations, 2);
    EXPECT_EQ(QApplication::activeWindow(), &windowOf(*due_));
}

bool isNonEmptyPdf(const QString& file) {
    QFile pdf(file);
    if (!pdf.open(QIODevice::ReadOnly)) return false;
    return pdf.size() > 100 && pdf.read(5) == "%PDF-";
}

TEST_F(DesktopSmoke, ThePrinterPrintsTheLinesOfADocumentOverAsManyPagesAsTheyNeed) {
    ASSERT_TRUE(prepareDataRoot(root_).isEmpty());
    const QString pdf = QString::fromStdString((root_ / "Stampe" / "righe.pdf").string());
    int documents = 0;
    QString told;
    DesktopPrinter printer([&](const QString& text) { told = text; },
                           [&](const fs::path&, const QString&) {
                               ++documents;
                               return PrintOutput{pdfPrinter(pdf), pdf};
                           });
    printer.endDoc();   // nothing printed: no document
    EXPECT_EQ(documents, 0);

    printer.setFont("Courier New", 10);
    for (int i = 1; i <= 150; ++i) printer.printLine("Riga " + std::to_string(i) + " del resoconto");
    printer.endDoc();
    EXPECT_EQ(documents, 1);
    EXPECT_TRUE(isNonEmptyPdf(pdf));
    EXPECT_TRUE(told.contains(pdf));
}

}  // namespace
}  // namespace desktop
