// A way out ("Annulla", "Esci", "Chiudi") acts whatever the focused box holds: the box's LostFocus,
// which would refuse what it holds, does not run, and the box takes back the text it last kept.
#include "platform/ui/way_out.h"

#include "platform/ui/ui.h"
#include "platform/ui/user_actions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ui {
namespace {

using Log = std::vector<std::string>;

// An amount box that refuses, as it is left, a text with two points running, and a second box.
class AmountForm : public Form {
public:
    explicit AmountForm(Application& app) : Form(app, "frmAmount") {
        cmdAnnulla.setCaption("&Annulla");
        cmdEsci.setCaption("Esci");
        cmdSalva.setCaption("&Salva");
        txtAmount.onLostFocus = [this] {
            log.push_back("txtAmount_LostFocus");
            if (txtAmount.text().find("..") == std::string::npos) return;
            msgBox("Importo non valido");
            txtAmount.setFocus();
        };
        txtAmount.onChange = [this] { log.push_back("txtAmount_Change " + txtAmount.text()); };
        for (CommandButton* b : {&cmdSalva, &cmdAnnulla, &cmdEsci})
            b->onClick = [this, b] { log.push_back(b->name() + "_Click"); };
    }

    TextBox txtAmount{*this, "txtAmount"};
    TextBox txtOther{*this, "txtOther"};
    CommandButton cmdSalva{*this, "cmdSalva"};
    CommandButton cmdAnnulla{*this, "cmdAnnulla"};
    CommandButton cmdEsci{*this, "cmdEsci"};
    Log log;
};

class Boxes : public MessageBoxService {
public:
    MsgAnswer show(const MessageBoxRequest& r) override {
        texts.push_back(r.text);
        return MsgAnswer::Ok;
    }
    std::vector<std::string> texts;
};

class WayOut : public ::testing::Test {
protected:
    WayOut() { app.setMessageBoxes(&boxes); }

    AmountForm& shown() {
        AmountForm& f = app.form<AmountForm>();
        f.show();
        return f;
    }

    Boxes boxes;
    Application app;
    UserActions user{app};
};

TEST_F(WayOut, ActsWhateverTheFocusedBoxHoldsAndGivesTheBoxBackWhatItKept) {
    struct Case {
        const char* what;
        std::string kept;                      // what the box holds before the person types
        bool leftFirst;                        // the person left the box once, refused, before the way out
        CommandButton AmountForm::*wayOut;
    };
    for (const Case& c : {Case{"empty box, Annulla", "", false, &AmountForm::cmdAnnulla},
                          Case{"amount the program wrote, Annulla", "1.000,00", false, &AmountForm::cmdAnnulla},
                          Case{"after the refusal, Esci", "1.000,00", true, &AmountForm::cmdEsci},
                          Case{"after the refusal, empty box, Annulla", "", true, &AmountForm::cmdAnnulla}}) {
        SCOPED_TRACE(c.what);
        AmountForm& f = shown();
        f.txtAmount.setText(c.kept);
        f.txtOther.setFocus();
        user.replaceText(f.txtAmount, "12..5");
        boxes.texts.clear();
        if (c.leftFirst) {
            user.click(f.cmdSalva);
            EXPECT_EQ(boxes.texts, (std::vector<std::string>{"Importo non valido"}));
            ASSERT_TRUE(f.txtAmount.hasFocus());
            boxes.texts.clear();
        }
        f.log.clear();
        CommandButton& button = f.*c.wayOut;
        user.click(button);
        Log expected;
        expected.push_back("txtAmount_Change " + c.kept);
        expected.push_back(button.name() + "_Click");
        EXPECT_EQ(f.log, expected);
        EXPECT_TRUE(boxes.texts.empty());
        EXPECT_TRUE(button.hasFocus());
        EXPECT_EQ(f.txtAmount.text(), c.kept);
        f.unload();
    }
}

TEST_F(WayOut, ABoxLeftTheOrdinaryWayKeepsWhatItTookAndOtherButtonsStillWait) {
    AmountForm& f = shown();
    user.click(f.txtAmount);
    user.typeText(f.txtAmount, "7");
    user.click(f.txtOther);  // left and taken: "7" is what the box now keeps
    user.replaceText(f.txtAmount, "12..5");
    f.log.clear();
    user.click(f.cmdSalva);  // no way out: the refusal stands and Salva does not run
    EXPECT_EQ(f.log, (Log{"txtAmount_LostFocus"}));
    EXPECT_TRUE(f.txtAmount.hasFocus());
    EXPECT_EQ(f.txtAmount.text(), "12..5");
    f.log.clear();
    user.click(f.cmdAnnulla);
    EXPECT_EQ(f.log, (Log{"txtAmount_Change 7", "cmdAnnulla_Click"}));
    EXPECT_EQ(f.txtAmount.text(), "7");
}

TEST_F(WayOut, TheAccessKeyOfAWayOutActsAsItsClick) {
    AmountForm& f = shown();
    user.click(f.txtAmount);
    user.typeText(f.txtAmount, "12..5");
    f.log.clear();
    Key altA;
    ASSERT_TRUE(Key::parse("Alt+A", altA));
    user.pressKey(f, altA);
    EXPECT_EQ(f.log, (Log{"txtAmount_Change ", "cmdAnnulla_Click"}));
    EXPECT_TRUE(boxes.texts.empty());
}

}  // namespace
}  // namespace ui
