#pragma once
// A note window opened from the demo's menu: it closes itself after 5 seconds, and its close box
// asks before a typed note is lost.
#include "platform/ui/ui.h"

namespace harness::demo {

class frmDemoNote : public ui::Form {
public:
    explicit frmDemoNote(ui::Application& app);

    ui::Label lblInfo{*this, "lblInfo"};
    ui::TextBox txtNota{*this, "txtNota"};
    ui::Timer Timer1{*this, "Timer1"};

protected:
    void Form_Load() override;
    void Form_QueryUnload(int& cancel, int unloadMode) override;
};

}  // namespace harness::demo
