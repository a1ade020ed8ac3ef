// Every text of every form of the program reads against its background: the text colour and the
// background colour of each control, as the form has them once it is loaded, stand at a contrast
// of at least 4.5.
#include "program/program_forms.h"

#include "testing/form_test.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>

namespace program {
namespace {

class FormColoursTest : public harness::FormTest {
protected:
    FormColoursTest() { registerProgramForms(forms); }
};

bool showsText(ui::ControlKind kind) {
    switch (kind) {
    case ui::ControlKind::Menu:
    case ui::ControlKind::Timer:
    case ui::ControlKind::Shape:
    case ui::ControlKind::Image: return false;
    default: return true;
    }
}

// Values the main window carries for other forms and hides in its own background on purpose.
const std::set<std::pair<std::string, std::string>> kHiddenOnPurpose = {{"Form1", "Label3"}, {"Form1", "Label4"}};

TEST_F(FormColoursTest, EveryControlOfEveryFormShowsItsTextReadably) {
    for (const std::string& name : forms.names()) {
        ui::Form* form = app.form(name);
        ASSERT_NE(form, nullptr) << name;
        for (const ui::Control* c : form->controls()) {
            if (!showsText(c->kind()) || kHiddenOnPurpose.count({name, c->name()})) continue;
            EXPECT_GE(ui::contrastRatio(c->foreColor(), c->backColor()), ui::kReadableContrast)
                << name << "." << c->name();
        }
    }
}

}  // namespace
}  // namespace program
