#pragma once
// The employee deletion form: an election is searched, an employee who was not authorised is
// picked from its list, the hour pools are shown as they stand and as they will stand without him,
// and on confirmation he is removed, the others renumbered and the pools stored for one fewer.
#include "core/election_folder.h"
#include "platform/ui/form_design.h"
#include "platform/ui/ui.h"

#include <array>
#include <optional>

namespace overtime {

class frmElimina : public ui::Form {
public:
    explicit frmElimina(ui::Application& app);

    ui::Label lblTipo{*this, "lblTipo"};
    ui::ComboBox Combo1{*this, "Combo1"};
    ui::Label lblDel{*this, "lblDel"};
    ui::TextBox txtDataEle{*this, "txtDataEle"};
    ui::CommandButton cmdRicerca{*this, "cmdRicerca"};
    ui::CommandButton cmdRiavvia{*this, "cmdRiavvia"};
    ui::ListBox List1{*this, "List1"};
    ui::Label lblDipendente{*this, "lblDipendente"};
    ui::TextBox txtDipendente{*this, "txtDipendente"};
    ui::Label Label9{*this, "Label9"};
    ui::CommandButton cmdElimina{*this, "cmdElimina"};

    // "Situazione Elezione attuale"
    ui::Frame Frame1{*this, "Frame1"};
    ui::Label lblNumDip{*this, "lblNumDip"};
    ui::TextBox txtNumDip{*this, "txtNumDip"};
    std::array<ui::Label, 5> lblPeriodo{{{*this, "lblPeriodo1"}, {*this, "lblPeriodo2"}, {*this, "lblPeriodo3"},
                                         {*this, "Label26"}, {*this, "Label25"}}};
    std::array<ui::Label, 5> lblRiga{{{*this, "lblMonteOre"}, {*this, "lblIndi"}, {*this, "lblMens"},
                                      {*this, "lblUti"}, {*this, "lblRes"}}};
    std::array<ui::TextBox, 5> txtIndi{{{*this, "txtIndi1"}, {*this, "txtIndi2"}, {*this, "txtIndi3"},
                                        {*this, "txtIndi4"}, {*this, "txtIndi5"}}};
    std::array<ui::TextBox, 5> txtMens{{{*this, "txtMens1"}, {*this, "txtMens2"}, {*this, "txtMens3"},
                                        {*this, "txtMens4"}, {*this, "txtMens5"}}};
    std::array<ui::TextBox, 5> txtUti{{{*this, "txtUti1"}, {*this, "txtUti2"}, {*this, "txtUti3"},
                                       {*this, "txtUti4"}, {*this, "txtUti5"}}};
    std::array<ui::TextBox, 5> txtRes{{{*this, "txtRes1"}, {*this, "txtRes2"}, {*this, "txtRes3"},
                                       {*this, "txtRes4"}, {*this, "txtRes5"}}};

    // "Situazione Elezione dopo la cancellazione"
    ui::Frame Frame2{*this, "Frame2"};
    ui::Label lblNumDipD{*this, "lblNumDipD"};
    ui::TextBox txtNumDipD{*this, "txtNumDipD"};
    std::array<ui::Label, 5> lblPeriodoD{{{*this, "lblPeriodoD1"}, {*this, "lblPeriodoD2"}, {*this, "lblPeriodoD3"},
                                          {*this, "Label24"}, {*this, "Label27"}}};
    std::array<ui::Label, 5> lblRigaD{{{*this, "lblMonteOreD"}, {*this, "lblIndiD"}, {*this, "lblMensD"},
                                       {*this, "lblUtiD"}, {*this, "lblResD"}}};
    std::array<ui::TextBox, 5> txtIndiD{{{*this, "txtIndiD1"}, {*this, "txtIndiD2"}, {*this, "txtIndiD3"},
                                         {*this, "txtIndiD4"}, {*this, "txtIndiD5"}}};
    std::array<ui::TextBox, 5> txtMensD{{{*this, "txtMensD1"}, {*this, "txtMensD2"}, {*this, "txtMensD3"},
                                         {*this, "txtMensD4"}, {*this, "txtMensD5"}}};
    std::array<ui::TextBox, 5> txtUtiD{{{*this, "txtUtiD1"}, {*this, "txtUtiD2"}, {*this, "txtUtiD3"},
                                        {*this, "txtUtiD4"}, {*this, "txtUtiD5"}}};
    std::array<ui::TextBox, 5> txtResD{{{*this, "txtResD1"}, {*this, "txtResD2"}, {*this, "txtResD3"},
                                        {*this, "txtResD4"}, {*this, "txtResD5"}}};

    // "Considerazioni"
    ui::Frame Frame3{*this, "Frame3"};
    ui::Label Label10{*this, "Label10"};

    ui::Menu mnuEsci{*this, "mnuEsci"};

protected:
    void Form_Load() override;

private:
    ui::FormDesign design() const;
    void cmdElimina_Click();
    void cmdRiavvia_Click();
    void cmdRicerca_Click();
    void List1_Click();
    void txtDataEle_LostFocus();
    void txtDipendente_Change();

    // Utili1 to Utili5 and UtiliD1 to UtiliD5 (period 1 to 5): the hours used, and the residue
    // with them, so that the residue follows even when the hours shown stay the same.
    void Utili(int period);
    void UtiliD(int period);
    void Monte(int period);
    void residue(int period);
    void residueD(int period);
    void verdict();
    void showExtraPeriods(bool fourth, bool fifth);

    // The election of the completed search: every later step works on it, and the type and date
    // boxes stay locked until the reset.
    std::optional<core::ElectionFolder> searched_;
};

}  // namespace overtime
