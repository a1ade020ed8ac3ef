#pragma once
// The period-date revision form: an election is searched, new start and end dates are typed for
// its periods, the new limits and pools are applied and checked against the hours already
// authorised, and the new dates are saved when nobody exceeds them (or a résumé is printed when
// someone does). The decree and determination dates are changed and saved on their own.
#include "overtime/forms/pools_maintenance_form.h"

#include <array>

namespace overtime {

class frmModDate : public PoolsMaintenanceForm {
public:
    explicit frmModDate(ui::Application& app);

    // "Situazione Elezione attuale"
    ui::Frame Frame1{*this, "Frame1"};
    ui::Label lblNumDip{*this, "lblNumDip"};
    ui::TextBox txtNumDip{*this, "txtNumDip"};
    std::array<ui::Label, 7> lblTesta{{{*this, "lblDal"}, {*this, "lblAl"}, {*this, "lblIndi"}, {*this, "lblMens"},
                                       {*this, "lblUti"}, {*this, "lblRes"}, {*this, "lblMonteOre"}}};
    std::array<ui::Label, 5> lblPeriodo{{{*this, "lblPeriodo1"}, {*this, "lblPeriodo2"}, {*this, "lblPeriodo3"},
                                         {*this, "Label33"}, {*this, "Label38"}}};
    std::array<ui::TextBox, 5> txtDal{{{*this, "txtPrimoDal"}, {*this, "txtSecDal"}, {*this, "txtTerDal"},
                                       {*this, "txtQuartusDal"}, {*this, "txtPentiumDal"}}};
    std::array<ui::TextBox, 5> txtAl{{{*this, "txtPrimoAl"}, {*this, "txtSecAl"}, {*this, "txtTerAl"},
                                      {*this, "txtQuartusAl"}, {*this, "txtPentiumAl"}}};
    std::array<ui::TextBox, 5> txtIndi = periodBoxes(*this, "txtIndi");
    std::array<ui::TextBox, 5> txtMens = periodBoxes(*this, "txtMens");
    std::array<ui::TextBox, 5> txtUti = periodBoxes(*this, "txtUti");
    std::array<ui::TextBox, 5> txtRes = periodBoxes(*this, "txtRes");

    // "Date da modificare"
    ui::Frame Frame2{*this, "Frame2"};
    std::array<ui::Label, 2> lblTestaM{{{*this, "lblDalM"}, {*this, "lblAlM"}}};
    std::array<ui::Label, 5> lblPeriodoM{{{*this, "lblPeriodoM1"}, {*this, "lblPeriodoM2"}, {*this, "lblPeriodoM3"},
                                          {*this, "Label35"}, {*this, "Label37"}}};
    std::array<ui::CheckBox, 5> Check{{{*this, "Check1"}, {*this, "Check2"}, {*this, "Check3"}, {*this, "Check4"},
                                       {*this, "Check5"}}};
    std::array<ui::TextBox, 5> txtDalM{{{*this, "txtPrimoDalM"}, {*this, "txtSecDalM"}, {*this, "txtTerDalM"},
                                        {*this, "txtQuartusDalM"}, {*this, "txtPentiumDalM"}}};
    std::array<ui::TextBox, 5> txtAlM{{{*this, "txtPrimoAlM"}, {*this, "txtSecAlM"}, {*this, "txtTerAlM"},
                                       {*this, "txtQuartusAlM"}, {*this, "txtPentiumAlM"}}};

    // "Situazione Elezione dopo la modifica"
    ui::Frame Frame3{*this, "Frame3"};
    ui::Label lblNumDipD{*this, "lblNumDipD"};
    ui::TextBox txtNumDipD{*this, "txtNumDipD"};
    std::array<ui::Label, 6> lblTestaD{{{*this, "lblLimite"}, {*this, "lblIndiD"}, {*this, "lblMensD"},
                                        {*this, "lblUtiD"}, {*this, "lblResD"}, {*this, "lblMonteOreD"}}};
    std::array<ui::Label, 5> lblPeriodoD{{{*this, "lblPeriodoD1"}, {*this, "lblPeriodoD2"}, {*this, "lblPeriodoD3"},
                                          {*this, "Label34"}, {*this, "Label39"}}};
    std::array<ui::TextBox, 5> txtLimite = periodBoxes(*this, "txtLimite");
    std::array<ui::TextBox, 5> txtIndiD = periodBoxes(*this, "txtIndiD");
    std::array<ui::TextBox, 5> txtMensD = periodBoxes(*this, "txtMensD");
    std::array<ui::TextBox, 5> txtUtiD = periodBoxes(*this, "txtUtiD");
    std::array<ui::TextBox, 5> txtResD = periodBoxes(*this, "txtResD");

    // "Considerazioni"
    ui::Frame Frame4{*this, "Frame4"};
    ui::ListBox List1{*this, "List1"};
    ui::ListBox List2{*this, "List2"};
    ui::Label Label29{*this, "Label29"};
    // The number of employees listed per period.
    std::array<ui::Label, 5> lblConta{{{*this, "Label30"}, {*this, "Label31"}, {*this, "Label32"}, {*this, "Label36"},
                                       {*this, "Label40"}}};

    // Decree and determination.
    ui::Label lblDecreto{*this, "lblDecreto"};
    ui::TextBox txtDataDecreto{*this, "txtDataDecreto"};
    ui::CheckBox Check6{*this, "Check6"};
    ui::Label lblDetermina{*this, "lblDetermina"};
    ui::TextBox txtDataDetermina{*this, "txtDataDetermina"};
    ui::CheckBox Check7{*this, "Check7"};
    ui::CommandButton cmdSalva2{*this, "cmdSalva2"};

    ui::CommandButton cmdModifica{*this, "cmdModifica"};
    ui::CommandButton cmdSalva{*this, "cmdSalva"};
    ui::CommandButton cmdStampa{*this, "cmdStampa"};

    ui::Menu mnuEsci{*this, "mnuEsci"};

protected:
    void Form_Load() override;

private:
    ui::FormDesign design() const;
    void cmdRicerca_Click() override;
    void cmdRiavvia_Click() override;
    void cmdModifica_Click();
    void cmdSalva_Click();
    void cmdSalva2_Click();
    void cmdStampa_Click();
    void periodCheck_Click(int period);
    void authorisationCheck_Click(ui::CheckBox& check, ui::TextBox& date);
    void txtPrimoDalM_LostFocus();

    // Utili1 to Utili5: the dates of period 4 or 5, then hours used of a period and its residue.
    void Utili(int period);
    void Modate(int period);
    void showExtraPeriods(bool fourth, bool fifth) override;
    bool fifthDatesEmpty() const;

    // What the deletion or the rows shown on the form were decided with.
    bool fourthShown_ = false;
    bool fifthShown_ = false;
};

}  // namespace overtime
