// What the forms have locked or disabled takes no typing on the desktop: the widget of such a box
// is drawn so (greyed, or read-only), and a click into it and keys typed there leave its text as
// it was, whatever box of the form has the focus.
#include "desktop/desktop_program.h"
#include "desktop/smoke_files.h"
#include "desktop/smoke_fixture.h"
#include "desktop/smoke_keys.h"
#include "platform/ui/ui.h"
#include "platform/ui/user_actions.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>

#include <string>
#include <vector>

namespace desktop {
namespace {

namespace fs = std::filesystem;
using smoke::press;
using smoke::type;

class LockedControls : public smoke::ProgramFixture {
protected:

    // Whether the runtime lets a person type into `control` now.
    static bool typeable(const ui::Control& control) {
        if (!control.usableOnForm()) return false;
        if (control.kind() == ui::ControlKind::TextBox) return !static_cast<const ui::TextBox&>(control).locked();
        if (control.kind() == ui::ControlKind::ComboBox) {
            const auto& combo = static_cast<const ui::ComboBox&>(control);
            return combo.editable() && !combo.locked();
        }
        return false;
    }

    static std::string textOf(const ui::Control& control) {
        if (control.kind() == ui::ControlKind::TextBox) return static_cast<const ui::TextBox&>(control).text();
        return static_cast<const ui::ComboBox&>(control).text();
    }

    // The text its widget shows.
    QString shownText(DesktopProgram& program, const ui::Control& control) {
        if (auto* line = widgetOf<QLineEdit>(program, control)) return line->text();
        if (auto* edit = widgetOf<QPlainTextEdit>(program, control)) return edit->toPlainText();
        if (auto* combo = widgetOf<QComboBox>(program, control)) return combo->currentText();
        return {};
    }

    // Every text box and editable combo of `form` that the runtime keeps from typing is drawn
    // so, and a click into it and "95" typed there leave its text, the runtime's and the shown.
    void expectNoTypingInLockedBoxes(DesktopProgram& program, ui::Form& form) {
        const std::string name = form.className();
        const std::vector<ui::Control*> controls = form.controls();
        for (ui::Control* c : controls) {
            if (c->kind() != ui::ControlKind::TextBox && c->kind() != ui::ControlKind::ComboBox) continue;
            if (!c->shownOnForm() || typeable(*c)) continue;
            FormWindow* window = program.windows().windowOf(form);
            ControlView* view = window ? window->viewOf(*c) : nullptr;
            ASSERT_NE(view, nullptr) << form.className() << "." << c->name();
            QWidget* widget = view->widget();
            const bool locked = c->usableOnForm();
            if (!locked) {
                EXPECT_FALSE(widget->isEnabled()) << form.className() << "." << c->name() << " is drawn usable";
            }
            if (auto* line = qobject_cast<QLineEdit*>(widget); line && locked) {
                EXPECT_TRUE(line->isReadOnly()) << form.className() << "." << c->name() << " is drawn open for typing";
            }
            const std::string before = textOf(*c);
            const QString shownBefore = shownText(program, *c);
            QTest::mouseClick(widget, Qt::LeftButton, {}, QPoint(4, widget->height() / 2));
            QTest::qWait(5);
            // A form that closed meanwhile is gone with its controls.
            if (program.app().findLoaded(name) != &form || !form.visible()) return;
            // Where the focus stands is the runtime's: a locked box may hold it, a disabled one never.
            if (!locked) {
                EXPECT_FALSE(c->hasFocus()) << form.className() << "." << c->name();
            }
            if (c->hasFocus()) {
                QTest::keyClicks(widget, QStringLiteral("95"));
                QTest::qWait(5);
                if (program.app().findLoaded(name) != &form) return;
            }
            EXPECT_EQ(textOf(*c), before) << form.className() << "." << c->name();
            EXPECT_EQ(shownText(program, *c), shownBefore) << form.className() << "." << c->name();
        }
    }
};

// The statement revision after its search: every item is locked until "Modifica" is ticked; the
// keys the person types, wherever the focus stands, change none of them.
TEST_F(LockedControls, TheStatementItemsTakeNoTypingAfterTheSearchBeforeModifica) {
    const fs::path folder = root_ / "Elezioni" / "Politiche_Regionali" / "04-03-18";
    smoke::poke(folder / "Rendi.tvd", 144, smoke::currency(0));  // the whole 152-byte record
    smoke::poke(folder / "Rendi.tvd", 48, smoke::currency(90));
    smoke::poke(folder / "Rendi.tvd", 96, smoke::currency(0));
    DesktopProgram program(registry_);
    ASSERT_TRUE(program.start());
    QTest::qWait(20);
    press(Qt::Key_Escape);   // the splash
    QTest::qWait(20);
    ui::Form& form = *program.app().form("frmModRend");
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(program.windows().windowOf(form)));
    auto& types = *static_cast<ui::ComboBox*>(form.findControl("Combo1"));
    auto& dates = *static_cast<ui::ComboBox*>(form.findControl("Combo2"));
    ASSERT_TRUE(program.actions().pick(types, types.findItem("Politiche_Regionali")).done);
    ASSERT_TRUE(program.actions().pick(dates, dates.findItem("04-03-18")).done);
    ASSERT_TRUE(program.actions().click(*form.findControl("cmdRicerca")).done);
    QTest::qWait(20);
    auto& printed = *static_cast<ui::TextBox*>(form.findControl("txtStampanti"));
    ASSERT_EQ(printed.text(), "90,00");

    // What the person types right after the search goes nowhere among the items.
    type("95");
    press(Qt::Key_Tab);
    type("95");
    for (ui::Control* c : form.controls()) {
        if (c->kind() != ui::ControlKind::TextBox || c->name() == "txtDataEle") continue;
        EXPECT_FALSE(typeable(*c)) << c->name() << " is open for typing before \"Modifica\"";
    }
    EXPECT_EQ(printed.text(), "90,00");
    EXPECT_EQ(shownText(program, printed), QStringLiteral("90,00"));
    expectNoTypingInLockedBoxes(program, form);
    EXPECT_EQ(printed.text(), "90,00");
}

// Every form of the program as it opens: what it has disabled or locked is drawn so and refuses
// typing on the desktop.
TEST_F(LockedControls, NoFormTakesTypingInABoxItHasDisabledOrLocked) {
    DesktopProgram program(registry_);
    ASSERT_TRUE(program.start());
    QTest::qWait(20);
    press(Qt::Key_Escape);
    QTest::qWait(20);
    for (const std::string& name : registry_.names()) {
        if (name == "frmSplash") continue;
        ASSERT_NE(program.app().form(name), nullptr) << name;
        program.app().form(name)->show();
        // A form may refuse to open on a fresh data root, and go.
        ui::Form* form = program.app().findLoaded(name);
        if (!form || !form->visible()) continue;
        ASSERT_TRUE(QTest::qWaitForWindowExposed(program.windows().windowOf(*form))) << name;
        expectNoTypingInLockedBoxes(program, *form);
        if (ui::Form* still = program.app().findLoaded(name); still && name != "Form1") still->unload();
        QTest::qWait(5);
    }
    // The forms tell of what a fresh data root lacks; those boxes were closed unanswered.
    unexpectedBoxes_.clear();
}

}  // namespace
}  // namespace desktop
