/*
 * Translates a core message into the ui toolkit's own icon and button values, then returns the
 * box's answer to the caller.
 */
#include "forms_common/show_message.h"

namespace forms_common {

ui::MsgAnswer showMessage(ui::Form& form, const core::Message& message) {
    using Message = core::Message;
    // Stays None if the icon matches none of the cases, as the switch has no default.
    ui::MsgIcon icon = ui::MsgIcon::None;
    switch (message.icon) {
        case Message::Icon::None: icon = ui::MsgIcon::None; break;
        case Message::Icon::Question: icon = ui::MsgIcon::Question; break;
        case Message::Icon::Critical: icon = ui::MsgIcon::Critical; break;
        case Message::Icon::Exclamation: icon = ui::MsgIcon::Exclamation; break;
        case Message::Icon::Information: icon = ui::MsgIcon::Information; break;
    }
    return form.msgBox(message.text, message.buttons == Message::Buttons::YesNo ? ui::MsgButtons::YesNo : ui::MsgButtons::Ok,
                       icon, message.title);
}

}  // namespace forms_common
