#pragma once
// A window that closes itself after 5 seconds, on a click on its frame or on any key.
#include "platform/ui/ui.h"

namespace harness::demo {

class frmDemoSplash : public ui::Form {
public:
    explicit frmDemoSplash(ui::Application& app);

    ui::Frame Frame1{*this, "Frame1"};
    ui::Label lblVersion{*this, "lblVersion"};
    ui::Timer Timer1{*this, "Timer1"};

protected:
    void Form_Load() override;
    void Form_KeyPress(int& keyAscii) override;

private:
    void Frame1_Click();
};

}  // namespace harness::demo
