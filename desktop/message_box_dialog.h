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
    // `afterAnswer` runs when a box has closed: Qt hands the activation back to the box's parent
    // window, which need not be the active form's.
    // `beforeShow` runs as a box is about to be shown.
    explicit MessageBoxDialogs(OwnerWindow ownerWindow = {}, std::function<void()> afterAnswer = {},
                               std::function<void()> beforeShow = {})
        : ownerWindow_(std::move(ownerWindow)), afterAnswer_(std::move(afterAnswer)), beforeShow_(std::move(beforeShow)) {}

    ui::MsgAnswer show(const ui::MessageBoxRequest& request) override;

private:
    OwnerWindow ownerWindow_;
    std::function<void()> afterAnswer_;
    std::function<void()> beforeShow_;
};

}  // namespace desktop
