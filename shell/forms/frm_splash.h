#pragma once
// The splash window: the program's name and version. It closes itself after 5 seconds, on a click
// on its frame or on a key.
#include "platform/ui/ui.h"

namespace shell {

class frmSplash : public ui::Form {
public:
    explicit frmSplash(ui::Application& app);

    ui::Frame Frame1{*this, "Frame1"};
    ui::Image imgLogo{*this, "imgLogo"};
    ui::Label lblProductName{*this, "lblProductName"};
    ui::Label lblVersion{*this, "lblVersion"};
    ui::Label lblCompanyProduct{*this, "lblCompanyProduct"};
    ui::Timer Timer1{*this, "Timer1"};

protected:
    void Form_Load() override;
    void Form_KeyPress(int& keyAscii) override;

private:
    void Frame1_Click();
};

}  // namespace shell
