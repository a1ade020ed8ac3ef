/*
 * Stands in for the user at message boxes: show picks an answer from the front of the queue and
 * records the box with it, and takeUnchecked later walks that record in order.
 */
#include "testing/scripted_message_boxes.h"

namespace harness {

std::string answerName(ui::MsgAnswer a) {
    switch (a) {
    case ui::MsgAnswer::Ok: return "ok";
    case ui::MsgAnswer::Yes: return "yes";
    case ui::MsgAnswer::No: return "no";
    }
    return "?";
}

void ScriptedMessageBoxes::problem(const std::string& text) {
    if (onProblem) onProblem(text);
}

ui::MsgAnswer ScriptedMessageBoxes::show(const ui::MessageBoxRequest& request) {
    ui::MsgAnswer given = ui::MsgAnswer::Ok;
    if (request.buttons == ui::MsgButtons::Ok) {
        // Only an ok at the front is used up. A queued yes or no stays for the next Yes/No box.
        if (!answers_.empty() && answers_.front() == ui::MsgAnswer::Ok) answers_.pop_front();
    } else if (answers_.empty()) {
        problem("a Yes/No box nobody answered: \"" + request.text + "\"");
        given = ui::MsgAnswer::No;
    } else {
        const ui::MsgAnswer queued = answers_.front();
        // Removed even when it does not fit, so a wrong ok cannot shift onto the following box.
        answers_.pop_front();
        if (queued == ui::MsgAnswer::Ok) {
            problem("answer ok given to a Yes/No box: \"" + request.text + "\"");
            given = ui::MsgAnswer::No;
        } else {
            given = queued;
        }
    }
    shown_.push_back({request, given});
    return given;
}

const ShownBox* ScriptedMessageBoxes::takeUnchecked() {
    if (checked_ >= shown_.size()) return nullptr;
    // The pointer goes into the vector, so use it before the next show, which may reallocate.
    return &shown_[checked_++];
}

}  // namespace harness
