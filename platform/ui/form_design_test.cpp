// A form's design table applied by the runtime: what a table gives the controls, and the mistakes
// in a table that must stop the first test that builds the form.
#include "platform/ui/form_design.h"
#include "platform/ui/ui.h"
#include "platform/ui/user_actions.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace ui {
namespace {

// Controls declared in an order other than the tab order the table gives them.
class frmDesigned : public Form {
public:
    // The members are built before this body runs, so the controls can be found by name when
    // applyDesign looks for them. The optional change edits the finished table first, which lets a
    // test plant one mistake; when it is empty the table is applied as it stands.
    explicit frmDesigned(Application& app, const std::function<void(FormDesign&)>& change = {})
        : Form(app, "frmDesigned") {
        // The mistake cases below reach rows by position, counted from 0: 1 is txtNome, 4
        // chkTutti, 8 cmdSalva and 9 cmdEsci. Inserting a row means adjusting those indexes.
        // Frame1 comes after the two rows placed in it, so the table also covers a container
        // listed later than its contents.
        FormDesign design{"Prova di disegno", 6000, 4500, {
            // in            name         left   top  width height caption                      flags
            {"",            "lblNome",     120,  150,  900,  255, "Nome"},
            {"",            "txtNome",    1080,  120, 2400,  315},
            {"",            "txtImporto", 1080,  540, 1200,  315, "",                           kRightAligned},
            {"Frame1",      "",            120,  300,  600,  255, "Dal"},
            {"Frame1",      "chkTutti",    120,  660, 2000,  315, "Tutti"},
            {"",            "Frame1",      120,  960, 3000, 1200, "Opzioni"},
            {"",            "SSTab1",     3600,  120, 2200, 2000, "Primo|Secondo|Terzo"},
            {{"SSTab1", 1}, "txtPagina",   120,  480, 1800,  315},
            {"",            "cmdSalva",    120, 2400, 1215,  375, "Salva",                      kDisabled},
            {"",            "cmdEsci",    1440, 2400, 1215,  375, "Esci"},
            {"",            "lblNota",     120, 3000, 3000,  255, "Nota",                       kHidden | kCentred},
        }, {
            {"mnuFile", "&File"},
            {"mnuEsci", "Esci", kDisabled},
        }};
        if (change) change(design);
        applyDesign(*this, design);
    }

    CommandButton cmdEsci{*this, "cmdEsci"};
    CommandButton cmdSalva{*this, "cmdSalva"};
    TabStrip SSTab1{*this, "SSTab1"};
    TextBox txtPagina{*this, "txtPagina"};
    Frame Frame1{*this, "Frame1"};
    CheckBox chkTutti{*this, "chkTutti"};
    TextBox txtImporto{*this, "txtImporto"};
    TextBox txtNome{*this, "txtNome"};
    Label lblNome{*this, "lblNome"};
    Label lblNota{*this, "lblNota"};
    Menu mnuFile{*this, "mnuFile"};
    // Stays below mnuFile, whose address it takes: members are built in the order of their
    // declaration.
    Menu mnuEsci{*this, "mnuEsci", &mnuFile};
    // Has no row on purpose: only a control that takes the focus must have one.
    Timer Timer1{*this, "Timer1"};
};

class FormDesignTest : public ::testing::Test {
protected:
    Application app;
    // Declared after app because it is built on it.
    UserActions user{app};
};

TEST_F(FormDesignTest, ATableGivesTheFormAndItsControlsTheirDesign) {
    // Built directly rather than through the application, so Form_Load does not run: the
    // constructor alone must give these values.
    frmDesigned f(app);
    EXPECT_EQ(f.caption(), "Prova di disegno");
    EXPECT_EQ(f.width(), 6000);
    EXPECT_EQ(f.height(), 4500);

    EXPECT_EQ(f.txtNome.left(), 1080);
    EXPECT_EQ(f.txtNome.top(), 120);
    EXPECT_EQ(f.txtNome.width(), 2400);
    EXPECT_EQ(f.txtNome.height(), 315);
    EXPECT_EQ(f.lblNome.caption(), "Nome");
    EXPECT_EQ(f.cmdSalva.caption(), "Salva");
    EXPECT_EQ(f.Frame1.caption(), "Opzioni");

    EXPECT_EQ(f.chkTutti.container(), &f.Frame1);
    EXPECT_EQ(f.txtPagina.container(), &f.SSTab1);
    // Pages count from 0, so this is the tab captioned "Secondo".
    EXPECT_EQ(f.txtPagina.page(), 1);
    EXPECT_EQ(f.txtNome.container(), nullptr);
    ASSERT_EQ(f.SSTab1.tabs(), 3);
    EXPECT_EQ(f.SSTab1.tabCaption(0), "Primo");
    EXPECT_EQ(f.SSTab1.tabCaption(2), "Terzo");

    EXPECT_EQ(f.txtImporto.alignment(), Alignment::Right);
    // Its row has no alignment flag, so the box keeps its own default.
    EXPECT_EQ(f.txtNome.alignment(), Alignment::Left);
    EXPECT_EQ(f.lblNota.alignment(), Alignment::Center);
    EXPECT_FALSE(f.lblNota.visible());
    EXPECT_FALSE(f.cmdSalva.enabled());
    EXPECT_TRUE(f.cmdEsci.enabled() && f.cmdEsci.visible());

    EXPECT_EQ(f.mnuFile.caption(), "&File");
    EXPECT_FALSE(f.mnuEsci.enabled());
    // The parent comes from the member's constructor; the table holds no menu tree.
    EXPECT_EQ(f.mnuEsci.parentMenu(), &f.mnuFile);

    // A row with no name is a caption label the form keeps, in its container.
    Control* caption = f.findControl("lblCaption1");
    // Stops the test here on null, since the lines below dereference the pointer.
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(static_cast<Label*>(caption)->caption(), "Dal");
    EXPECT_EQ(caption->container(), &f.Frame1);
    EXPECT_EQ(caption->left(), 120);
}

TEST_F(FormDesignTest, TabWalksTheRowsInTheirOrderPassingWhatCannotTakeTheFocus) {
    // Goes through the application so that the form is loaded: show() does nothing on a form that
    // is not, and without an active form no control has the focus.
    auto& f = app.form<frmDesigned>();
    f.show();
    f.txtNome.setFocus();
    std::vector<std::string> walk;
    // Starting from txtNome, five presses make a full circle: four other controls can be reached,
    // and the fifth press wraps round to txtNome again.
    for (int i = 0; i < 5; ++i) {
        user.pressKey(f, Key::forCode(keys::Tab));
        // A lost focus is recorded as "-", so it shows up in the comparison instead of
        // dereferencing null.
        walk.push_back(f.focusedControl() ? f.focusedControl()->name() : "-");
    }
    // txtPagina sits on a page not shown and cmdSalva is disabled.
    EXPECT_EQ(walk, (std::vector<std::string>{"txtImporto", "chkTutti", "SSTab1", "cmdEsci", "txtNome"}));
}

TEST_F(FormDesignTest, AMistakeInTheTableFailsNamingTheControl) {
    struct Case {
        const char* what;
        std::function<void(FormDesign&)> change;
        std::string named;
    };
    // Each case spoils one thing in an otherwise good table. Where the container is wrong, the
    // name expected is that of the control being placed, not of the container. The frame with page
    // 0 fails because a page asks for a tab strip, and the erased row leaves cmdEsci to the check
    // that runs after all rows.
    const std::vector<Case> cases = {
        {"a name no control has", [](FormDesign& d) { d.controls[1].name = "txtCognome"; }, "\"txtCognome\""},
        {"a container no control has", [](FormDesign& d) { d.controls[4].in = "Frame2"; }, "\"chkTutti\""},
        {"a box as container", [](FormDesign& d) { d.controls[4].in = "txtNome"; }, "\"chkTutti\""},
        {"a frame with a page", [](FormDesign& d) { d.controls[4].in = {"Frame1", 0}; }, "\"chkTutti\""},
        {"a caption for a text box", [](FormDesign& d) { d.controls[1].caption = "Rossi"; }, "\"txtNome\""},
        {"an alignment for a button", [](FormDesign& d) { d.controls[8].flags = kRightAligned; }, "\"cmdSalva\""},
        {"a control among the menus", [](FormDesign& d) { d.menus[0].name = "cmdEsci"; }, "\"cmdEsci\""},
        {"a focusable control left out", [](FormDesign& d) { d.controls.erase(d.controls.begin() + 9); }, "\"cmdEsci\""},
    };
    for (const Case& c : cases) {
        try {
            // The constructor should throw, so the next line is reached only when the mistake went
            // unnoticed.
            frmDesigned f(app, c.change);
            ADD_FAILURE() << c.what << ": no failure";
        } catch (const std::logic_error& e) {
            const std::string message = e.what();
            EXPECT_NE(message.find("frmDesigned"), std::string::npos) << c.what << ": " << message;
            // The name is searched with its quotes, as the message writes it, so a longer name
            // containing it would not match.
            EXPECT_NE(message.find(c.named), std::string::npos) << c.what << ": " << message;
        }
    }
}

}  // namespace
}  // namespace ui
