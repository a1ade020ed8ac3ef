// What a person types lands where they see it: text the program writes into a box as the focus
// arrives is typed over whatever brought the focus; keys typed into a list only choose its item,
// which acts on Enter or as the focus leaves; a letter two buttons share moves between them.
#include "platform/ui/ui.h"
#include "platform/ui/user_actions.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace ui {
namespace {

class frmTyping : public Form {
public:
    explicit frmTyping(Application& app) : Form(app, "frmTyping") {
        cboNomi.setStyle(ComboBox::Style::DropdownList);
        for (const char* name : {"Bianchi Anna", "Rizzo Luca", "Rossi Mario", "Russo Carla"}) {
            cboNomi.addItem(name);
            lstNomi.addItem(name);
            cboTipo.addItem(name);
        }
        // A pick opens the name box with the name selected, as the authorisation form does.
        cboNomi.onClick = [this] {
            ++picks;
            txtNome.setText(cboNomi.text());
            txtNome.setFocus();
        };
        lstNomi.onClick = [this] { ++picks; };
        cboTipo.onClick = [this] { ++picks; txtDate.setText(cboTipo.text()); };
        txtFee.onGotFocus = [this] { if (fillOnEntry) txtFee.setText(fee); };
        txtOther.onLostFocus = [this] { if (fillOnLeaving) txtFee.setText(fee); };
        cmdAnnulla.setCaption("&Annulla");
        cmdAnteprima.setCaption("&Anteprima");
        cmdStampa.setCaption("&Stampa");
        cmdAnnulla.onClick = [this] { clicked += "Annulla "; };
        cmdAnteprima.onClick = [this] { clicked += "Anteprima "; };
        cmdStampa.onClick = [this] { clicked += "Stampa "; };
        cmdFill.onClick = [this] {
            txtFee.setFocus();
            txtFee.setText(fee);
        };
    }

    TextBox txtOther{*this, "txtOther"};
    TextBox txtFee{*this, "txtFee"};
    CommandButton cmdFill{*this, "cmdFill"};
    ComboBox cboNomi{*this, "cboNomi"};
    TextBox txtNome{*this, "txtNome"};
    ListBox lstNomi{*this, "lstNomi"};
    ComboBox cboTipo{*this, "cboTipo"};
    TextBox txtDate{*this, "txtDate"};
    CommandButton cmdAnnulla{*this, "cmdAnnulla"};
    CommandButton cmdAnteprima{*this, "cmdAnteprima"};
    CommandButton cmdStampa{*this, "cmdStampa"};

    std::string fee = "154,00";
    bool fillOnEntry = false;
    bool fillOnLeaving = false;
    int picks = 0;
    std::string clicked;
};

class TypingRules : public ::testing::Test {
public:
    TypingRules() {
        form.show();
        form.txtOther.setFocus();
    }
    void press(const char* name) {
        Key key;
        ASSERT_TRUE(Key::parse(name, key)) << name;
        user.pressKey(form, key);
    }
    void keys(std::string_view text) {
        for (char c : text) user.pressKey(form, Key::forCharacter(static_cast<char32_t>(c)));
    }

    Application app;
    UserActions user{app};
    frmTyping& form = app.form<frmTyping>();
};

TEST_F(TypingRules, WhatTheProgramWritesAsTheFocusArrivesIsTypedOverHoweverTheFocusCame) {
    struct Way {
        const char* name;
        const char* before;   // the box's text before the focus comes
        bool onEntry;         // written by the box's GotFocus, else by the old control's LostFocus
        std::function<void(TypingRules&)> arrive;
    };
    const Way ways[] = {
        {"Tab", "", true, [](TypingRules& t) { t.press("Tab"); }},
        {"Shift+Tab", "", true, [](TypingRules& t) { t.form.cmdFill.setFocus(); t.press("Shift+Tab"); }},
        {"click on the empty box", "", true, [](TypingRules& t) { t.user.click(t.form.txtFee); }},
        {"click on the filled box", "99,00", true, [](TypingRules& t) { t.user.click(t.form.txtFee); }},
        {"click, written as the other box is left", "", false, [](TypingRules& t) { t.user.click(t.form.txtFee); }},
        {"the program's move after a button", "", true, [](TypingRules& t) { t.user.click(t.form.cmdFill); }},
    };
    for (const Way& way : ways) {
        form.txtOther.setFocus();
        form.txtFee.setText(way.before);
        form.fillOnEntry = way.onEntry;
        form.fillOnLeaving = !way.onEntry;
        way.arrive(*this);
        ASSERT_TRUE(form.txtFee.hasFocus()) << way.name;
        EXPECT_EQ(form.txtFee.selLength(), 6) << way.name;
        keys("150");
        EXPECT_EQ(form.txtFee.text(), "150") << way.name;
    }

    // A click into a box the program leaves alone puts the caret where it fell: typing inserts.
    form.fillOnEntry = form.fillOnLeaving = false;
    form.txtOther.setFocus();
    form.txtFee.setText("154,00");
    user.click(form.txtFee);
    EXPECT_EQ(form.txtFee.selLength(), 0);
    // A GotFocus that places the caret itself has the last word.
    form.txtOther.setFocus();
    form.txtFee.onGotFocus = [this] {
        form.txtFee.setText("154,00");
        form.txtFee.setSelStart(3);
    };
    user.click(form.txtFee);
    EXPECT_EQ(form.txtFee.selStart(), 3);
    EXPECT_EQ(form.txtFee.selLength(), 0);
}

TEST_F(TypingRules, KeysTypedIntoAListOnlyChooseAndTheChoiceActsOnEnterOrAsTheFocusLeaves) {
    ASSERT_TRUE(form.cboNomi.setFocus());
    keys("Ro");
    EXPECT_EQ(form.cboNomi.text(), "Rossi Mario");   // the first name that begins so
    EXPECT_EQ(form.picks, 0);
    EXPECT_TRUE(form.cboNomi.hasFocus());
    EXPECT_EQ(form.txtNome.text(), "");
    press("Enter");
    EXPECT_EQ(form.picks, 1);
    ASSERT_TRUE(form.txtNome.hasFocus());
    EXPECT_EQ(form.txtNome.selLength(), 11);

    // The arrows choose too; Tab lets the choice act, and its Click sends the focus on.
    ASSERT_TRUE(form.cboNomi.setFocus());
    press("Down");
    press("Down");
    EXPECT_EQ(form.cboNomi.text(), "Russo Carla");   // the last stays the last
    EXPECT_EQ(form.picks, 1);
    press("Tab");
    EXPECT_EQ(form.picks, 2);
    EXPECT_TRUE(form.txtNome.hasFocus());
    EXPECT_EQ(form.txtNome.text(), form.cboNomi.text());

    // A list box the same; after a pause one letter goes on to the next item with it.
    ASSERT_TRUE(form.lstNomi.setFocus());
    keys("r");
    user.advanceClock(2000);
    keys("r");
    EXPECT_EQ(form.lstNomi.text(), "Rossi Mario");
    EXPECT_EQ(form.picks, 2);
    user.click(form.txtOther);
    EXPECT_EQ(form.picks, 3);

    // Enter in the open list picks what is marked there, or the first item when nothing is.
    form.cboNomi.setListIndex(-1);
    form.picks = 0;
    ASSERT_TRUE(form.cboNomi.setFocus());
    press("Alt+Down");
    press("Enter");
    EXPECT_EQ(form.picks, 1);
    EXPECT_EQ(form.txtNome.text(), "Bianchi Anna");
}

TEST_F(TypingRules, AnItemTypedOrPastedIntoAnEditableComboActsAsAPickWhenTheFocusLeaves) {
    struct Way {
        const char* name;
        std::function<void(TypingRules&)> enter;
        const char* item;
    };
    const Way ways[] = {
        {"typed and completed", [](TypingRules& t) { t.keys("ru"); }, "Russo Carla"},
        {"typed whole", [](TypingRules& t) { t.keys("Rizzo Luca"); }, "Rizzo Luca"},
        {"pasted", [](TypingRules& t) { t.user.paste(t.form.cboTipo, "Bianchi Anna"); }, "Bianchi Anna"},
    };
    for (const Way& way : ways) {
        form.txtOther.setFocus();
        form.cboTipo.setText("");
        form.txtDate.setText("");
        form.picks = 0;
        ASSERT_TRUE(form.cboTipo.setFocus());
        way.enter(*this);
        EXPECT_EQ(form.cboTipo.text(), way.item) << way.name;
        EXPECT_EQ(form.picks, 0) << way.name;
        press("Tab");
        EXPECT_EQ(form.picks, 1) << way.name;
        EXPECT_EQ(form.txtDate.text(), way.item) << way.name;
    }
    // A text that is no item picks nothing.
    form.picks = 0;
    ASSERT_TRUE(form.cboTipo.setFocus());
    keys("Verdi");
    press("Tab");
    EXPECT_EQ(form.picks, 0);
}

TEST_F(TypingRules, ALetterTwoButtonsShareMovesBetweenThemAndClicksNeither) {
    press("Alt+A");
    EXPECT_TRUE(form.cmdAnnulla.hasFocus());
    press("Alt+A");
    EXPECT_TRUE(form.cmdAnteprima.hasFocus());
    press("Alt+A");
    EXPECT_TRUE(form.cmdAnnulla.hasFocus());
    press("Alt+A");
    EXPECT_EQ(form.clicked, "");
    press("Enter");
    EXPECT_EQ(form.clicked, "Anteprima ");
    // A letter of one button alone clicks it.
    press("Alt+S");
    EXPECT_EQ(form.clicked, "Anteprima Stampa ");
    EXPECT_TRUE(form.cmdStampa.hasFocus());
}

}  // namespace
}  // namespace ui
