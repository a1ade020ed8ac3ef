#include "forms_common/show_message.h"

namespace forms_common {

ui::MsgAnswer showMessage(ui::Form& form, const core::Message& message) {
    using Message = core::Message;
    return form.msgBox(message.text, message.buttons == Message::Buttons::YesNo ? ui::MsgButtons::YesNo : ui::MsgButtons::Ok,
                       message.icon == Message::Icon::Question ? ui::MsgIcon::Question : ui::MsgIcon::None, message.title);
}

}  // namespace forms_common
