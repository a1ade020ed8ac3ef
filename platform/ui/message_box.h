#pragma once
// Modal message boxes: a call that returns the person's answer. Tests answer from a script,
// the desktop shows a real dialog. A box never activates or deactivates a form.
#include <string>

namespace ui {

class Form;

enum class MsgButtons { Ok, YesNo };
enum class MsgIcon { None, Critical, Question, Exclamation, Information };
enum class MsgAnswer { Ok, Yes, No };

struct MessageBoxRequest {
    std::string text;
    std::string title;
    MsgButtons buttons = MsgButtons::Ok;
    MsgIcon icon = MsgIcon::None;
    const Form* owner = nullptr;   // the active form when the box came up, if any
};

class MessageBoxService {
public:
    virtual ~MessageBoxService() = default;
    virtual MsgAnswer show(const MessageBoxRequest& request) = 0;
};

}  // namespace ui
