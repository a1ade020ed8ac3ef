#pragma once
// A small form that exercises the runtime as the program's forms do: a name box that follows
// its Change and is rewritten when it loses the focus, a check box that unlocks a box, an option
// group in a frame, a list-only combo, a grid, two tab pages, a menu, function keys with
// KeyPreview, a timer, and a save that asks before writing a record file.
#include "platform/ui/ui.h"

namespace harness::demo {

class frmDemo : public ui::Form {
public:
    explicit frmDemo(ui::Application& app);

    ui::TextBox txtNome{*this, "txtNome"};
    ui::Label lblEco{*this, "lblEco"};
    ui::CheckBox Check1{*this, "Check1"};
    ui::TextBox txtImporto{*this, "txtImporto"};
    ui::Frame Frame1{*this, "Frame1"};
    ui::OptionButton Option1{*this, "Option1"};
    ui::OptionButton Option2{*this, "Option2"};
    ui::ComboBox cboTipo{*this, "cboTipo"};
    ui::Grid grdElenco{*this, "grdElenco"};
    ui::Label lblScelta{*this, "lblScelta"};
    ui::CommandButton cmdSalva{*this, "cmdSalva"};
    ui::TabStrip SSTab1{*this, "SSTab1"};
    ui::TextBox txtNote{*this, "txtNote"};
    ui::Label lblAttivazioni{*this, "lblAttivazioni"};
    ui::Label lblSecondi{*this, "lblSecondi"};
    ui::Timer Timer1{*this, "Timer1"};
    ui::Menu mnuFile{*this, "mnuFile"};
    ui::Menu mnuInfo{*this, "mnuInfo", &mnuFile};
    ui::Menu mnuEsci{*this, "mnuEsci", &mnuFile};

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_KeyDown(int& keyCode, int shift) override;

private:
    void txtNome_Change();
    void txtNome_LostFocus();
    void txtImporto_KeyPress(int& keyAscii);
    void Check1_Click();
    void cmdSalva_Click();
    void grdElenco_Click();

    int activations_ = 0;
    int seconds_ = 0;
};

}  // namespace harness::demo
