#pragma once
// The runtime's message boxes as real modal dialogs: the runtime's text, title, icon and
// buttons; the person's answer goes back to the handler that asked.
#include "platform/ui/message_box.h"

#include <functional>

class QWidget;

namespace desktop {

class MessageBoxDialogs : public ui::MessageBoxService {
public:
    // `ownerWindow` finds the window a box belongs to (the asking form's), or nullptr.
    using OwnerWindow = std::function<QWidget*(const ui::Form*)>;
    explicit MessageBoxDialogs(OwnerWindow ownerWindow = {}) : ownerWindow_(std::move(ownerWindow)) {}

    ui::MsgAnswer show(const ui::MessageBoxRequest& request) override;

private:
    OwnerWindow ownerWindow_;
};

}  // namespace desktop
