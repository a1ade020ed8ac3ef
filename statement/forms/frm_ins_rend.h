#pragma once
// The entry of an election's expense statement: the election is chosen, "Inserimento" fills the
// fees and the overtime from the election's files, the person types the other items and the
// advances, the form works out the total and the balance, and "Salva" stores the statement with
// the side records its type needs.
#include "core/election_folder.h"
#include "core/message.h"
#include "core/records/div_st_record.h"
#include "core/records/statement_record.h"
#include "core/records/tprov_record.h"
#include "platform/db/binding.h"
#include "platform/ui/ui.h"
#include "statement/statement_slots.h"

#include <optional>
#include <string>

namespace statement {

class frmInsRend : public ui::Form {
public:
    explicit frmInsRend(ui::Application& app);

    // --- statement items, top to bottom ---
    ui::Frame Frame4{*this, "Frame4"};
    ui::TextBox txtStraordinario{*this, "txtStraordinario"};
    ui::Frame Frame2{*this, "Frame2"};
    ui::TextBox txtOnorari{*this, "txtOnorari"};
    ui::Frame Frame17{*this, "Frame17"};
    ui::TextBox txtSpeciali{*this, "txtSpeciali"};
    ui::Frame Frame3{*this, "Frame3"};
    ui::TextBox txtIndennità{*this, "txtIndennità"};
    ui::Label Label4{*this, "Label4"};
    ui::TextBox txtMagMis{*this, "txtMagMis"};
    ui::Frame Frame7{*this, "Frame7"};
    ui::TextBox txtStampanti{*this, "txtStampanti"};
    ui::OptionButton Option1{*this, "Option1"};
    ui::OptionButton Option2{*this, "Option2"};
    ui::Label Label1{*this, "Label1"};
    ui::TextBox txtTotStato{*this, "txtTotStato"};
    ui::Label Label9{*this, "Label9"};
    ui::TextBox txtTotProv{*this, "txtTotProv"};
    ui::Label Label10{*this, "Label10"};
    ui::TextBox txtTotComune{*this, "txtTotComune"};
    ui::Frame Frame8{*this, "Frame8"};
    ui::TextBox txtTrasporti{*this, "txtTrasporti"};
    ui::Frame Frame10{*this, "Frame10"};
    ui::TextBox txtDisciplina{*this, "txtDisciplina"};
    ui::Frame Frame20{*this, "Frame20"};
    ui::TextBox Text1{*this, "Text1"};
    ui::Frame Frame9{*this, "Frame9"};
    ui::TextBox txtAssunzioni{*this, "txtAssunzioni"};
    ui::Label Label8{*this, "Label8"};
    ui::OptionButton Option3{*this, "Option3"};
    ui::OptionButton Option4{*this, "Option4"};
    ui::Label Label11{*this, "Label11"};
    ui::Label Label13{*this, "Label13"};
    ui::TextBox txtCartRegione{*this, "txtCartRegione"};
    ui::Label Label12{*this, "Label12"};
    ui::TextBox txtCartStato{*this, "txtCartStato"};
    ui::Frame Frame11{*this, "Frame11"};
    ui::TextBox txtNecessità{*this, "txtNecessità"};
    ui::Label Label14{*this, "Label14"};
    ui::Frame Frame12{*this, "Frame12"};
    ui::TextBox txtMissioni{*this, "txtMissioni"};
    ui::Frame Frame13{*this, "Frame13"};
    ui::TextBox txtTotale{*this, "txtTotale"};
    ui::Frame Frame14{*this, "Frame14"};
    ui::TextBox txtAcconti{*this, "txtAcconti"};
    ui::Label Label16{*this, "Label16"};
    ui::Label Label17{*this, "Label17"};
    ui::TextBox txtFraz{*this, "txtFraz"};
    ui::Frame Frame15{*this, "Frame15"};
    ui::TextBox txtDifferenza{*this, "txtDifferenza"};
    ui::Label Label15{*this, "Label15"};

    // --- never shown: the overtime shares, and a place kept for other expenses ---
    ui::Frame Frame19{*this, "Frame19"};
    ui::Label Label5{*this, "Label5"};
    ui::Label Label6{*this, "Label6"};
    ui::TextBox txtCarico{*this, "txtCarico"};
    ui::Label Label7{*this, "Label7"};
    ui::TextBox txtCarico2{*this, "txtCarico2"};
    ui::Frame Frame5{*this, "Frame5"};
    ui::Frame Frame6{*this, "Frame6"};
    ui::TextBox txtAta{*this, "txtAta"};

    // --- the election ---
    ui::Frame Frame16{*this, "Frame16"};
    ui::Label Label2{*this, "Label2"};
    ui::ComboBox Combo1{*this, "Combo1"};
    ui::Label Label3{*this, "Label3"};
    ui::ComboBox Combo2{*this, "Combo2"};
    ui::TextBox txtDataEle{*this, "txtDataEle"};
    ui::CommandButton cmdAnteprima{*this, "cmdAnteprima"};
    ui::CommandButton cmdSalva{*this, "cmdSalva"};
    ui::CommandButton cmdAnnulla{*this, "cmdAnnulla"};

    ui::Menu mnuEsci{*this, "mnuEsci"};

    // Report-table bindings the form carries; nothing on it fills or reads them.
    db::Binding Data1, Data2;

protected:
    void Form_Load() override;

private:
    void wireEvents();

    // Choosing the election and laying the form out.
    void Combo1_Click();
    void Combo2_Click();
    void forgetElectionIfChanged();
    void cmdAnnulla_Click();
    void mnuEsci_Click();

    // Starting a statement.
    void cmdAnteprima_Click();
    bool onorari();
    bool straordinari();
    bool straordinari2();
    bool Straordinari4();
    bool Speciali();
    void refuseStart(const core::Message& message);

    // The items.
    void amount_GotFocus(ui::Frame& frame);
    bool amount_LostFocus(ui::TextBox& box, ui::Frame* frame);
    void Text1_LostFocus();
    void txtIndennità_LostFocus();
    void txtCartStato_LostFocus();
    void txtTotComune_LostFocus();
    void Option1_Click();
    void Option2_Click();
    void Option3_Click();
    void Option4_Click();

    // Total and balance.
    void txtMissioni_LostFocus();
    void txtAcconti_LostFocus();
    void txtTotale_Change();
    void txtDifferenza_Change();
    bool computeTotal();
    bool computeBalance();
    const ui::TextBox& balanceBase() const;

    // Saving.
    void cmdSalva_Click();
    std::optional<core::Message> DivStamp();
    std::optional<core::Message> majormis();
    std::optional<core::Message> TotProv();
    void lockForm();

    std::string type() const;
    void tell(const core::Message& message);

    // The election the last "Inserimento" that passed its checks started; "Salva" writes there.
    std::optional<core::ElectionFolder> election_;
    core::StatementRecord statement_;
    core::TprovRecord tprov_;
    core::DivStRecord divSt_;
};

}  // namespace statement
