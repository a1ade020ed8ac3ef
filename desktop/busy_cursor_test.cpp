// The wait cursor while the person's click runs in the forms: there during the handler, the usual
// cursor while a box of the handler asks something, and gone once the handler ends.
#include "desktop/smoke_fixture.h"
#include "platform/ui/ui.h"

#include <QCursor>
#include <QGuiApplication>
#include <QPushButton>

#include <optional>

namespace desktop::smoke {
namespace {

// The cursor the application shows over its windows now; nullopt when none is imposed.
std::optional<Qt::CursorShape> imposedCursor() {
    const QCursor* cursor = QGuiApplication::overrideCursor();
    return cursor ? std::optional<Qt::CursorShape>(cursor->shape()) : std::nullopt;
}

class frmLavoro : public ui::Form {
public:
    explicit frmLavoro(ui::Application& app) : ui::Form(app, "frmLavoro") {
        setCaption("Lavoro");
        move(600, 600, 4000, 2000);
        cmdLavora.move(240, 240, 1215, 375);
        cmdLavora.setCaption("Lavora");
        cmdLavora.onClick = [this] {
            during.push_back(imposedCursor());
            msgBox("Continuare?", ui::MsgButtons::YesNo, ui::MsgIcon::Question, "Lavoro");
            during.push_back(imposedCursor());
        };
    }
    ui::CommandButton cmdLavora{*this, "cmdLavora"};
    std::vector<std::optional<Qt::CursorShape>> during;
};

class BusyCursorTest : public SmokeFixture {
protected:
    BusyCursorTest() {
        registry_.add<frmLavoro>("frmLavoro");
        registry_.setMainForm("frmLavoro");
        // What the box showed while it waited for the answer.
        QObject::connect(&boxCursorWatch_, &QTimer::timeout, &boxCursorWatch_, [this] {
            if (QApplication::activeModalWidget() && !boxCursor_) boxCursor_ = imposedCursor();
        });
        boxCursorWatch_.start(1);
    }
    QTimer boxCursorWatch_;
    std::optional<std::optional<Qt::CursorShape>> boxCursor_;
};

TEST_F(BusyCursorTest, AClickShowsTheWaitCursorUntilItsHandlerEndsButNotOverItsBox) {
    ASSERT_TRUE(prepareDataRoot(root_).isEmpty());
    DesktopProgram program(registry_);
    ASSERT_TRUE(program.start());
    auto& form = *static_cast<frmLavoro*>(program.app().findLoaded("frmLavoro"));
    auto* button = widgetOf<QPushButton>(program, form.cmdLavora);
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(button->window()));
    EXPECT_EQ(imposedCursor(), std::nullopt);

    answer(QStringLiteral("S\u00ec"));
    QTest::mouseClick(button, Qt::LeftButton);
    ASSERT_EQ(form.during.size(), 2u);
    EXPECT_EQ(form.during[0], Qt::WaitCursor);
    ASSERT_TRUE(boxCursor_.has_value());
    EXPECT_EQ(*boxCursor_, Qt::ArrowCursor);
    EXPECT_EQ(form.during[1], Qt::WaitCursor);
    // Over: the windows show their own cursors again.
    EXPECT_EQ(imposedCursor(), std::nullopt);
}

}  // namespace
}  // namespace desktop::smoke
