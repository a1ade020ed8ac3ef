// Lists and grids keep their contents consistent whatever indexes the program gives them.
#include "platform/ui/application.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/grid.h"
#include "platform/ui/list_control.h"
#include "platform/ui/user_actions.h"

#include <gtest/gtest.h>

#include <random>

namespace ui {
namespace {

class Holder : public Form {
public:
    explicit Holder(Application& app) : Form(app, "frmHolder") {
        Combo1.onClick = [this] { ++clicks; };
        Combo1.onChange = [this] { ++changes; };
    }
    ComboBox Combo1{*this, "Combo1"};
    ListBox List1{*this, "List1"};
    Grid grid{*this, "grid"};
    int clicks = 0;
    int changes = 0;
};

TEST(Lists, SelectionFollowsInsertionsAndRemovals) {
    Application app;
    auto& f = app.form<Holder>();
    auto& l = f.List1;
    l.addItem("b");
    l.addItem("c");
    l.setListIndex(1);
    l.addItem("a", 0);
    EXPECT_EQ(l.listIndex(), 2);
    EXPECT_EQ(l.text(), "c");
    l.removeItem(0);
    EXPECT_EQ(l.listIndex(), 1);
    l.removeItem(1);
    EXPECT_EQ(l.listIndex(), -1);
    for (int bad : {-5, 7}) {
        l.setListIndex(bad);
        l.removeItem(bad);
        l.setList(bad, "x");
        EXPECT_EQ(l.list(bad), "");
        EXPECT_EQ(l.itemData(bad), 0);
    }
    EXPECT_EQ(l.listCount(), 1);
}

TEST(Lists, SortedListsPlaceItemsByNameWithoutCase) {
    Application app;
    auto& l = app.form<Holder>().List1;
    l.setSorted(true);
    for (const char* s : {"Politiche", "comunali", "Europee", "Comunali"}) l.addItem(s);
    EXPECT_EQ(l.list(0), "Comunali");
    EXPECT_EQ(l.list(1), "comunali");
    EXPECT_EQ(l.list(3), "Politiche");
    EXPECT_EQ(l.newIndex(), 0);
}

TEST(Lists, AnEditableComboShowsThePickedItemWithoutChangeAndMatchesTypedText) {
    Application app;
    auto& f = app.form<Holder>();
    auto& c = f.Combo1;
    c.addItem("Europee");
    c.addItem("Politiche");
    c.setListIndex(1);
    EXPECT_EQ(c.text(), "Politiche");
    EXPECT_EQ(f.clicks, 1);
    EXPECT_EQ(f.changes, 0);
    c.setText("Europee");
    EXPECT_EQ(c.listIndex(), 0);
    EXPECT_EQ(f.changes, 1);
    EXPECT_EQ(f.clicks, 1);
    c.setText("Altro");
    EXPECT_EQ(c.listIndex(), -1);
    EXPECT_EQ(c.text(), "Altro");
    c.clear();
    EXPECT_EQ(c.text(), "");
    EXPECT_EQ(f.changes, 2);
}

// Typing over a text that is an item's keeps every character typed; the item the text matches
// is selected along the way without a Click, and the caret stays where the typing left it.
TEST(Lists, TypingIntoAnEditableComboKeepsEveryCharacter) {
    Application app;
    UserActions user(app);
    auto& f = app.form<Holder>();
    f.show();
    auto& c = f.Combo1;
    c.addItem("ROSSI MARIO");
    c.addItem("ROSSI");
    c.setListIndex(0);
    ASSERT_TRUE(user.replaceText(c, "BIANCHI"));
    EXPECT_EQ(c.text(), "BIANCHI");
    EXPECT_EQ(c.listIndex(), -1);
    EXPECT_EQ(f.changes, 7);

    ASSERT_TRUE(user.replaceText(c, "ROSSI"));
    EXPECT_EQ(c.listIndex(), 1);
    // Typed on at the end, the beginning is completed to the item it begins, the rest selected.
    ASSERT_TRUE(user.typeText(c, " M"));
    EXPECT_EQ(c.text(), "ROSSI MARIO");
    EXPECT_EQ(c.selStart(), 7);
    EXPECT_EQ(c.selLength(), 4);
    EXPECT_EQ(c.listIndex(), 0);
    ASSERT_TRUE(user.typeText(c, "X"));
    EXPECT_EQ(c.text(), "ROSSI MX");
    EXPECT_EQ(c.listIndex(), -1);

    // A character typed in the middle that completes an item leaves the caret after it.
    c.setText("ROSSI MRIO");
    ASSERT_TRUE(user.placeCaret(c, 7, 0));
    ASSERT_TRUE(user.typeText(c, "A"));
    EXPECT_EQ(c.text(), "ROSSI MARIO");
    EXPECT_EQ(c.listIndex(), 0);
    EXPECT_EQ(c.selStart(), 8);
    EXPECT_EQ(f.clicks, 1);
}

TEST(Lists, AListOnlyComboTakesOnlyItsItems) {
    Application app;
    auto& f = app.form<Holder>();
    auto& c = f.Combo1;
    c.setStyle(ComboBox::Style::DropdownList);
    c.addItem("Europee");
    c.addItem("Politiche");
    c.setText("Nessuna");
    EXPECT_EQ(c.listIndex(), -1);
    c.keyPressDefault(U'p');
    EXPECT_EQ(c.text(), "Politiche");
    EXPECT_EQ(f.clicks, 0);   // chosen: its Click waits for Enter or the focus leaving
    EXPECT_TRUE(c.commitChoice());
    EXPECT_EQ(f.clicks, 1);
    EXPECT_FALSE(c.commitChoice());
}

// Listing the items anew keeps what the combo shows and runs nothing: an editable combo keeps its
// text even when no item matches it any more; a list-only one keeps its item while listed.
TEST(ComboBoxes, ReplacingTheItemsKeepsTheTextAndRunsNoEvent) {
    Application app;
    auto& f = app.form<Holder>();
    auto& c = f.Combo1;
    c.addItem("Europee");
    c.addItem("Politiche");
    c.setListIndex(1);
    c.replaceItems({"Comunali", "Europee", "Politiche"});
    EXPECT_EQ(c.text(), "Politiche");
    EXPECT_EQ(c.listIndex(), 2);
    EXPECT_EQ(c.listCount(), 3);
    c.replaceItems({"Comunali"});
    EXPECT_EQ(c.text(), "Politiche");
    EXPECT_EQ(c.listIndex(), -1);
    EXPECT_EQ(f.clicks, 1);
    EXPECT_EQ(f.changes, 0);

    c.clear();
    c.setStyle(ComboBox::Style::DropdownList);
    c.replaceItems({"Europee", "Politiche"});
    c.setListIndex(0);
    c.replaceItems({"Comunali", "Europee"});
    EXPECT_EQ(c.text(), "Europee");
    EXPECT_EQ(c.listIndex(), 1);
    c.replaceItems({"Comunali"});
    EXPECT_EQ(c.text(), "");
    EXPECT_EQ(f.clicks, 2);
    EXPECT_EQ(f.changes, 0);
}

TEST(ComboBoxes, AListOnlyComboFindsTheItemByTheKeysTypedInQuickSuccession) {
    Application app;
    auto& f = app.form<Holder>();
    auto& c = f.Combo1;
    c.setStyle(ComboBox::Style::DropdownList);
    for (const char* name : {"RIVA", "ROCCA", "ROMA", "ROMAGNANO", "SIENA"}) c.addItem(name);
    const auto type = [&](const char* keys) {
        for (const char* k = keys; *k; ++k) c.keyPressDefault(static_cast<char32_t>(*k));
    };
    type("rom");
    EXPECT_EQ(c.text(), "ROMA");
    type("ag");
    EXPECT_EQ(c.text(), "ROMAGNANO");
    type("x");   // a beginning no item has leaves the choice
    EXPECT_EQ(c.text(), "ROMAGNANO");

    // After a pause a key starts again; one key alone steps to the next item with that letter.
    app.advanceClock(1500);
    type("r");
    EXPECT_EQ(c.text(), "RIVA");
    app.advanceClock(1500);
    type("r");
    EXPECT_EQ(c.text(), "ROCCA");
    app.advanceClock(1500);
    type("s");
    EXPECT_EQ(c.text(), "SIENA");
}

TEST(Grids, ResizingKeepsTheCellsThatRemainAndIgnoresNonsense) {
    Application app;
    auto& g = app.form<Holder>().grid;
    g.setRows(3);
    g.setCols(3);
    g.setTextMatrix(2, 2, "x");
    g.setTextMatrix(1, 1, "y");
    g.setRows(5);
    EXPECT_EQ(g.textMatrix(2, 2), "x");
    g.setCols(2);
    EXPECT_EQ(g.textMatrix(2, 2), "");
    EXPECT_EQ(g.textMatrix(1, 1), "y");
    for (int bad : {-1, 0, 2'000'000'000}) g.setRows(bad);
    EXPECT_EQ(g.rows(), 5);
    g.setTextMatrix(99, 0, "lost");
    EXPECT_EQ(g.textMatrix(99, 0), "");
    g.setRow(4);
    g.setRows(3);
    EXPECT_EQ(g.row(), 2);
}

TEST(Grids, CellColoursAndRowsAddedByText) {
    Application app;
    auto& g = app.form<Holder>().grid;
    g.setCols(3);
    g.addItem("a\tb\tc");
    EXPECT_EQ(g.rows(), 3);
    EXPECT_EQ(g.textMatrix(2, 1), "b");
    g.setRow(2);
    g.setCol(1);
    g.setCellBackColor(rgb(255, 255, 0));
    EXPECT_EQ(g.cellBackColorAt(2, 1), rgb(255, 255, 0));
    EXPECT_EQ(g.cellBackColorAt(2, 2), g.backColor());
    g.removeItem(1);
    EXPECT_EQ(g.textMatrix(1, 2), "c");
}

// A fill of many cells sets each as setTextMatrix would, leaves the cells outside its range or
// the grid alone, and is told to the view once.
TEST(Grids, AFillOfManyCellsSetsThemAllAndIsToldOnce) {
    Application app;
    auto& g = app.form<Holder>().grid;
    g.setRows(4);
    g.setCols(3);
    g.setTextMatrix(0, 1, "heading");
    g.setTextMatrix(2, 0, "fixed");
    int notices = 0;
    const Subscription watch = g.subscribe([&](const Change& c) { notices += c.property == Property::Cells; });
    const auto name = [](int row, int col) { return std::to_string(row) + "," + std::to_string(col); };

    g.setTextMatrices(1, 9, 1, 5, name);   // past the last row and column: those are left out
    EXPECT_EQ(notices, 1);
    for (int row = 1; row < 4; ++row)
        for (int col = 1; col < 3; ++col) EXPECT_EQ(g.textMatrix(row, col), name(row, col));
    EXPECT_EQ(g.textMatrix(0, 1), "heading");
    EXPECT_EQ(g.textMatrix(2, 0), "fixed");

    g.setTextMatrices(1, 3, 1, 2, name);   // nothing changes: nothing to repaint
    EXPECT_EQ(notices, 1);
    g.setTextMatrices(-5, 0, -1, 0, [](int, int) { return std::string("corner"); });
    EXPECT_EQ(g.textMatrix(0, 0), "corner");
    EXPECT_EQ(g.textMatrix(0, 1), "heading");
    EXPECT_EQ(notices, 2);
}

// Rows taken away and given back come back empty, whatever they held; the rows that stayed keep
// their texts, colours and heights.
TEST(Grids, RowsTakenAwayComeBackEmpty) {
    for (const int fewer : {1, 2, 4}) {
        SCOPED_TRACE(fewer);
        Application app;
        auto& g = app.form<Holder>().grid;
        g.setRows(5);
        g.setCols(3);
        for (int row = 0; row < 5; ++row) {
            g.setTextMatrix(row, 2, "row " + std::to_string(row));
            g.setRowHeight(row, 300 + row);
        }
        g.setRow(0);
        g.setCol(2);
        g.setCellBackColor(colors::yellow);
        g.setRow(4);
        g.setCellBackColor(colors::red);
        g.setRows(fewer);
        g.setRows(5);
        for (int row = 0; row < 5; ++row) {
            EXPECT_EQ(g.textMatrix(row, 2), row < fewer ? "row " + std::to_string(row) : "");
            EXPECT_EQ(g.rowHeight(row), row < fewer ? 300 + row : 240);
        }
        EXPECT_EQ(g.cellBackColorAt(0, 2), colors::yellow);
        EXPECT_EQ(g.cellBackColorAt(4, 2), g.backColor());
    }
}

// Whatever is done to the grid, its cells read back what a plain table of strings holds: texts
// replaced by longer and shorter ones (often enough for the grid to gather its texts anew), rows
// added and taken away, the grid reshaped and cleared.
TEST(Grids, TextsReadBackAsWrittenThroughEveryChange) {
    Application app;
    auto& g = app.form<Holder>().grid;
    std::vector<std::vector<std::string>> table(2, std::vector<std::string>(2));
    std::mt19937 random(7);
    const auto pick = [&random](int below) { return static_cast<int>(random() % static_cast<unsigned>(below)); };
    for (int step = 0; step < 20000; ++step) {
        const int action = pick(100);
        const int rows = g.rows(), cols = g.cols();
        if (action < 85) {
            const int row = pick(rows), col = pick(cols);
            std::string text(static_cast<std::size_t>(pick(300)), static_cast<char>('a' + step % 26));
            g.setTextMatrix(row, col, text);
            table[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)] = text;
        } else if (action < 90) {
            const int at = pick(rows + 1);
            g.addItem("x" + std::to_string(step) + "\ty", at);
            std::vector<std::string> added(static_cast<std::size_t>(cols));
            added[0] = "x" + std::to_string(step);
            if (cols > 1) added[1] = "y";
            table.insert(table.begin() + at, added);
        } else if (action < 94) {
            if (rows < 3) continue;
            const int row = 1 + pick(rows - 1);
            g.removeItem(row);
            table.erase(table.begin() + row);
        } else if (action < 97) {
            const int n = 1 + pick(8);
            g.setRows(n);
            table.resize(static_cast<std::size_t>(n), std::vector<std::string>(static_cast<std::size_t>(cols)));
        } else if (action < 99) {
            const int n = 1 + pick(5);
            g.setCols(n);
            for (auto& row : table) row.resize(static_cast<std::size_t>(n));
        } else {
            g.clear();
            for (auto& row : table)
                for (auto& text : row) text.clear();
        }
        ASSERT_EQ(static_cast<std::size_t>(g.rows()), table.size()) << "step " << step;
        ASSERT_EQ(static_cast<std::size_t>(g.cols()), table[0].size()) << "step " << step;
        for (int row = 0; row < g.rows(); ++row)
            for (int col = 0; col < g.cols(); ++col)
                ASSERT_EQ(g.textMatrix(row, col), table[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)])
                    << "step " << step << ", cell " << row << "," << col;
    }
}

}  // namespace
}  // namespace ui
