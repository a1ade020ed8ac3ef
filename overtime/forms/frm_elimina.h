#pragma once
// The employee deletion form: an election is searched, an employee who was not authorised is
// picked from its list, the hour pools are shown as they stand and as they will stand without him,
// and on confirmation he is removed, the others renumbered and the pools stored for one fewer.
#include "overtime/forms/pools_maintenance_form.h"

#include <array>

namespace overtime {

class frmElimina : public PoolsMaintenanceForm {
public:
    explicit frmElimina(ui::Application& app);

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
    std::array<ui::TextBox, 5> txtIndi = periodBoxes(*this, "txtIndi");
    std::array<ui::TextBox, 5> txtMens = periodBoxes(*this, "txtMens");
    std::array<ui::TextBox, 5> txtUti = periodBoxes(*this, "txtUti");
    std::array<ui::TextBox, 5> txtRes = periodBoxes(*this, "txtRes");

    // "Situazione Elezione dopo la cancellazione"
    ui::Frame Frame2{*this, "Frame2"};
    ui::Label lblNumDipD{*this, "lblNumDipD"};
    ui::TextBox txtNumDipD{*this, "txtNumDipD"};
    std::array<ui::Label, 5> lblPeriodoD{{{*this, "lblPeriodoD1"}, {*this, "lblPeriodoD2"}, {*this, "lblPeriodoD3"},
                                          {*this, "Label24"}, {*this, "Label27"}}};
    std::array<ui::Label, 5> lblRigaD{{{*this, "lblMonteOreD"}, {*this, "lblIndiD"}, {*this, "lblMensD"},
                                       {*this, "lblUtiD"}, {*this, "lblResD"}}};
    std::array<ui::TextBox, 5> txtIndiD = periodBoxes(*this, "txtIndiD");
    std::array<ui::TextBox, 5> txtMensD = periodBoxes(*this, "txtMensD");
    std::array<ui::TextBox, 5> txtUtiD = periodBoxes(*this, "txtUtiD");
    std::array<ui::TextBox, 5> txtResD = periodBoxes(*this, "txtResD");

    // "Considerazioni"
    ui::Frame Frame3{*this, "Frame3"};
    ui::Label Label10{*this, "Label10"};

    ui::Menu mnuEsci{*this, "mnuEsci"};

protected:
    void Form_Load() override;

private:
    ui::FormDesign design() const;
    void cmdElimina_Click();
    void cmdRiavvia_Click() override;
    void cmdRicerca_Click() override;
    void List1_Click();
    void txtDipendente_Change();

    // Utili1 to Utili5 and UtiliD1 to UtiliD5 (period 1 to 5): the hours used, and the residue
    // with them, so that the residue follows even when the hours shown stay the same.
    void Utili(int period);
    void UtiliD(int period);
    void Monte(int period);
    void verdict();
    void showExtraPeriods(bool fourth, bool fifth) override;

    // The situation after the deletion.
    PoolColumns after_{&txtIndiD, &txtMensD, &txtUtiD, &txtResD};
};

}  // namespace overtime
