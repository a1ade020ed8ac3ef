/*
 * Ties the session's message boxes to the test result: a problem they report, or an answer still
 * queued at TearDown(), is added as a test failure.
 */
#include "testing/form_test.h"

namespace harness {

FormTest::FormTest() {
    session.messageBoxes.onProblem = [](const std::string& problem) { ADD_FAILURE() << problem; };
}

void FormTest::TearDown() {
    for (ui::MsgAnswer unused : session.messageBoxes.unusedAnswers())
        ADD_FAILURE() << "answer " << answerName(unused) << " was queued but no box took it";
}

std::string FormTest::lastMessage() const {
    const auto& shown = session.messageBoxes.shown();
    return shown.empty() ? std::string() : shown.back().request.text;
}

}  // namespace harness
