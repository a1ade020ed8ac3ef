#pragma once
// The fee of each role of a station and the State's share of it, per election type, on two
// panels alike in behaviour: normal stations on the left, special stations on the right.
#include "core/record_bytes.h"
#include "platform/ui/form_design.h"
#include "platform/ui/ui.h"

#include <string>
#include <vector>

namespace stations {

class frmTariffeSeggi : public ui::Form {
public:
    explicit frmTariffeSeggi(ui::Application& app);

    ui::Frame Frame1{*this, "Frame1"};
    ui::Label Label11{*this, "Label11"};
    ui::Label lblTipo1{*this, "lblTipo1"};
    ui::ComboBox Combo1{*this, "Combo1"};
    ui::Label lblPres1{*this, "lblPres1"};
    ui::Label lblSegr1{*this, "lblSegr1"};
    ui::Label lblScrut1{*this, "lblScrut1"};
    ui::TextBox txtPresOne{*this, "txtPresOne"};
    ui::CheckBox Check1{*this, "Check1"};
    ui::TextBox txtSegrOne{*this, "txtSegrOne"};
    ui::CheckBox Check2{*this, "Check2"};
    ui::TextBox txtScrutOne{*this, "txtScrutOne"};
    ui::CheckBox Check3{*this, "Check3"};
    ui::Frame Frame2{*this, "Frame2"};
    ui::Label lblMagPres1{*this, "lblMagPres1"};
    ui::Label lblMagSesc1{*this, "lblMagSesc1"};
    ui::TextBox txtMagPres{*this, "txtMagPres"};
    ui::CheckBox Check11{*this, "Check11"};
    ui::TextBox txtMagSesc{*this, "txtMagSesc"};
    ui::CheckBox Check12{*this, "Check12"};
    ui::CheckBox Check7{*this, "Check7"};
    ui::CommandButton cmdSalva{*this, "cmdSalva"};

    ui::Frame Frame3{*this, "Frame3"};
    ui::Label Label10{*this, "Label10"};
    ui::Label lblTipo2{*this, "lblTipo2"};
    ui::ComboBox Combo2{*this, "Combo2"};
    ui::Label lblPres2{*this, "lblPres2"};
    ui::Label lblScrut2{*this, "lblScrut2"};
    ui::TextBox txtPresSpecOne{*this, "txtPresSpecOne"};
    ui::CheckBox Check9{*this, "Check9"};
    ui::TextBox txtScrutSpecOne{*this, "txtScrutSpecOne"};
    ui::CheckBox Check8{*this, "Check8"};
    ui::Frame Frame4{*this, "Frame4"};
    ui::Label lblMagPres2{*this, "lblMagPres2"};
    ui::Label lblMagSesc2{*this, "lblMagSesc2"};
    ui::TextBox txtMagPresSp{*this, "txtMagPresSp"};
    ui::CheckBox Check14{*this, "Check14"};
    ui::TextBox txtMagSescSp{*this, "txtMagSescSp"};
    ui::CheckBox Check13{*this, "Check13"};
    ui::CheckBox Check10{*this, "Check10"};
    ui::CommandButton cmdSalva2{*this, "cmdSalva2"};

    ui::Menu mnuEsci{*this, "mnuEsci"};

    void reloadAfterRefusal() override;

protected:
    void Form_Load() override;
    void Form_MouseMove(int button, int shift, int x, int y) override;

private:
    // One amount box, the check box that unlocks it and the field it fills.
    struct AmountBox {
        ui::TextBox* box;
        ui::CheckBox* check;
        core::CurrencyField field;
    };
    // What tells one panel from the other: its controls and its files.
    struct Panel {
        ui::ComboBox* types;
        ui::Frame* frame;
        ui::Label* heading;
        std::string tariffFile;
        std::size_t tariffLength;
        std::string shareFile;
        std::size_t shareLength;
        std::vector<AmountBox> tariffs;  // Presidente first
        std::vector<AmountBox> shares;   // Presidenti first
        ui::CheckBox* all;               // "Attiva tutte le modifiche"
        ui::CommandButton* save;
        std::vector<ui::CheckBox*> untickedBySave;  // the first ticked of these is unticked by a save
    };

    ui::FormDesign design() const;
    void wire(Panel& panel);
    void types_Click(Panel& panel);
    void single_Click(Panel& panel, const AmountBox& amount);
    void all_Click(Panel& panel);
    void save_Click(Panel& panel);
    void amount_LostFocus(ui::TextBox& box);
    void mnuEsci_Click();

    std::string chosenType(const Panel& panel) const;
    bool isReferendum(const Panel& panel) const;
    // Shows the amounts of `type`'s record of the file in `boxes`. A file that cannot be read is
    // told before Failed comes back.
    enum class Lookup { Found, None, Failed };
    Lookup showRecord(const std::string& file, std::size_t length, const std::string& type,
                      const std::vector<AmountBox>& boxes);

    Panel normal_;
    Panel special_;
};

}  // namespace stations
