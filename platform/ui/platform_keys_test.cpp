// The keys the platform gives every form once the form's own handlers let them through: tab
// strips, grids, drop-down lists, the menu bar and the close of the window.
#include "platform/ui/ui.h"
#include "platform/ui/user_actions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace ui {
namespace {

using Log = std::vector<std::string>;

class frmTasti : public Form {
public:
    explicit frmTasti(Application& app) : Form(app, "frmTasti") {
        txtNome.setTabIndex(0);
        SSTab1.setTabIndex(1);
        txtPagina1.placeIn(Frame1);
        Frame1.placeIn(SSTab1, 1);
        MSFlexGrid1.setRows(6);
        MSFlexGrid1.setCols(4);
        // A heading row and room for two more rows: Page Down moves two rows.
        MSFlexGrid1.move(0, 0, 4000, 3 * MSFlexGrid1.rowHeight(0));
        for (const char* item : {"Comunali", "Europee", "Politiche"}) Combo1.addItem(item);
        for (Control* c : controls()) {
            const std::string n = c->name();
            c->onClick = [this, n] { log.push_back(n + "_Click"); };
            c->onGotFocus = [this, n] { log.push_back(n + "_GotFocus"); };
            c->onLostFocus = [this, n] { log.push_back(n + "_LostFocus"); };
            c->onKeyDown = [this, n](int& k, int) {
                log.push_back(n + "_KeyDown " + std::to_string(k));
                if (k == swallowedKey) k = 0;
            };
            c->onKeyPress = [this, n](int& k) { log.push_back(n + "_KeyPress " + std::to_string(k)); };
        }
        Combo1.onChange = [this] { log.push_back("Combo1_Change"); };
        SSTab1.onTabClick = [this](int previous) { log.push_back("SSTab1_Click " + std::to_string(previous)); };
    }

    TextBox txtNome{*this, "txtNome"};
    TabStrip SSTab1{*this, "SSTab1"};
    Frame Frame1{*this, "Frame1"};
    TextBox txtPagina1{*this, "txtPagina1"};
    Grid MSFlexGrid1{*this, "MSFlexGrid1"};
    ComboBox Combo1{*this, "Combo1"};
    Menu mnuEsci{*this, "mnuEsci"};

    Log log;
    int swallowedKey = -1;   // a key the controls' KeyDown sets to 0
    bool refuseUnload = false;

protected:
    void Form_KeyDown(int& k, int) override { log.push_back("Form_KeyDown " + std::to_string(k)); }
    void Form_QueryUnload(int& cancel, int mode) override {
        log.push_back("Form_QueryUnload " + std::to_string(mode));
        cancel = refuseUnload ? 1 : 0;
    }
};

class PlatformKeys : public ::testing::Test {
protected:
    PlatformKeys() : form(app.form<frmTasti>()) {
        form.show();
        form.setKeyPreview(true);
    }

    void press(const char* name) {
        Key key;
        ASSERT_TRUE(Key::parse(name, key)) << name;
        user.pressKey(form, key);
    }

    void Combo1Items(std::initializer_list<const char*> items) {
        form.Combo1.clear();
        for (const char* item : items) form.Combo1.addItem(item);
    }

    Application app;
    UserActions user{app};
    frmTasti& form;
};

TEST_F(PlatformKeys, CtrlTabSwitchesTheTabStripAroundTheFocusWithItsClick) {
    // Outside any strip the key does nothing of its own.
    form.txtNome.setFocus();
    press("Ctrl+Tab");
    EXPECT_EQ(form.SSTab1.tab(), 0);

    user.switchTab(form.SSTab1, 1);
    ASSERT_TRUE(form.txtPagina1.setFocus());
    form.log.clear();
    press("Ctrl+Tab");   // from a box in a frame on page 1: the strip takes the focus, as a click on the tab
    EXPECT_EQ(form.SSTab1.tab(), 2);
    EXPECT_EQ(form.log, (Log{"Form_KeyDown 9", "txtPagina1_KeyDown 9", "txtPagina1_LostFocus", "SSTab1_GotFocus",
                             "SSTab1_Click 1"}));

    // Round the strip both ways.
    press("Ctrl+Tab");
    EXPECT_EQ(form.SSTab1.tab(), 0);
    press("Ctrl+Shift+Tab");
    EXPECT_EQ(form.SSTab1.tab(), 2);
    press("Ctrl+Shift+Tab");
    EXPECT_EQ(form.SSTab1.tab(), 1);

    // A KeyDown handler that takes the key keeps the tab where it is.
    form.swallowedKey = keys::Tab;
    press("Ctrl+Tab");
    EXPECT_EQ(form.SSTab1.tab(), 1);
}

TEST_F(PlatformKeys, TheKeysPassOverATabWhoseClickSendsTheStripBack) {
    // Tab 1 cannot be opened: its Click goes back to the tab it came from.
    form.SSTab1.onTabClick = [this](int previous) {
        form.log.push_back("SSTab1_Click " + std::to_string(previous));
        if (form.SSTab1.tab() == 1) form.SSTab1.setTab(previous);
    };
    ASSERT_TRUE(form.SSTab1.setFocus());
    struct Step {
        const char* key;
        int tab;
    };
    const Step steps[] = {
        {"Ctrl+Tab", 2}, {"Ctrl+Tab", 0}, {"Ctrl+Shift+Tab", 2}, {"Ctrl+Shift+Tab", 0},
        // The arrows on the strip itself go no further than its ends.
        {"Right", 2}, {"Right", 2}, {"Left", 0}, {"Left", 0},
    };
    for (const Step& step : steps) {
        press(step.key);
        EXPECT_EQ(form.SSTab1.tab(), step.tab) << step.key;
        EXPECT_TRUE(form.SSTab1.hasFocus()) << step.key;
    }
    // A strip whose every other tab sends it back stays where it is.
    form.SSTab1.onTabClick = [this](int previous) {
        if (form.SSTab1.tab() != 0) form.SSTab1.setTab(previous);
    };
    press("Ctrl+Tab");
    press("Right");
    EXPECT_EQ(form.SSTab1.tab(), 0);
}

TEST_F(PlatformKeys, ABeginningTypedIntoAComboIsCompletedToTheFirstItemItBegins) {
    Combo1Items({"Europee", "Europee_Comunali", "Politiche", "Politiche_Regionali"});
    ASSERT_TRUE(form.Combo1.setFocus());
    struct Step {
        const char* key;
        const char* text;
        int selStart, selLength, listIndex;
    };
    const Step steps[] = {
        {"p", "Politiche", 1, 8, 2},                 // completed, what was not typed selected
        {"O", "Politiche", 2, 7, 2},                 // whatever the case
        {"l", "Politiche", 3, 6, 2},
        {"Delete", "Pol", 3, 0, -1},                 // erasing the completion completes nothing
        {"Backspace", "Po", 2, 0, -1},
        {"x", "Pox", 3, 0, -1},                      // a text no item begins stays as typed
        {"Home", "Pox", 0, 0, -1},
        {"E", "EPox", 1, 0, -1},                     // nor is an edit inside the text completed
    };
    for (const Step& step : steps) {
        press(step.key);
        EXPECT_EQ(form.Combo1.text(), step.text) << step.key;
        EXPECT_EQ(form.Combo1.selStart(), step.selStart) << step.key;
        EXPECT_EQ(form.Combo1.selLength(), step.selLength) << step.key;
        EXPECT_EQ(form.Combo1.listIndex(), step.listIndex) << step.key;
    }
    // An item that is all of what was typed is not lengthened into a longer one.
    form.Combo1.setText("");
    for (const char* key : {"E", "u", "r", "o", "p", "e", "e"}) press(key);
    EXPECT_EQ(form.Combo1.text(), "Europee");
    EXPECT_EQ(form.Combo1.selLength(), 0);
    press("_");
    EXPECT_EQ(form.Combo1.text(), "Europee_Comunali");
    EXPECT_EQ(form.Combo1.listIndex(), 1);
}

TEST_F(PlatformKeys, TheCaretKeysMoveTheGridsCurrentCellWithoutAClick) {
    Grid& grid = form.MSFlexGrid1;
    ASSERT_TRUE(grid.setFocus());
    form.log.clear();
    struct Step {
        const char* key;
        int row, col;
    };
    // From the first cell that is not fixed; the headings and the edges hold the cell back.
    const Step steps[] = {
        {"Down", 2, 1},     {"Right", 2, 2},    {"Right", 2, 3}, {"Right", 2, 3},    {"Home", 2, 1},
        {"Left", 2, 1},     {"Up", 1, 1},       {"Up", 1, 1},    {"End", 1, 3},      {"PageDown", 3, 3},
        {"PageDown", 5, 3}, {"PageDown", 5, 3}, {"PageUp", 3, 3}, {"Ctrl+Home", 1, 1}, {"Ctrl+End", 5, 3},
    };
    for (const Step& step : steps) {
        press(step.key);
        EXPECT_EQ(grid.row(), step.row) << step.key;
        EXPECT_EQ(grid.col(), step.col) << step.key;
    }
    for (const std::string& event : form.log) EXPECT_EQ(event.find("_Click"), std::string::npos) << event;
    EXPECT_EQ(form.log.front(), "Form_KeyDown 40");
    EXPECT_EQ(form.log[1], "MSFlexGrid1_KeyDown 40");

    // A KeyDown handler that takes the key keeps the cell.
    form.swallowedKey = keys::Up;
    press("Up");
    EXPECT_EQ(grid.row(), 5);
}

TEST_F(PlatformKeys, F4AndAltDownOpenAComboListWhichClosesWithoutAnyEvent) {
    ComboBox& combo = form.Combo1;
    ASSERT_TRUE(combo.setFocus());
    form.log.clear();
    struct Step {
        const char* key;
        bool open;
    };
    const Step steps[] = {
        {"F4", true}, {"F4", false}, {"Alt+Down", true}, {"Alt+Up", false}, {"Alt+Up", false},
        {"Alt+Down", true}, {"Esc", false}, {"Esc", false}, {"F4", true},
    };
    for (const Step& step : steps) {
        press(step.key);
        EXPECT_EQ(combo.droppedDown(), step.open) << step.key;
    }
    EXPECT_EQ(combo.listIndex(), -1);
    // Enter in the open list with nothing marked picks the first item.
    press("Enter");
    EXPECT_FALSE(combo.droppedDown());
    EXPECT_EQ(combo.listIndex(), 0);
    EXPECT_EQ(std::count(form.log.begin(), form.log.end(), "Combo1_Click"), 1);
    std::erase(form.log, "Combo1_Click");
    // The Esc and the Enter that closed the list typed nothing; the second Esc went on as a key.
    EXPECT_EQ(std::count(form.log.begin(), form.log.end(), "Combo1_KeyPress 27"), 1);
    EXPECT_EQ(std::count(form.log.begin(), form.log.end(), "Combo1_KeyPress 13"), 0);
    for (const std::string& event : form.log)
        EXPECT_TRUE(event.find("_Click") == std::string::npos && event.find("_Change") == std::string::npos) << event;

    // A pick closes the list, then Click runs; the focus leaving closes it too.
    press("F4");
    combo.onClick = [&] { EXPECT_FALSE(combo.droppedDown()); };
    user.pick(combo, 1);
    EXPECT_EQ(combo.text(), "Europee");
    EXPECT_FALSE(combo.droppedDown());
    press("F4");
    form.txtNome.setFocus();
    EXPECT_FALSE(combo.droppedDown());
}

TEST_F(PlatformKeys, F10AndAltAlonePutTheKeyboardOnTheMenuBar) {
    int entered = 0;
    auto sub = app.subscribe([&](const AppEvent& e) {
        if (e.kind == AppEventKind::MenuBarEntered && e.form == &form) ++entered;
    });
    form.txtNome.setFocus();
    form.log.clear();
    press("F10");
    EXPECT_EQ(entered, 1);
    EXPECT_EQ(form.log, (Log{"Form_KeyDown 121", "txtNome_KeyDown 121"}));
    press("Alt");
    EXPECT_EQ(entered, 2);
    press("Shift+F10");
    EXPECT_EQ(entered, 2);

    // The handlers see the key first and may take it; a form without a usable menu has no bar.
    form.swallowedKey = keys::F10;
    press("F10");
    EXPECT_EQ(entered, 2);
    form.swallowedKey = -1;
    form.mnuEsci.setEnabled(false);
    press("F10");
    press("Alt");
    EXPECT_EQ(entered, 2);
}

TEST_F(PlatformKeys, AltF4ClosesTheFormAsItsCloseBoxDoes) {
    ASSERT_TRUE(form.Combo1.setFocus());   // F4 alone would open the list
    form.refuseUnload = true;
    form.log.clear();
    press("Alt+F4");
    EXPECT_EQ(form.log, (Log{"Form_KeyDown 115", "Combo1_KeyDown 115", "Form_QueryUnload 0"}));
    EXPECT_FALSE(form.Combo1.droppedDown());
    ASSERT_NE(app.findLoaded("frmTasti"), nullptr);

    form.refuseUnload = false;
    press("Alt+F4");
    EXPECT_EQ(app.findLoaded("frmTasti"), nullptr);
}

}  // namespace
}  // namespace ui
