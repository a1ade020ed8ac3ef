#include "forms_common/show_message.h"

namespace forms_common {

ui::MsgAnswer showMessage(ui::Form& form, const core::Message& message) {
    using Message = core::Message;
    const ui::MsgIcon icon = message.icon == Message::Icon::Question   ? ui::MsgIcon::Question
                             : message.icon == Message::Icon::Critical ? ui::MsgIcon::Critical
                                                                       : ui::MsgIcon::None;
    return form.msgBox(message.text, message.buttons == Message::Buttons::YesNo ? ui::MsgButtons::YesNo : ui::MsgButtons::Ok,
                       icon, message.title);
}

}  // namespace forms_common
