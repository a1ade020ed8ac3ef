#pragma once
// The fixture of form tests: a Session per test. A Yes/No box nobody answered fails the test
// with its text, and so does an answer no box took.
//
//     class ParametriTest : public harness::FormTest {};
//     TEST_F(ParametriTest, FirstUseAsksForTheTariffs) {
//         auto& f = app.form<frmParametri>();
//         f.show();
//         user.click(f.cmdSalva);
//         EXPECT_EQ(lastMessage(), "Bisogna inserire ...");
//     }
#include "testing/session.h"

#include <gtest/gtest.h>

namespace harness {

// Header only: a file named *_test.cpp would be taken for a test program of its own.
class FormTest : public ::testing::Test {
protected:
    FormTest() {
        session.messageBoxes.onProblem = [](const std::string& problem) { ADD_FAILURE() << problem; };
    }
    void TearDown() override {
        for (ui::MsgAnswer unused : session.messageBoxes.unusedAnswers())
            ADD_FAILURE() << "answer " << answerName(unused) << " was queued but no box took it";
    }

    // Queues the answer of the next Yes/No box (or an OK box, to be explicit).
    void answer(ui::MsgAnswer a) { session.messageBoxes.answer(a); }
    // The text of the latest box shown, "" when none was.
    std::string lastMessage() const {
        const auto& shown = session.messageBoxes.shown();
        return shown.empty() ? std::string() : shown.back().request.text;
    }
    const std::vector<ShownBox>& messages() const { return session.messageBoxes.shown(); }

    ui::FormRegistry forms;   // register the forms a test reaches by name
    Session session{&forms};
    ui::Application& app = session.app;
    ui::UserActions& user = session.user;
    CapturingPrinter& printer = session.printer;
};

}  // namespace harness
