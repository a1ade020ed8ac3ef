// The form fixture fails a test on a question nobody answered and on an answer nobody took.
#include "testing/demo/demo_forms.h"
#include "testing/demo/frm_demo.h"
#include "core/paths.h"
#include "testing/form_test.h"

#include <gtest/gtest-spi.h>

namespace harness {
namespace {

// Adds shown(), which opens the demo form in the test's own session and returns it for the test to
// drive.
class DemoFormTest : public FormTest {
protected:
    demo::frmDemo& shown() {
        auto& f = app.form<demo::frmDemo>();
        f.show();
        return f;
    }
};

TEST_F(DemoFormTest, AnOkBoxNeedsNoAnswerAndIsRecorded) {
    auto& f = shown();
    // The name is still empty, so the save stops at its Ok box and never reaches the Yes/No
    // question.
    user.click(f.cmdSalva);
    EXPECT_EQ(lastMessage(), "Inserire il nominativo");
    EXPECT_EQ(messages().back().request.title, "Errore!");
    EXPECT_TRUE(f.txtNome.hasFocus());
}

TEST_F(DemoFormTest, AnsweredQuestionsTakeTheirAnswers) {
    auto& f = shown();
    user.replaceText(f.txtNome, "Rossi");
    // Queued before the click, because the question is asked and answered while the click is being
    // handled.
    answer(ui::MsgAnswer::Yes);
    user.click(f.cmdSalva);
    EXPECT_EQ(lastMessage(), "Dati salvati");
    EXPECT_TRUE(std::filesystem::exists(session.dataRoot() / "Params" / "Demo.dat"));
}

TEST_F(DemoFormTest, AQuestionNobodyAnsweredFailsTheTestWithItsText) {
    auto& f = shown();
    user.replaceText(f.txtNome, "Rossi");
    // The macro catches the failure raised by the fixture and passes only if there is exactly one,
    // containing this text.
    EXPECT_NONFATAL_FAILURE(user.click(f.cmdSalva), "Salvare i dati?");
    // An unanswered question must not count as Yes, so no file may appear.
    EXPECT_FALSE(std::filesystem::exists(session.dataRoot() / "Params" / "Demo.dat"));
}

TEST_F(DemoFormTest, EachTestHasAFreshDataRoot) {
    EXPECT_EQ(core::dataRoot(), session.dataRoot());
    EXPECT_TRUE(std::filesystem::is_empty(session.dataRoot()));
}

TEST(CapturingPrinter, KeepsDocumentsApart) {
    CapturingPrinter printer;
    printer.setFont("Courier New", 10);
    printer.printLine("uno");
    printer.endDoc();
    // Printed after endDoc(), so it opens a second document, which stays open.
    printer.printLine("due");
    ASSERT_EQ(printer.documents().size(), 2u);
    EXPECT_EQ(printer.documents()[0].fontName, "Courier New");
    EXPECT_TRUE(printer.documents()[0].ended);
    EXPECT_FALSE(printer.documents()[1].ended);
    EXPECT_EQ(printer.lines(), (std::vector<std::string>{"uno", "due"}));
}

}  // namespace
}  // namespace harness
