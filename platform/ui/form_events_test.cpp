// The event rules every form relies on, checked on a form that logs each event it receives.
#include "core/incomplete_files.h"
#include "core/paths.h"
#include "core/utf8.h"
#include "platform/ui/ui.h"
#include "platform/ui/user_actions.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace ui {
namespace {

using Log = std::vector<std::string>;

// A form whose controls log every event; N makes distinct form classes.
template <int N>
class LogForm : public Form {
public:
    explicit LogForm(Application& app) : Form(app, "frmLog" + std::to_string(N)) {
        Frame1.move(0, 0, 3000, 2000);
        opt3.placeIn(Frame1);
        opt4.placeIn(Frame1);
        txtInFrame.placeIn(Frame1);
        txtOnPage1.placeIn(SSTab1, 1);
        for (Control* c : controls()) {
            const std::string n = c->name();
            c->onClick = [this, n] { log.push_back(n + "_Click"); };
            c->onDblClick = [this, n] { log.push_back(n + "_DblClick"); };
            c->onGotFocus = [this, n] { log.push_back(n + "_GotFocus"); };
            c->onLostFocus = [this, n] { log.push_back(n + "_LostFocus"); };
            c->onKeyDown = [this, n](int& k, int) { log.push_back(n + "_KeyDown " + std::to_string(k)); };
            c->onKeyPress = [this, n](int& k) {
                log.push_back(n + "_KeyPress " + std::to_string(k));
                if (k == cancelKey) k = 0;
                if (k == '.') k = ',';
            };
            c->onKeyUp = [this, n](int& k, int) { log.push_back(n + "_KeyUp " + std::to_string(k)); };
        }
        txtA.onChange = [this] { log.push_back("txtA_Change " + txtA.text()); };
        txtB.onChange = [this] { log.push_back("txtB_Change " + txtB.text()); };
        lbl.onChange = [this] { log.push_back("lbl_Change " + lbl.caption()); };
        Combo1.onChange = [this] { log.push_back("Combo1_Change " + Combo1.text()); };
        SSTab1.onTabClick = [this](int previous) { log.push_back("SSTab1_Click " + std::to_string(previous)); };
        Timer1.onTimer = [this] { log.push_back("Timer1_Timer"); };
    }

    TextBox txtA{*this, "txtA"};
    TextBox txtB{*this, "txtB"};
    CommandButton cmdOk{*this, "cmdOk"};
    CheckBox Check1{*this, "Check1"};
    OptionButton opt1{*this, "opt1"};
    OptionButton opt2{*this, "opt2"};
    Frame Frame1{*this, "Frame1"};
    OptionButton opt3{*this, "opt3"};
    OptionButton opt4{*this, "opt4"};
    TextBox txtInFrame{*this, "txtInFrame"};
    Label lbl{*this, "lbl"};
    ComboBox Combo1{*this, "Combo1"};
    Grid MSFlexGrid1{*this, "MSFlexGrid1"};
    TabStrip SSTab1{*this, "SSTab1"};
    TextBox txtOnPage1{*this, "txtOnPage1"};
    Menu mnuFile{*this, "mnuFile"};
    Menu mnuEsci{*this, "mnuEsci", &mnuFile};
    Timer Timer1{*this, "Timer1"};

    Log log;
    int cancelKey = 0;
    int loads = 0;

protected:
    void Form_Load() override { ++loads; log.push_back("Form_Load"); }
    void Form_Activate() override { log.push_back("Form_Activate"); }
    void Form_Deactivate() override { log.push_back("Form_Deactivate"); }
    void Form_KeyDown(int& k, int) override { log.push_back("Form_KeyDown " + std::to_string(k)); }
    void Form_KeyPress(int& k) override { log.push_back("Form_KeyPress " + std::to_string(k)); }
    void Form_QueryUnload(int& cancel, int mode) override {
        log.push_back("Form_QueryUnload " + std::to_string(mode));
        cancel = refuseUnload ? 1 : 0;
    }

public:
    bool refuseUnload = false;
};

using FormA = LogForm<1>;
using FormB = LogForm<2>;

// Answers every box with OK or No and remembers them.
class CountingBoxes : public MessageBoxService {
public:
    MsgAnswer show(const MessageBoxRequest& r) override {
        texts.push_back(r.text);
        return r.buttons == MsgButtons::YesNo ? MsgAnswer::No : MsgAnswer::Ok;
    }
    std::vector<std::string> texts;
};

class FormEvents : public ::testing::Test {
protected:
    FormEvents() { app.setMessageBoxes(&boxes); }

    FormA& shownA() {
        FormA& f = app.form<FormA>();
        f.show();
        f.log.clear();
        return f;
    }

    CountingBoxes boxes;
    Application app;
    UserActions user{app};
};

TEST_F(FormEvents, SettingAValueRunsItsEventNestedOnlyWhenItChanges) {
    FormA& f = shownA();
    struct Case {
        const char* what;
        std::function<void()> set;
        Log expected;
    };
    const std::vector<Case> cases = {
        {"text", [&] { f.txtA.setText("12"); }, {"txtA_Change 12"}},
        {"same text", [&] { f.txtA.setText("12"); }, {}},
        {"caption", [&] { f.lbl.setCaption("x"); }, {"lbl_Change x"}},
        {"same caption", [&] { f.lbl.setCaption("x"); }, {}},
        {"tick", [&] { f.Check1.setValue(1); }, {"Check1_Click"}},
        {"tick again", [&] { f.Check1.setValue(1); }, {}},
        {"option", [&] { f.opt1.setValue(true); }, {"opt1_Click"}},
        {"option again", [&] { f.opt1.setValue(true); }, {}},
        {"combo index", [&] { f.Combo1.addItem("a"); f.Combo1.setListIndex(0); }, {"Combo1_Click"}},
        {"same combo index", [&] { f.Combo1.setListIndex(0); }, {}},
        {"tab", [&] { f.SSTab1.setTab(2); }, {"SSTab1_Click 0"}},
        {"same tab", [&] { f.SSTab1.setTab(2); }, {}},
    };
    for (const auto& c : cases) {
        f.log.clear();
        c.set();
        EXPECT_EQ(f.log, c.expected) << c.what;
    }
}

TEST_F(FormEvents, HandlersReEnterAndFinishBeforeTheAssignmentReturns) {
    FormA& f = shownA();
    // A filter that shortens its own text: each assignment raises Change again, nested.
    f.txtA.onChange = [&] {
        f.log.push_back("change " + f.txtA.text());
        if (f.txtA.text().size() > 1) f.txtA.setText(f.txtA.text().substr(0, f.txtA.text().size() - 1));
        f.log.push_back("end " + f.txtA.text());
    };
    f.txtA.setText("abc");
    f.log.push_back("returned");
    EXPECT_EQ(f.log, (Log{"change abc", "change ab", "change a", "end a", "end a", "end a", "returned"}));
}

TEST_F(FormEvents, AClickMovesTheFocusFirstSoLostFocusRunsBeforeClick) {
    FormA& f = shownA();
    ASSERT_TRUE(f.txtA.setFocus());
    f.log.clear();
    user.click(f.cmdOk);
    EXPECT_EQ(f.log, (Log{"txtA_LostFocus", "cmdOk_GotFocus", "cmdOk_Click"}));
}

TEST_F(FormEvents, AClickGoesNoFurtherWhenLostFocusSendsTheFocusBack) {
    FormA& f = shownA();
    f.txtA.setFocus();
    f.txtA.onLostFocus = [&] { f.log.push_back("txtA_LostFocus"); f.txtA.setFocus(); };
    f.log.clear();
    user.click(f.cmdOk);
    EXPECT_EQ(f.log, (Log{"txtA_LostFocus", "txtA_GotFocus"}));
    EXPECT_TRUE(f.txtA.hasFocus());
}

TEST_F(FormEvents, FocusMovesThatCannotBeDoneAreNotDone) {
    FormA& f = shownA();
    f.txtA.setFocus();
    struct Case {
        const char* what;
        std::function<void()> prepare;
        Control* target;
    };
    const std::vector<Case> cases = {
        {"disabled", [&] { f.txtB.setEnabled(false); }, &f.txtB},
        {"invisible", [&] { f.txtB.setVisible(false); }, &f.txtB},
        {"in a hidden frame", [&] { f.Frame1.setVisible(false); }, &f.txtInFrame},
        {"in a disabled frame", [&] { f.Frame1.setEnabled(false); }, &f.txtInFrame},
        {"on another tab page", [&] { f.SSTab1.setTab(0); }, &f.txtOnPage1},
        {"a frame", [] {}, &f.Frame1},
        {"a label", [] {}, &f.lbl},
    };
    for (const auto& c : cases) {
        f.txtB.setEnabled(true);
        f.txtB.setVisible(true);
        f.Frame1.setVisible(true);
        f.Frame1.setEnabled(true);
        c.prepare();
        f.log.clear();
        EXPECT_FALSE(c.target->setFocus()) << c.what;
        EXPECT_TRUE(f.txtA.hasFocus()) << c.what;
        EXPECT_TRUE(f.log.empty()) << c.what;
    }
}

TEST_F(FormEvents, DisablingOrHidingTheFocusedControlMovesTheFocusOn) {
    FormA& f = shownA();
    f.txtA.setFocus();
    f.log.clear();
    f.txtA.setEnabled(false);
    EXPECT_EQ(f.log, (Log{"txtA_LostFocus", "txtB_GotFocus"}));
    f.log.clear();
    f.txtB.setVisible(false);
    EXPECT_EQ(f.log, (Log{"txtB_LostFocus", "cmdOk_GotFocus"}));
}

TEST_F(FormEvents, ATargetDisabledByTheOldControlsLostFocusPassesTheFocusOn) {
    FormA& f = shownA();
    f.txtA.setFocus();
    f.txtA.onLostFocus = [&] { f.log.push_back("txtA_LostFocus"); f.txtB.setEnabled(false); };
    f.log.clear();
    EXPECT_FALSE(f.txtB.setFocus());
    EXPECT_EQ(f.log, (Log{"txtA_LostFocus", "cmdOk_GotFocus"}));
    EXPECT_TRUE(f.cmdOk.hasFocus());
}

TEST_F(FormEvents, FocusOnAHiddenFormIsNotDone) {
    FormA& f = app.form<FormA>();
    EXPECT_FALSE(f.txtA.setFocus());
    EXPECT_EQ(f.log, (Log{"Form_Load"}));
}

TEST_F(FormEvents, TypingRunsKeyEventsInOrderAndAKeyPressHandlerMayChangeOrCancelTheKey) {
    FormA& f = shownA();
    f.txtA.setFocus();
    f.log.clear();
    user.typeText(f.txtA, "1");
    EXPECT_EQ(f.log, (Log{"txtA_KeyDown 49", "txtA_KeyPress 49", "txtA_Change 1", "txtA_KeyUp 49"}));

    f.cancelKey = 'x';
    f.log.clear();
    user.typeText(f.txtA, "x.");
    EXPECT_EQ(f.txtA.text(), "1,");
    EXPECT_EQ(f.log, (Log{"txtA_KeyDown 88", "txtA_KeyPress 120", "txtA_KeyUp 88", "txtA_KeyDown 190",
                          "txtA_KeyPress 46", "txtA_Change 1,", "txtA_KeyUp 190"}));
}

TEST_F(FormEvents, ACaretPlacedInTheFocusedTextIsWhereTypingGoesAndRunsNoEvent) {
    FormA& f = shownA();
    f.txtB.setText("1234");
    user.click(f.txtA);
    EXPECT_FALSE(user.placeCaret(f.txtB, 1, 0));   // not focused: a click comes first
    user.click(f.txtB);
    f.log.clear();
    ASSERT_TRUE(user.placeCaret(f.txtB, 1, 2));
    EXPECT_EQ(f.log, Log{});
    EXPECT_EQ(f.txtB.selText(), "23");
    user.typeText(f.txtB, "x");
    EXPECT_EQ(f.txtB.text(), "1x4");

    // A caret beyond the text stays at its end; a control without a text refuses.
    ASSERT_TRUE(user.placeCaret(f.txtB, 99, 5));
    EXPECT_EQ(f.txtB.selStart(), 3);
    EXPECT_EQ(f.txtB.selLength(), 0);
    user.click(f.cmdOk);
    EXPECT_FALSE(user.placeCaret(f.cmdOk, 0, 0));
}

// Code that sets a text leaves the caret at the start with nothing selected, so a box that
// selects its length on entry has its whole text selected and the first key replaces it. What a
// person types or pastes leaves the caret after it.
TEST_F(FormEvents, TextSetFromCodeLeavesTheCaretAtTheStartAndTypingMovesIt) {
    FormA& f = shownA();
    f.Combo1.addItem("Europee");
    const auto check = [&](auto& box) {
        SCOPED_TRACE(box.name());
        user.click(f.cmdOk);
        box.setText("12,50");
        EXPECT_EQ(box.selStart(), 0);
        EXPECT_EQ(box.selLength(), 0);

        // Select on entry: the length of the text, the start left where it is.
        box.onGotFocus = [&box] { box.setSelLength(static_cast<int>(core::utf8::length(box.text()))); };
        ASSERT_TRUE(user.typeText(box, "7"));
        EXPECT_EQ(box.text(), "7");
        user.typeText(box, "8");
        user.paste(box, "0,5");
        EXPECT_EQ(box.text(), "780,5");
        EXPECT_EQ(box.selStart(), 5);

        // The same text set again still puts the caret back at the start, and runs no Change.
        f.log.clear();
        box.setText("780,5");
        EXPECT_EQ(box.selStart(), 0);
        EXPECT_EQ(f.log, Log{});
        box.onGotFocus = nullptr;
    };
    check(f.txtB);
    check(f.Combo1);
}

// A stored field comes padded with blanks: whatever road it takes into a box, the box shows it
// without them, so End and typing go on right after the name; the blanks a person types stay.
TEST_F(FormEvents, TextSetFromCodeLosesThePaddingAndEndTypesAfterItsLastCharacter) {
    FormA& f = shownA();
    const struct { const char* set; const char* shown; } cases[] = {
        {"ROSSI MARIO                                                 ", "ROSSI MARIO"},
        {"//      ", "//"},
        {"  A  B  ", "  A  B"},
        {"        ", ""},
        {"", ""},
    };
    for (const auto& c : cases) {
        f.txtB.setText(c.set);
        EXPECT_EQ(f.txtB.text(), c.shown) << '"' << c.set << '"';
    }
    f.txtB.setText("ROSSI MARIO" + std::string(49, ' '));
    ASSERT_TRUE(f.txtB.setFocus());
    user.pressKey(f, Key::forCode(keys::End));
    for (char32_t c : U" LUCA") user.pressKey(f, Key::forCharacter(c));
    EXPECT_EQ(f.txtB.text(), "ROSSI MARIO LUCA");
    user.pressKey(f, Key::forCharacter(U' '));
    user.paste(f.txtB, "  ");
    EXPECT_EQ(f.txtB.text(), "ROSSI MARIO LUCA   ") << "typed and pasted blanks are the person's";
}

// What the program puts into a box it has just sent the focus to (its GotFocus, or the handler
// that moved the focus, after the move) is selected whole, ready to be typed over, until the person
// acts on the box; a click into a box that shows a zero amount selects it whole.
TEST_F(FormEvents, TextTheProgramPutsIntoTheBoxItFocusedIsTypedOver) {
    FormA& f = shownA();
    const auto typedAfter = [&](const char* what, std::function<void()> reach, const char* typed) {
        SCOPED_TRACE(what);
        f.txtA.onGotFocus = nullptr;
        f.txtB.onGotFocus = nullptr;
        user.click(f.cmdOk);
        reach();
        EXPECT_TRUE(f.txtB.hasFocus());
        user.typeText(f.txtB, typed);
        return f.txtB.text();
    };
    // GotFocus fills the fee, reached by Tab or by the program.
    const auto fillOnEntry = [&] { f.txtB.onGotFocus = [&] { f.txtB.setText("154,00"); }; };
    EXPECT_EQ(typedAfter("fee filled on entry, Tab", [&] {
                  f.txtB.setText("");
                  fillOnEntry();
                  f.txtA.setFocus();
                  user.pressKey(f, Key::forCode(keys::Tab));
              }, "150"), "150");
    EXPECT_EQ(typedAfter("fee filled on entry, code", [&] {
                  f.txtB.setText("");
                  fillOnEntry();
                  f.txtB.setFocus();
              }, "150"), "150");
    // The handler that sent the focus fills the box afterwards.
    f.cmdOk.onClick = [&] {
        f.txtB.setFocus();
        f.txtB.setText("40,00");
    };
    EXPECT_EQ(typedAfter("filled after the move", [&] { user.click(f.cmdOk); }, "45"), "45");
    f.cmdOk.onClick = nullptr;
    // A click into a zero amount; into another amount the caret stays where the click put it.
    for (const char* zero : {"0,00", "0"}) {
        EXPECT_EQ(typedAfter(zero, [&] {
                      f.txtB.setText(zero);
                      user.click(f.txtB);
                  }, "154"), "154");
    }
    EXPECT_EQ(typedAfter("click into an amount", [&] {
                  f.txtB.setText("0,50");
                  user.click(f.txtB);
              }, "1"), "10,50");

    // Once the person has acted on the box, what the program puts there next is not selected.
    f.txtB.onChange = [&] {
        if (f.txtB.text() == "7") f.txtB.setText("7,00");
    };
    EXPECT_EQ(typedAfter("rewritten by its Change", [&] { f.txtB.setFocus(); }, "7"), "7,00");
    EXPECT_EQ(f.txtB.selLength(), 0);
    f.txtB.onChange = nullptr;
    // A selection the GotFocus makes itself is the code's own and stays.
    f.txtB.setText("12,50");
    user.click(f.cmdOk);
    f.txtB.onGotFocus = [&] {
        f.txtB.setSelStart(3);
        f.txtB.setSelLength(2);
    };
    f.txtB.setFocus();
    EXPECT_EQ(f.txtB.selStart(), 3);
    EXPECT_EQ(f.txtB.selLength(), 2);
    f.txtB.onGotFocus = nullptr;
}

// A box the focus reaches by Tab, Shift+Tab or from code has its whole text selected, so that
// typing replaces it, even when the code filled the box after it had the focus; a click leaves the
// caret where it is. Ctrl+A selects the whole text.
TEST_F(FormEvents, TabOrCodeSelectsTheWholeTextAndAClickLeavesTheCaret) {
    FormA& f = shownA();
    f.Combo1.addItem("Europee");
    struct Case {
        const char* how;
        std::function<void(Control&)> reach;
    };
    const Case cases[] = {
        {"Tab", [&](Control& box) {
             f.nextInTabOrder(&box, true)->setFocus();
             user.pressKey(f, Key::forCode(keys::Tab));
         }},
        {"Shift+Tab", [&](Control& box) {
             f.nextInTabOrder(&box, false)->setFocus();
             user.pressKey(f, Key::forCode(keys::Tab, shift::Shift));
         }},
        {"code", [&](Control& box) { box.setFocus(); }},
    };
    const auto check = [&](auto& box) {
        for (const Case& c : cases) {
            SCOPED_TRACE(box.name() + " by " + c.how);
            user.click(f.cmdOk);
            box.setText("0,00");
            c.reach(box);
            ASSERT_TRUE(box.hasFocus());
            EXPECT_EQ(box.selLength(), 4);
            user.typeText(box, "12");
            EXPECT_EQ(box.text(), "12");
        }
        SCOPED_TRACE(box.name());
        // Filled while it has the focus, then sent the focus again: selected, with no focus events.
        box.setText("0,00");
        f.log.clear();
        box.setFocus();
        EXPECT_EQ(box.selLength(), 4);
        EXPECT_EQ(f.log, Log{});
        // A click: the caret stays where the text put it.
        user.click(f.cmdOk);
        box.setText("1,00");
        user.click(box);
        EXPECT_EQ(box.selLength(), 0);
        user.typeText(box, "5");
        EXPECT_EQ(box.text(), "51,00");
        user.pressKey(f, Key::forCode('A', shift::Ctrl));
        EXPECT_EQ(box.selStart(), 0);
        EXPECT_EQ(box.selLength(), 5);
        user.typeText(box, "7");
        EXPECT_EQ(box.text(), "7");
    };
    check(f.txtB);
    check(f.Combo1);
}

// The arrow keys move the choice of an option group to the next or previous button of the same
// container, round, the focus first; Tab enters a group at its choice.
TEST_F(FormEvents, ArrowKeysMoveTheChoiceWithinAnOptionGroupAndTabEntersItAtTheChoice) {
    FormA& f = shownA();
    user.click(f.opt1);
    f.log.clear();
    user.pressKey(f, Key::forCode(keys::Right));
    EXPECT_EQ(f.log, (Log{"opt1_KeyDown 39", "opt1_LostFocus", "opt2_GotFocus", "opt2_Click", "opt1_KeyUp 39"}));
    EXPECT_TRUE(f.opt2.value());
    EXPECT_FALSE(f.opt1.value());
    user.pressKey(f, Key::forCode(keys::Down));   // round to the first of the group
    EXPECT_TRUE(f.opt1.hasFocus());
    EXPECT_TRUE(f.opt1.value());
    user.pressKey(f, Key::forCode(keys::Up));
    EXPECT_TRUE(f.opt2.value());
    EXPECT_TRUE(f.opt3.value() == false && f.opt4.value() == false);   // the frame's group is another

    // Tab from the box before the group stops at its choice only; Shift+Tab from after it too.
    f.Check1.setFocus();
    user.pressKey(f, Key::forCode(keys::Tab));
    EXPECT_TRUE(f.opt2.hasFocus());
    user.pressKey(f, Key::forCode(keys::Tab));
    EXPECT_FALSE(f.opt2.hasFocus());
    user.pressKey(f, Key::forCode(keys::Tab, shift::Shift));
    EXPECT_TRUE(f.opt2.hasFocus());

    // A button that cannot take the focus is passed over.
    f.opt1.setEnabled(false);
    user.click(f.opt3);
    f.opt4.setVisible(false);
    user.pressKey(f, Key::forCode(keys::Right));
    EXPECT_TRUE(f.opt3.hasFocus());
    EXPECT_TRUE(f.opt3.value());
}

// An action that leaves the active form with nothing able to take the focus, and then gives a
// control back, ends with that control focused; while the handler runs, nothing is moved.
TEST_F(FormEvents, AFormLeftWithoutFocusByAnActionFocusesWhatCanTakeItAfterwards) {
    FormA& f = shownA();
    f.cmdOk.onClick = [&] {
        for (Control* c : f.controls()) c->setEnabled(false);
        f.txtB.setEnabled(true);
        f.log.push_back(f.focusedControl() ? "focused" : "nothing focused");
    };
    user.click(f.cmdOk);
    ASSERT_GE(f.log.size(), 2u);
    EXPECT_EQ(Log(f.log.end() - 2, f.log.end()), (Log{"nothing focused", "txtB_GotFocus"}));
    EXPECT_TRUE(f.txtB.hasFocus());
    EXPECT_EQ(f.txtB.selLength(), static_cast<int>(f.txtB.text().size()));
}

TEST_F(FormEvents, KeyPreviewFormSeesKeysFirstAndFunctionKeysReachIt) {
    FormA& f = shownA();
    f.setKeyPreview(true);
    f.txtA.setFocus();
    f.log.clear();
    user.pressKey(f, Key::forCode(keys::F1 + 4));
    user.pressKey(f, Key::forCode(keys::Escape));
    EXPECT_EQ(f.log, (Log{"Form_KeyDown 116", "txtA_KeyDown 116", "txtA_KeyUp 116", "Form_KeyDown 27",
                          "txtA_KeyDown 27", "Form_KeyPress 27", "txtA_KeyPress 27", "txtA_KeyUp 27"}));
}

TEST_F(FormEvents, TabMovesAlongTheTabOrderWithoutKeyEvents) {
    FormA& f = shownA();
    f.txtA.setFocus();
    f.log.clear();
    user.pressKey(f, Key::forCode(keys::Tab));
    user.pressKey(f, Key::forCode(keys::Tab, shift::Shift));
    EXPECT_EQ(f.log, (Log{"txtA_LostFocus", "txtB_GotFocus", "txtB_LostFocus", "txtA_GotFocus"}));
}

TEST_F(FormEvents, AMessageBoxActivatesNothing) {
    FormA& a = shownA();
    a.txtA.setFocus();
    a.log.clear();
    EXPECT_EQ(a.msgBox("Salvare?", MsgButtons::YesNo), MsgAnswer::No);
    EXPECT_TRUE(a.log.empty());
    EXPECT_EQ(boxes.texts, (std::vector<std::string>{"Salvare?"}));
}

TEST_F(FormEvents, ActivationFollowsShowCloseAndClick) {
    FormA& a = shownA();
    FormB& b = app.form<FormB>();
    a.txtB.setFocus();
    a.log.clear();
    b.show();
    EXPECT_EQ(a.log, (Log{"txtB_LostFocus", "Form_Deactivate"}));
    EXPECT_EQ(b.log, (Log{"Form_Load", "Form_Activate", "txtA_GotFocus"}));

    a.log.clear();
    user.closeForm(b);   // hands back to a, which gets its focus back
    EXPECT_EQ(a.log, (Log{"Form_Activate", "txtB_GotFocus"}));
    EXPECT_EQ(app.findLoaded("frmLog2"), nullptr);

    FormB& b2 = app.form<FormB>();
    b2.show();
    a.log.clear();
    user.click(a.cmdOk);   // clicking a control of the inactive form activates it
    EXPECT_EQ(a.log, (Log{"Form_Activate", "cmdOk_GotFocus", "cmdOk_Click"}));
}

TEST_F(FormEvents, EachFormClassHasOneInstanceUntilItIsUnloaded) {
    FormA& first = app.form<FormA>();
    EXPECT_EQ(&app.form<FormA>(), &first);
    EXPECT_EQ(first.loads, 1);
    EXPECT_FALSE(first.visible());
    first.txtA.setText("kept");
    EXPECT_TRUE(first.unload());
    FormA& second = app.form<FormA>();
    EXPECT_EQ(second.txtA.text(), "");
    EXPECT_EQ(app.loadedForms().size(), 1u);
}

TEST_F(FormEvents, QueryUnloadMayCancelTheCloseBox) {
    FormA& f = shownA();
    f.refuseUnload = true;
    user.closeForm(f);
    EXPECT_EQ(f.log, (Log{"Form_QueryUnload 0"}));
    EXPECT_TRUE(f.visible());
    EXPECT_EQ(app.findLoaded("frmLog1"), &f);
}

TEST_F(FormEvents, OptionButtonsFormOneGroupPerContainer) {
    FormA& f = shownA();
    user.click(f.opt1);
    user.click(f.opt3);
    EXPECT_TRUE(f.opt1.value());
    EXPECT_TRUE(f.opt3.value());
    user.click(f.opt2);
    EXPECT_FALSE(f.opt1.value());
    EXPECT_TRUE(f.opt2.value());
    EXPECT_TRUE(f.opt3.value());
    f.txtA.setFocus();
    f.log.clear();
    user.click(f.opt2);   // already selected: no Click
    EXPECT_EQ(f.log, (Log{"txtA_LostFocus", "opt2_GotFocus"}));
}

TEST_F(FormEvents, ClickingAGridCellMakesItCurrentThenRunsClick) {
    FormA& f = shownA();
    f.MSFlexGrid1.setRows(4);
    f.MSFlexGrid1.setCols(3);
    f.MSFlexGrid1.setTextMatrix(2, 1, "C4");
    user.clickCell(f.MSFlexGrid1, 2, 1);
    EXPECT_EQ(f.MSFlexGrid1.row(), 2);
    EXPECT_EQ(f.MSFlexGrid1.col(), 1);
    EXPECT_EQ(f.MSFlexGrid1.text(), "C4");
    EXPECT_EQ(f.log.back(), "MSFlexGrid1_Click");
    EXPECT_FALSE(user.clickCell(f.MSFlexGrid1, 9, 0));
}

// A heading is not a current cell: a Click there would act on the cell clicked before.
TEST_F(FormEvents, ClicksOnFixedCellsOrBesideTheCellsRunNoGridEvent) {
    FormA& f = shownA();
    f.MSFlexGrid1.setRows(4);
    f.MSFlexGrid1.setCols(3);
    user.clickCell(f.MSFlexGrid1, 2, 1);
    struct Case {
        const char* what;
        std::function<void()> act;
    };
    const Case cases[] = {
        {"heading row", [&] { user.clickCell(f.MSFlexGrid1, 0, 2); }},
        {"fixed column", [&] { user.clickCell(f.MSFlexGrid1, 3, 0); }},
        {"double click on the fixed column", [&] { user.doubleClickCell(f.MSFlexGrid1, 1, 0); }},
        {"second press on a heading", [&] { user.finishDoubleClickCell(f.MSFlexGrid1, 0, 1); }},
        {"beside the cells", [&] { user.click(f.MSFlexGrid1); }},
    };
    for (const Case& c : cases) {
        f.log.clear();
        c.act();
        EXPECT_TRUE(f.log.empty()) << c.what << ": " << f.log.front();
        EXPECT_EQ(f.MSFlexGrid1.row(), 2) << c.what;
        EXPECT_EQ(f.MSFlexGrid1.col(), 1) << c.what;
    }

    // Without fixed columns the first column is cells like any other.
    f.MSFlexGrid1.setFixedCols(0);
    f.log.clear();
    user.doubleClickCell(f.MSFlexGrid1, 3, 0);
    EXPECT_EQ(f.log, (Log{"MSFlexGrid1_Click", "MSFlexGrid1_DblClick"}));
    EXPECT_EQ(f.MSFlexGrid1.row(), 3);
    EXPECT_EQ(f.MSFlexGrid1.col(), 0);
}

TEST_F(FormEvents, FrameClicksNeverMoveTheFocusAndDoubleClickIsClickThenDblClick) {
    FormA& f = shownA();
    f.txtA.setFocus();
    f.log.clear();
    user.doubleClick(f.Frame1);
    EXPECT_EQ(f.log, (Log{"Frame1_Click", "Frame1_DblClick"}));
    EXPECT_TRUE(f.txtA.hasFocus());

    // A front-end that saw the first press as a click finishes the double click with DblClick alone.
    f.log.clear();
    user.click(f.Frame1);
    user.finishDoubleClick(f.Frame1);
    EXPECT_EQ(f.log, (Log{"Frame1_Click", "Frame1_DblClick"}));
    f.Frame1.setVisible(false);
    EXPECT_FALSE(user.finishDoubleClick(f.Frame1));
}

TEST_F(FormEvents, ActionsOnWhatAPersonCannotReachAreRefused) {
    FormA& f = app.form<FormA>();
    EXPECT_FALSE(user.click(f.cmdOk));   // form not shown
    f.show();
    f.cmdOk.setEnabled(false);
    f.log.clear();
    const auto r = user.click(f.cmdOk);
    EXPECT_FALSE(r);
    EXPECT_EQ(r.why, "cmdOk is disabled");
    EXPECT_TRUE(f.log.empty());
    f.mnuFile.setEnabled(false);
    EXPECT_FALSE(user.chooseMenu(f.mnuEsci));
}

TEST_F(FormEvents, ChoosingAMenuOpensItsParentsFirst) {
    FormA& f = shownA();
    user.chooseMenu(f.mnuEsci);
    EXPECT_EQ(f.log, (Log{"mnuFile_Click", "mnuEsci_Click"}));
}

TEST_F(FormEvents, TimersFireOnlyWhenTheClockAdvances) {
    FormA& f = shownA();
    f.Timer1.setInterval(5000);
    user.advanceClock(4999);
    EXPECT_TRUE(f.log.empty());
    user.advanceClock(11000);
    EXPECT_EQ(f.log, (Log{"Timer1_Timer", "Timer1_Timer", "Timer1_Timer"}));
    f.Timer1.setEnabled(false);
    user.advanceClock(60000);
    EXPECT_EQ(f.log.size(), 3u);
}

TEST_F(FormEvents, ATimerThatUnloadsItsFormStopsWithIt) {
    FormA& f = shownA();
    f.Timer1.setInterval(100);
    f.Timer1.onTimer = [&] { f.unload(); };
    user.advanceClock(1000);
    EXPECT_EQ(app.findLoaded("frmLog1"), nullptr);
}

TEST_F(FormEvents, SwitchingTabHidesTheOtherPagesControls) {
    FormA& f = shownA();
    user.switchTab(f.SSTab1, 1);
    EXPECT_TRUE(f.txtOnPage1.setFocus());
    f.log.clear();
    f.SSTab1.setTab(0);   // the focused control's page goes: the focus moves on, then Click
    ASSERT_GE(f.log.size(), 3u);
    EXPECT_EQ(f.log[0], "txtOnPage1_LostFocus");
    EXPECT_EQ(f.log.back(), "SSTab1_Click 1");
}

TEST_F(FormEvents, ARendererIsToldWhatChanged) {
    FormA& f = shownA();
    std::vector<Property> seen;
    {
        auto sub = f.txtA.subscribe([&](const Change& c) { seen.push_back(c.property); });
        f.txtA.setText("a");
        f.txtA.setFont(ui::Font{"Arial", 12, true});
        f.txtA.setFont(ui::Font{"Arial", 12, true});   // the same font: nothing to redraw
        f.txtA.setEnabled(false);
    }
    f.txtA.setText("b");   // unsubscribed
    // Disabling the focused box also moved the focus away from it.
    EXPECT_EQ(seen, (std::vector<Property>{Property::Text, Property::Font, Property::Enabled, Property::Focus}));
}

TEST_F(FormEvents, WhateverAPersonTypesOrPastesABoxTakesWithoutFailing) {
    FormA& f = shownA();
    f.txtA.setMaxLength(5);
    std::string noise;   // printable ASCII, then bytes that are no UTF-8 at all
    for (int i = 32; i < 256; ++i) noise += static_cast<char>(i);
    user.typeText(f.txtA, noise);
    EXPECT_EQ(core::utf8::length(f.txtA.text()), 5u);
    std::string controls;   // control characters too: Tab moves on, Backspace erases
    for (int i = 0; i < 32; ++i) controls += static_cast<char>(i);
    user.typeText(f.txtA, controls);
    user.paste(f.txtB, noise + "\xF0\x9F\x98\x80\xF0\x9F");
    user.pressKey(f, Key::forCode(keys::Back));
    user.pressKey(f, Key::forCode(keys::Delete));
    f.txtB.setSelStart(-4);
    f.txtB.setSelLength(1 << 30);
    EXPECT_EQ(f.txtB.selStart(), 0);
    EXPECT_EQ(f.txtB.selLength(), static_cast<int>(core::utf8::length(f.txtB.text())));
}

TEST_F(FormEvents, EndingTheProgramAsksNoFormAndStopsEverything) {
    FormA& a = shownA();
    a.Timer1.setInterval(10);
    bool ended = false;
    auto sub = app.subscribe([&](const AppEvent& e) { ended |= e.kind == AppEventKind::Ended; });
    {
        HandlerScope scope(app);   // as from a menu handler
        a.mnuEsci.onClick = [&] { app.end(); };
        user.chooseMenu(a.mnuEsci);
        EXPECT_FALSE(a.log.empty());
    }
    EXPECT_TRUE(ended);
    EXPECT_TRUE(app.loadedForms().empty());
    EXPECT_EQ(app.activeForm(), nullptr);
    app.advanceClock(1000);
    EXPECT_FALSE(user.pressKey(app.form<FormB>(), Key::forCode(keys::F1)));
}

// A file found incomplete is told once, before anything else the action says, however often the
// actions meet it; it is told again once it has changed (cut again, or mended and torn again). A
// new run on the same thread starts with none noted.
TEST_F(FormEvents, AnIncompleteFileIsToldOnceBeforeAnyQuestionUntilItChanges) {
    FormA& f = shownA();
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("borv-incomplete-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const std::filesystem::path torn = folder / "PmDip.dat";
    const auto cutTo = [&](std::size_t length) { std::ofstream(torn, std::ios::binary) << std::string(length, 'x'); };
    const std::string told = "Il file " + core::shownFilePath(torn) + " \u00e8 incompleto";
    f.cmdOk.onClick = [&] {
        core::noteIncompleteFile(torn);
        app.msgBox({"Salvare?", "Salva", MsgButtons::YesNo, MsgIcon::Question});
        core::noteIncompleteFile(torn);
    };
    cutTo(3);
    user.click(f.cmdOk);
    user.click(f.cmdOk);
    EXPECT_EQ(boxes.texts, (std::vector<std::string>{told, "Salvare?", "Salvare?"}));
    cutTo(5);
    boxes.texts.clear();
    user.click(f.cmdOk);
    user.click(f.cmdOk);
    EXPECT_EQ(boxes.texts, (std::vector<std::string>{told, "Salvare?", "Salvare?"}));
    std::filesystem::remove_all(folder);

    core::noteIncompleteFile(core::dataRoot() / "Params" / "Conprev.dat");  // met outside any action, and that run ends
    CountingBoxes laterBoxes;
    Application later;
    later.setMessageBoxes(&laterBoxes);
    FormB& g = later.form<FormB>();
    g.show();
    UserActions(later).click(g.cmdOk);
    EXPECT_TRUE(laterBoxes.texts.empty());
}

}  // namespace
}  // namespace ui
