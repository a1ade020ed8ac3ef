#pragma once
// A modal message as the rules decide it: text, title, buttons and icon. The rules know nothing of
// the screen; a form shows the message through the message boxes of the forms runtime.
#include <string>

namespace core {

struct Message {
    enum class Buttons { Ok, YesNo };
    enum class Icon { None, Question, Critical, Exclamation, Information };

    std::string text;
    std::string title;
    Buttons buttons = Buttons::Ok;
    Icon icon = Icon::None;

    bool operator==(const Message&) const = default;
};

}  // namespace core
