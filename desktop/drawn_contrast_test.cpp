// Every text a clerk reads on the desktop stands out from what it is drawn on, as the pixels show
// it: every registered form as it opens, and every state the program's scenarios lead the forms
// into (disabled boxes, colours a form sets while it runs, picked options, selected text), is drawn
// offscreen, and the ink of each control's text is measured against the face around it.
#include "core/records/employee_overtime_record.h"
#include "desktop/control_view.h"
#include "desktop/form_window.h"
#include "desktop/form_windows.h"
#include "desktop/frame_widget.h"
#include "desktop/grid_view.h"
#include "platform/ui/ui.h"
#include "program/program_forms.h"
#include "testing/scenario/report_data_hooks.h"
#include "testing/scenario/scenario_runner.h"
#include "testing/session.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHash>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOption>
#include <QTabWidget>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace desktop {
namespace {

namespace fs = std::filesystem;

ui::Color colourOf(QRgb pixel) { return ui::rgb(qRed(pixel), qGreen(pixel), qBlue(pixel)); }

std::string hex(ui::Color c) {
    char text[8];
    std::snprintf(text, sizeof text, "#%02X%02X%02X", c.r, c.g, c.b);
    return text;
}

// The text drawn in one place of a widget: the commonest colour there is the face, and the pixel
// that stands out most from it is the text's ink (anti-aliased edges only lie between the two).
struct Ink {
    double contrast = 1;
    ui::Color text, face;
};

Ink inkIn(const QImage& image, QRect place) {
    place &= image.rect();
    if (place.isEmpty()) return {};
    QHash<QRgb, int> counts;
    for (int y = place.top(); y <= place.bottom(); ++y)
        for (int x = place.left(); x <= place.right(); ++x) ++counts[image.pixel(x, y) | 0xff000000u];
    QRgb face = 0;
    int most = -1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (it.value() > most) face = it.key(), most = it.value();
    const auto inkOn = [&counts](ui::Color under) {
        Ink found{1, under, under};
        for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
            const double contrast = ui::contrastRatio(colourOf(it.key()), under);
            if (contrast > found.contrast) found = {contrast, colourOf(it.key()), under};
        }
        return found;
    };
    const Ink ink = inkOn(colourOf(face));
    // Selected text is written on the selection's colour.
    const QColor selection = QApplication::palette().color(QPalette::Highlight);
    if (ink.text == colourOf(selection.rgb())) return inkOn(ink.text);
    return ink;
}

// Whether a text shows anything: blanks and the NULs of a field never written show nothing.
bool showsSomething(const QString& text) {
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.isPrint() && !c.isSpace(); });
}

// A place of a widget that shows a text, named for the report ("Label3", "MSFlexGrid1 cell 2,1").
struct TextPlace {
    std::string name;
    QWidget* widget;
    QRect rect;   // in the widget's coordinates
};

QRect textRectIn(const QWidget& w, const QRect& room, Qt::Alignment alignment, const QString& text) {
    return w.style()->itemTextRect(w.fontMetrics(), room, int(alignment), w.isEnabled(), text) & room;
}

void addItemPlaces(std::vector<TextPlace>& places, const std::string& name, QAbstractItemView& view) {
    const QAbstractItemModel* model = view.model();
    if (!model || !view.isVisible()) return;
    const QRect shown = view.viewport()->rect();
    const QPoint offset = view.viewport()->mapTo(&view, QPoint(0, 0));
    for (int r = 0; r < model->rowCount(); ++r)
        for (int c = 0; c < std::max(1, model->columnCount()); ++c) {
            const QModelIndex index = model->index(r, c);
            if (!showsSomething(model->data(index, Qt::DisplayRole).toString())) continue;
            const QVariant fore = model->data(index, Qt::ForegroundRole);
            const QVariant back = model->data(index, Qt::BackgroundRole);
            if (fore.isValid() && back.isValid() && fore.value<QColor>() == back.value<QColor>()) continue;
            // Inside the lines between the cells.
            const QRect cell = view.visualRect(index).adjusted(2, 2, -2, -2) & shown;
            if (cell.height() < view.fontMetrics().ascent()) continue;   // scrolled out of sight
            places.push_back({name + " cell " + std::to_string(r) + "," + std::to_string(c), &view, cell.translated(offset)});
        }
}

// Where `view`'s widget draws text now.
std::vector<TextPlace> textPlaces(const ControlView& view) {
    std::vector<TextPlace> places;
    QWidget* w = view.widget();
    const std::string name = view.control().name();
    if (auto* grid = dynamic_cast<GridView*>(w)) {
        addItemPlaces(places, name, *grid);
        if (auto* fixed = grid->findChild<QTableView*>(QStringLiteral("fixedRows"))) {
            // The heading rows cover the top of the cells: only the headings are seen there.
            std::erase_if(places, [&](const TextPlace& p) {
                return fixed->isVisible() && p.rect.intersects(fixed->geometry());
            });
            addItemPlaces(places, name + " heading", *fixed);
        }
    } else if (auto* list = qobject_cast<QListView*>(w)) {
        addItemPlaces(places, name, *list);
    } else if (auto* label = qobject_cast<QLabel*>(w)) {
        if (showsSomething(label->text()))
            places.push_back({name, w, textRectIn(*w, label->contentsRect(), label->alignment(), label->text())});
    } else if (auto* line = qobject_cast<QLineEdit*>(w)) {
        if (showsSomething(line->text())) {
            QStyleOptionFrame option;
            option.initFrom(line);
            places.push_back({name, w, w->style()->subElementRect(QStyle::SE_LineEditContents, &option, line).adjusted(1, 1, -1, -1)});
        }
    } else if (auto* edit = qobject_cast<QPlainTextEdit*>(w)) {
        if (showsSomething(edit->toPlainText())) places.push_back({name, w, edit->viewport()->geometry()});
    } else if (auto* combo = qobject_cast<QComboBox*>(w)) {
        if (showsSomething(combo->currentText())) {
            QStyleOptionComboBox option;
            option.initFrom(combo);
            option.editable = combo->isEditable();
            const QRect field = w->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, combo);
            places.push_back({name, w, field.adjusted(1, 1, -1, -1)});
        }
    } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
        if (showsSomething(button->text())) {
            QStyleOptionButton option;
            option.initFrom(button);
            const bool push = qobject_cast<QPushButton*>(w) != nullptr;
            const QStyle::SubElement contents = push                          ? QStyle::SE_PushButtonContents
                                                : qobject_cast<QRadioButton*>(w) ? QStyle::SE_RadioButtonContents
                                                                              : QStyle::SE_CheckBoxContents;
            const QRect room = w->style()->subElementRect(contents, &option, w);
            const QString text = QString(button->text()).remove(QLatin1Char('&'));
            places.push_back({name, w, textRectIn(*w, room, push ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignVCenter, text)});
        }
    } else if (auto* frame = dynamic_cast<FrameWidget*>(w)) {
        if (showsSomething(frame->title()))
            places.push_back({name, w, QRect(10, 0, frame->fontMetrics().horizontalAdvance(frame->title()), frame->fontMetrics().height())});
    } else if (auto* tabs = qobject_cast<QTabWidget*>(w)) {
        QTabBar* bar = tabs->tabBar();
        for (int i = 0; i < bar->count(); ++i)
            if (showsSomething(bar->tabText(i)))
                places.push_back({name + " tab " + std::to_string(i), w, bar->tabRect(i).adjusted(4, 4, -4, -4).translated(bar->mapTo(w, QPoint(0, 0)))});
    }
    return places;
}

// What decides how a form's texts are drawn: each shown control's colours, whether it can be used
// and has the focus, and whether it shows text; a grid's cell colours; a list's selection.
std::string drawnState(const ui::Form& form) {
    std::ostringstream state;
    state << form.className();
    for (const ui::Control* c : form.controls()) {
        if (!c->shownOnForm()) continue;
        state << '|' << c->name() << c->usableOnForm() << c->hasFocus() << hex(c->foreColor()) << hex(c->backColor());
        switch (c->kind()) {
        case ui::ControlKind::TextBox: {
            const auto& box = static_cast<const ui::TextBox&>(*c);
            state << box.text().empty() << (box.selLength() > 0);
            break;
        }
        case ui::ControlKind::Label: state << static_cast<const ui::Label&>(*c).caption().empty(); break;
        case ui::ControlKind::ListBox:
        case ui::ControlKind::ComboBox: {
            const auto& list = static_cast<const ui::ListControl&>(*c);
            state << list.listCount() << ':' << list.listIndex();
            break;
        }
        case ui::ControlKind::Grid: {
            const auto& grid = static_cast<const ui::Grid&>(*c);
            state << grid.rows() << 'x' << grid.cols() << ':' << grid.row() << ',' << grid.col();
            for (int r = 0; r < std::min(grid.rows(), 40); ++r)
                for (int col = 0; col < grid.cols(); ++col)
                    state << hex(grid.cellForeColorAt(r, col)) << hex(grid.cellBackColorAt(r, col));
            break;
        }
        default: break;
        }
    }
    return state.str();
}

class DrawnContrast : public ::testing::Test {
protected:
    // Measures each shown form in a state not measured before; `where` says how it got there.
    void measureShownForms(harness::Session& session, FormWindows& windows, const std::string& where) {
        for (ui::Form* form : session.app.loadedForms()) {
            FormWindow* window = form->visible() ? windows.windowOf(*form) : nullptr;
            if (!window || !window->isVisible()) continue;
            if (!measured_.insert(drawnState(*form)).second) continue;
            ++states_;
            for (ui::Control* c : form->controls()) {
                ControlView* view = window->viewOf(*c);
                if (!view || !view->widget() || !view->widget()->isVisible()) continue;
                // A text in its own face's colour is hidden there on purpose.
                if (c->foreColor() == c->backColor()) continue;
                std::vector<TextPlace> places = textPlaces(*view);
                if (places.empty()) continue;
                const QImage image = view->widget()->grab().toImage();
                const qreal scale = image.devicePixelRatio();
                for (const TextPlace& place : places) {
                    const QRect r = QRect(place.widget->mapTo(view->widget(), place.rect.topLeft()), place.rect.size());
                    const Ink ink = inkIn(image, QRect(r.topLeft() * scale, r.size() * scale));
                    const std::string key = form->className() + "." + place.name;
                    if (ink.contrast >= ui::kReadableContrast || failures_.count(key)) continue;
                    std::ostringstream what;
                    what << key << (c->usableOnForm() ? "" : " (disabled)") << ": " << hex(ink.text) << " on "
                         << hex(ink.face) << ", contrast " << ink.contrast << ", " << where;
                    failures_[key] = what.str();
                }
            }
        }
    }

    using Look = std::function<void(harness::Session&, FormWindows&, const std::string& where)>;

    // Plays `scenario` with every shown form in its window, measuring after each statement.
    void play(std::istream& scenario, const std::string& name) {
        play(scenario, name, [this](harness::Session& session, FormWindows& windows, const std::string& where) {
            measureShownForms(session, windows, where);
        });
    }

    // Plays `scenario` with every shown form in its window; `look` runs after each statement.
    void play(std::istream& scenario, const std::string& name, const Look& look) {
        static const ui::FormRegistry* const forms = [] {
            auto* registry = new ui::FormRegistry;
            program::registerProgramForms(*registry);
            return registry;
        }();
        static const harness::DataHooks data = harness::reportDataHooks();
        harness::Session session(forms);
        if (data.prepareSession) data.prepareSession(session);
        FormWindows windows(session.app, {});
        harness::ScenarioRunner runner(session, data);
        harness::addBuiltInStatements(runner);
        harness::addDataStatements(runner);
        runner.afterEachStatement([&](int line, const std::string&) {
            QApplication::processEvents();
            look(session, windows, name + ":" + std::to_string(line));
        });
        // What the scenario itself expects is its own test's business.
        std::ostringstream ignored;
        runner.run(scenario, name, ignored);
    }

    void expectNoFailures() {
        std::string all;
        for (const auto& [key, what] : failures_) all += what + "\n";
        EXPECT_TRUE(failures_.empty()) << failures_.size() << " texts do not stand out (" << states_
                                       << " states measured):\n" << all;
    }

    std::set<std::string> measured_;
    std::map<std::string, std::string> failures_;
    int states_ = 0;
};

TEST_F(DrawnContrast, EveryFormAsItOpens) {
    ui::FormRegistry forms;
    program::registerProgramForms(forms);
    std::string opening = "start\n";
    for (const std::string& name : forms.names()) opening += "show " + name + "\n";
    std::istringstream scenario(opening);
    play(scenario, "opening");
    expectNoFailures();
}

TEST_F(DrawnContrast, EveryStateTheScenariosReach) {
    std::vector<fs::path> files;
    for (const auto& folder : fs::directory_iterator(BORV_SOURCE_DIR))
        if (fs::is_directory(folder.path() / "scenarios"))
            for (const auto& file : fs::directory_iterator(folder.path() / "scenarios"))
                if (file.path().extension() == ".scn") files.push_back(file.path());
    std::sort(files.begin(), files.end());
    ASSERT_FALSE(files.empty());
    for (const fs::path& file : files) {
        std::ifstream scenario(file);
        play(scenario, file.filename().string());
    }
    expectNoFailures();
}

// The columns of `place` where something other than its face is drawn.
std::vector<int> inkedColumns(const QImage& image, QRect place) {
    place &= image.rect();
    const Ink ink = inkIn(image, place);
    std::vector<int> columns;
    for (int x = place.left(); x <= place.right(); ++x)
        for (int y = place.top(); y <= place.bottom(); ++y)
            if (ui::contrastRatio(colourOf(image.pixel(x, y)), ink.face) > 1.5) {
                columns.push_back(x);
                break;
            }
    return columns;
}

// The revision form's list of employees shows each name whole, not cut short with "…" (the cell
// holds the name, 80 blanks and the employee number), and the hours on the right of their columns.
TEST_F(DrawnContrast, TheEmployeeListShowsWholeNamesAndFiguresOnTheRight) {
    using Record = core::EmployeeOvertimeRecord;
    const std::string file = "Elezioni/Comunali/05-06-24/05-06-24.tvd ";
    std::ostringstream scenario;
    scenario << "file Params/Ente.dat size 60\n"
             << "poke Params/Ente.dat 0 text:60 \"ROMA\"\n"
             << "file " << file << "size " << Record::kSize << "\n"
             << "poke " << file << Record::NDip.offset << " i16 1\n"
             << "poke " << file << Record::Nome.offset << " text:60 \"DE ROSA SCARAMUZZINO MARIA\"\n"
             << "poke " << file << Record::A1fer.offset << " i16 5\n"
             << "poke " << file << Record::A1fes.offset << " i16 2\n"
             << "file Elezioni/Comunali/05-06-24/Meirin.tvd size 86\n"
             << "start\nclock 5000\nmenu Form1.mnuModifica\n"
             << "pick frmModStraord.Combo1 \"Comunali\"\npick frmModStraord.cmbElezioni \"05-06-24\"\n"
             << "click frmModStraord.cmdRicerca2\n";
    std::istringstream played(scenario.str());
    QImage image;
    QString firstName;
    std::map<int, QRect> cells;   // of the first employee's row, by column
    play(played, "list", [&](harness::Session& session, FormWindows& windows, const std::string&) {
        ui::Form* form = session.app.findLoaded("frmModStraord");
        FormWindow* window = form ? windows.windowOf(*form) : nullptr;
        ControlView* view = window ? window->viewOf(*form->findControl("MSFlexGrid1")) : nullptr;
        if (!view || !view->widget()->isVisible()) return;
        const auto* grid = static_cast<const GridView*>(view->widget());
        image = view->widget()->grab().toImage();
        firstName = grid->model()->index(1, 1).data().toString().trimmed();
        for (const int col : {1, 2, 3, 5})
            cells[col] = grid->visualRect(grid->model()->index(1, col)).adjusted(2, 2, -2, -2).translated(grid->viewport()->pos());
    });
    ASSERT_FALSE(image.isNull()) << "the list was not shown";
    ASSERT_TRUE(firstName.startsWith(QStringLiteral("DE ROSA SCARAMUZZINO MARIA"))) << firstName.toStdString();
    const auto cell = [&cells](int col) { return cells[col]; };
    const QRect name = cell(1);
    const std::vector<int> nameInk = inkedColumns(image, name);
    ASSERT_FALSE(nameInk.empty());
    EXPECT_LT(nameInk.back(), name.left() + name.width() * 3 / 4) << "the name is drawn up to the end of its cell";
    for (const int col : {2, 3, 5}) {
        const QRect hours = cell(col);
        const std::vector<int> ink = inkedColumns(image, hours);
        ASSERT_FALSE(ink.empty()) << col;
        EXPECT_GT(ink.front(), hours.center().x()) << "column " << col << " is not on the right";
    }
}

}  // namespace
}  // namespace desktop
