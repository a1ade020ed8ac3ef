#pragma once
// Message boxes answered from a script. A box with only an OK button needs no answer; a Yes/No
// box takes the next queued answer, and with none queued it is a problem (its text is reported)
// and is answered No. Every box is recorded, oldest first, for the expectations to check.
#include "platform/ui/message_box.h"

#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace harness {

struct ShownBox {
    ui::MessageBoxRequest request;
    ui::MsgAnswer answer;
};

class ScriptedMessageBoxes : public ui::MessageBoxService {
public:
    // Queued for the next box that takes it.
    void answer(ui::MsgAnswer a) { answers_.push_back(a); }

    ui::MsgAnswer show(const ui::MessageBoxRequest& request) override;

    const std::vector<ShownBox>& shown() const { return shown_; }
    // The oldest box not checked yet, marked checked; nullptr when every box was checked.
    const ShownBox* takeUnchecked();
    std::size_t uncheckedCount() const { return shown_.size() - checked_; }
    // Answers queued that no box took.
    const std::deque<ui::MsgAnswer>& unusedAnswers() const { return answers_; }

    // Told of each box that could not be answered as scripted.
    std::function<void(const std::string& problem)> onProblem;

private:
    void problem(const std::string& text);

    std::deque<ui::MsgAnswer> answers_;
    std::vector<ShownBox> shown_;
    std::size_t checked_ = 0;
};

std::string answerName(ui::MsgAnswer a);

}  // namespace harness
