#pragma once
// A modal message of the authorisation entry: text, title, buttons and icon, as the logic decides
// them; the form shows it through the message boxes of the forms runtime.
#include <string>

namespace overtime {

struct Message {
    enum class Buttons { Ok, YesNo };
    enum class Icon { None, Question };

    std::string text;
    std::string title;
    Buttons buttons = Buttons::Ok;
    Icon icon = Icon::None;

    bool operator==(const Message&) const = default;
};

}  // namespace overtime
