#pragma once
// The revision of an election's stored expense statement: "Ricerca" shows the statement with the
// fees and the overtime summed again, "Modifica" unlocks the items the election type lets the
// person correct, leaving the advances works out the balance, and "Salva" writes the statement
// back with the side records its type needs.
#include "core/election_folder.h"
#include "core/message.h"
#include "core/records/div_st_record.h"
#include "core/records/statement_record.h"
#include "core/records/tprov_record.h"
#include "platform/ui/ui.h"
#include "statement/statement_slots.h"

#include <optional>
#include <string>

namespace statement {

class frmModRend : public ui::Form {
public:
    explicit frmModRend(ui::Application& app);

    ui::Frame Frame1{*this, "Frame1"};
    // --- the statement's rows, top to bottom ---
    ui::Frame Frame4{*this, "Frame4"};
    ui::TextBox txtStraordinario{*this, "txtStraordinario"};
    ui::Frame Frame2{*this, "Frame2"};
    ui::TextBox txtOnorari{*this, "txtOnorari"};
    ui::Frame Frame17{*this, "Frame17"};
    ui::TextBox txtSpeciali{*this, "txtSpeciali"};
    ui::Frame Frame3{*this, "Frame3"};
    ui::TextBox txtIndennità{*this, "txtIndennità"};
    ui::Label Label5{*this, "Label5"};
    ui::TextBox txtMagMis{*this, "txtMagMis"};
    ui::Frame Frame7{*this, "Frame7"};
    ui::TextBox txtStampanti{*this, "txtStampanti"};
    ui::OptionButton Option1{*this, "Option1"};
    ui::OptionButton Option2{*this, "Option2"};
    ui::Label Label1{*this, "Label1"};
    ui::TextBox txtTotStato{*this, "txtTotStato"};
    ui::TextBox txtTotProv{*this, "txtTotProv"};
    ui::Label Label10{*this, "Label10"};
    ui::TextBox txtTotComune{*this, "txtTotComune"};
    ui::Frame Frame8{*this, "Frame8"};
    ui::TextBox txtTrasporti{*this, "txtTrasporti"};
    ui::Frame Frame10{*this, "Frame10"};
    ui::TextBox txtDisciplina{*this, "txtDisciplina"};
    ui::Frame Frame19{*this, "Frame19"};
    ui::TextBox Text1{*this, "Text1"};
    ui::Frame Frame9{*this, "Frame9"};
    ui::TextBox txtAssunzioni{*this, "txtAssunzioni"};
    ui::Label Label13{*this, "Label13"};
    ui::OptionButton Option3{*this, "Option3"};
    ui::OptionButton Option4{*this, "Option4"};
    ui::Label Label15{*this, "Label15"};
    ui::Label Label9{*this, "Label9"};
    ui::TextBox txtCartRegione{*this, "txtCartRegione"};
    ui::Label Label12{*this, "Label12"};
    ui::TextBox txtCartStato{*this, "txtCartStato"};
    ui::Frame Frame11{*this, "Frame11"};
    ui::TextBox txtNecessità{*this, "txtNecessità"};
    ui::Label Label16{*this, "Label16"};
    ui::Frame Frame12{*this, "Frame12"};
    ui::TextBox txtMissioni{*this, "txtMissioni"};
    ui::Frame Frame13{*this, "Frame13"};
    ui::TextBox txtTotale{*this, "txtTotale"};
    ui::Frame Frame14{*this, "Frame14"};
    ui::TextBox txtAcconti{*this, "txtAcconti"};
    ui::Label Label11{*this, "Label11"};
    ui::Label Label17{*this, "Label17"};
    ui::TextBox txtFraz{*this, "txtFraz"};
    ui::Frame Frame15{*this, "Frame15"};
    ui::TextBox txtDifferenza{*this, "txtDifferenza"};

    // --- never shown: the overtime shares, and a place kept for other expenses ---
    ui::Frame Frame18{*this, "Frame18"};
    ui::Label Label6{*this, "Label6"};
    ui::Label Label8{*this, "Label8"};
    ui::TextBox txtCarico{*this, "txtCarico"};
    ui::Label Label7{*this, "Label7"};
    ui::TextBox txtCarico2{*this, "txtCarico2"};
    ui::Frame Frame5{*this, "Frame5"};
    ui::Frame Frame6{*this, "Frame6"};
    ui::TextBox txtAta{*this, "txtAta"};

    // --- the election and the commands ---
    ui::Frame Frame16{*this, "Frame16"};
    ui::Label Label2{*this, "Label2"};
    ui::ComboBox Combo1{*this, "Combo1"};
    ui::Label Label3{*this, "Label3"};
    ui::ComboBox Combo2{*this, "Combo2"};
    ui::TextBox txtDataEle{*this, "txtDataEle"};
    ui::CommandButton cmdRicerca{*this, "cmdRicerca"};
    ui::Label Label14{*this, "Label14"};  // "R" while a search's choices are being restored
    ui::CommandButton cmdAnnulla{*this, "cmdAnnulla"};
    ui::CheckBox Check1{*this, "Check1"};
    ui::CommandButton cmdSalva{*this, "cmdSalva"};
    ui::Label Label4{*this, "Label4"};    // "M" once the advances have been left

    ui::Menu mnuEsci{*this, "mnuEsci"};

protected:
    void Form_Load() override;

private:
    void wireEvents();

    // The election and the layout by type.
    void Combo1_Click();
    void Combo2_Click();
    void forgetElectionIfChanged();
    void mnuEsci_Click();

    // The search and "Annulla".
    void cmdRicerca_Click();
    void showStored(const core::StatementRecord& record);
    void VediTotProv(const std::optional<core::TprovRecord>& stored);
    void VediDivStamp(const std::optional<core::DivStRecord>& stored);
    void formatBoxes(std::initializer_list<ui::TextBox*> boxes);
    void emptyAmounts();
    void cmdAnnulla_Click();

    // "Modifica".
    void Check1_Click();

    // The shares.
    bool gateOpen() const;
    void Option1_Click();
    void Option2_Click();
    void Option3_Click();
    void Option4_Click();

    // The amount boxes, total and balance.
    bool acceptLeaving(ui::TextBox& box);
    void amount_LostFocus(ui::TextBox& box, ui::Frame* frame);
    void Text1_LostFocus();
    void txtCartStato_LostFocus();
    void txtTotComune_LostFocus();
    void txtMissioni_LostFocus();
    void txtAcconti_LostFocus();
    void txtTotale_Change();
    void txtDifferenza_Change();
    bool computeTotal();
    bool computeBalance();
    const ui::TextBox& balanceBase() const;

    // "Salva".
    void cmdSalva_Click();
    std::optional<core::Message> DivStamp();
    std::optional<core::Message> majormis();
    std::optional<core::Message> TotProv();

    std::string type() const;
    void tell(const core::Message& message);

    // The election the last search loaded; "Salva" writes there.
    std::optional<core::ElectionFolder> election_;
    core::StatementRecord statement_;
    core::TprovRecord tprov_;
    core::DivStRecord divSt_;
};

}  // namespace statement
