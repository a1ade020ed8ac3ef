#pragma once
// The fiscal-code calculator: the birthplace is completed from the municipality database while it
// is typed, the code computed on request and handed to the member revision form that opened it.
#include "platform/ui/form_design.h"
#include "platform/ui/ui.h"

#include <string>
#include <string_view>

namespace stations {

class frmCodFisc : public ui::Form {
public:
    explicit frmCodFisc(ui::Application& app);

    // The entry of the revision forms: shows the calculator with the names of the box the person
    // was in. The code goes back to the form named, which is enabled again however the calculator
    // closes.
    void openFor(std::string openerName, std::string_view surname, std::string_view name);

    ui::Label lblCognome{*this, "lblCognome"};
    ui::TextBox txtCognome{*this, "txtCognome"};
    ui::Label lblNome{*this, "lblNome"};
    ui::TextBox txtNome{*this, "txtNome"};
    ui::Label lblDataNascita{*this, "lblDataNascita"};
    ui::TextBox txtDataNascita{*this, "txtDataNascita"};
    ui::Label lblSesso{*this, "lblSesso"};
    ui::ComboBox cboSesso{*this, "cboSesso"};
    ui::Label lblComune{*this, "lblComune"};
    ui::TextBox Text1{*this, "Text1"};
    ui::CheckBox Check1{*this, "Check1"};
    ui::TextBox Text2{*this, "Text2"};
    ui::TextBox Text3{*this, "Text3"};
    ui::Label lblCodiceFiscale{*this, "lblCodiceFiscale"};
    ui::TextBox txtCodiceFiscale{*this, "txtCodiceFiscale"};
    ui::CommandButton cmdElabora{*this, "cmdElabora"};
    ui::CommandButton cmdEsporta{*this, "cmdEsporta"};
    ui::CommandButton Command1{*this, "Command1"};

protected:
    void Form_Load() override;
    void Form_QueryUnload(int& cancel, int unloadMode) override;

private:
    ui::FormDesign design() const;
    void Text1_KeyUp();
    void txtDataNascita_LostFocus();
    void cmdElabora_Click();
    void cmdEsporta_Click();
    void Command1_Click();
    // Enables the entry and revision forms that wait for the calculator.
    void handBack();

    std::string opener_;
    std::string remembered_;  // Text1's trimmed text at the previous key release
};

}  // namespace stations
