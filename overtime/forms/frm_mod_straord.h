#pragma once
// The overtime revision form: an election is chosen, then its employees are found (by number,
// name or list), shown with every period figure, moved through, renamed, and the periods switched
// between authorisation and liquidation; one period at a time is opened, its hours revised or
// paid, checked, priced and saved. Every control of the form is here from the start.
#include "core/form_reads.h"
#include "core/records/employee_overtime_record.h"
#include "core/records/extra_period_record.h"
#include "core/records/overtime_control_record.h"
#include "overtime/message.h"
#include "platform/ui/ui.h"

#include <array>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>

namespace overtime {

class frmModStraord : public ui::Form {
public:
    explicit frmModStraord(ui::Application& app);

    // --- election ---
    ui::ComboBox Combo1{*this, "Combo1"};
    ui::ComboBox cmbElezioni{*this, "cmbElezioni"};
    ui::TextBox txtDataEle{*this, "txtDataEle"};

    // --- employee ---
    ui::TextBox txtSonoDip{*this, "txtSonoDip"};
    ui::TextBox txtNameDip{*this, "txtNameDip"};
    ui::ComboBox cmbNome{*this, "cmbNome"};
    ui::CommandButton cmdRicerca{*this, "cmdRicerca"};

    // --- search panel ---
    ui::Frame Frame21{*this, "Frame21"};
    ui::CheckBox Check11{*this, "Check11"};
    ui::CommandButton cmdRicerca2{*this, "cmdRicerca2"};
    ui::CommandButton cmdAnnulla3{*this, "cmdAnnulla3"};
    ui::CommandButton cmdInserimento{*this, "cmdInserimento"};
    ui::CheckBox Check1{*this, "Check1"};
    ui::CommandButton cmdSalva2{*this, "cmdSalva2"};

    // --- navigation ---
    ui::CommandButton cmdPrimo{*this, "cmdPrimo"};
    ui::CommandButton cmdPrecedente{*this, "cmdPrecedente"};
    ui::CommandButton cmdSuccessivo{*this, "cmdSuccessivo"};
    ui::CommandButton cmdUltimo{*this, "cmdUltimo"};
    ui::CommandButton cmdContinua{*this, "cmdContinua"};

    // --- periods: frames, inner frames "Autorizzate" and "Pagate" ---
    ui::Frame Frame1{*this, "Frame1"}, Frame2{*this, "Frame2"}, Frame3{*this, "Frame3"};
    ui::Frame Frame4{*this, "Frame4"}, Frame6{*this, "Frame6"}, Frame7{*this, "Frame7"};
    ui::Frame Frame5{*this, "Frame5"}, Frame8{*this, "Frame8"}, Frame9{*this, "Frame9"};
    ui::Frame Frame28{*this, "Frame28"}, Frame29{*this, "Frame29"}, Frame30{*this, "Frame30"};
    ui::Frame Frame10{*this, "Frame10"}, Frame12{*this, "Frame12"}, Frame15{*this, "Frame15"};

    // --- period boxes ---
    ui::TextBox txtPrimoDal{*this, "txtPrimoDal"}, txtPrimoAl{*this, "txtPrimoAl"};
    ui::TextBox txtAutFer1Per{*this, "txtAutFer1Per"}, txtAutFes1Per{*this, "txtAutFes1Per"},
        txtNf1Per{*this, "txtNf1Per"}, txtTotAut1{*this, "txtTotAut1"};
    ui::TextBox txtPag1Df{*this, "txtPag1Df"}, txtPag1Nf{*this, "txtPag1Nf"}, txtPag1NeF{*this, "txtPag1NeF"},
        txtTotale1{*this, "txtTotale1"};
    ui::TextBox txtSecDal{*this, "txtSecDal"}, txtSecAl{*this, "txtSecAl"};
    ui::TextBox txtAutFer2Per{*this, "txtAutFer2Per"}, txtAutFes2Per{*this, "txtAutFes2Per"},
        txtNf2Per{*this, "txtNf2Per"}, txtTotAut2{*this, "txtTotAut2"};
    ui::TextBox txtPag2Df{*this, "txtPag2Df"}, txtPag2Nf{*this, "txtPag2Nf"}, txtPag2NeF{*this, "txtPag2NeF"},
        txtTotale2{*this, "txtTotale2"};
    ui::TextBox txtTerDal{*this, "txtTerDal"}, txtTerAl{*this, "txtTerAl"};
    ui::TextBox txtAutFer3Per{*this, "txtAutFer3Per"}, txtAutFes3Per{*this, "txtAutFes3Per"},
        txtNf3Per{*this, "txtNf3Per"}, txtTotAut3{*this, "txtTotAut3"};
    ui::TextBox txtPag3Df{*this, "txtPag3Df"}, txtPag3Nf{*this, "txtPag3Nf"}, txtPag3NeF{*this, "txtPag3NeF"},
        txtTotale3{*this, "txtTotale3"};
    ui::TextBox txtQuartusDal{*this, "txtQuartusDal"}, txtQuartusAl{*this, "txtQuartusAl"};
    ui::TextBox txtAutFer4Per{*this, "txtAutFer4Per"}, txtAutFes4Per{*this, "txtAutFes4Per"},
        txtNf4Per{*this, "txtNf4Per"}, txtTotAut4{*this, "txtTotAut4"};
    ui::TextBox txtPag4Df{*this, "txtPag4Df"}, txtPag4Nf{*this, "txtPag4Nf"}, txtPag4NeF{*this, "txtPag4NeF"},
        txtTotale4{*this, "txtTotale4"};
    ui::TextBox txtPentiumDal{*this, "txtPentiumDal"}, txtPentiumAl{*this, "txtPentiumAl"};
    ui::TextBox txtAutFer5Per{*this, "txtAutFer5Per"}, txtAutFes5Per{*this, "txtAutFes5Per"},
        txtNf5Per{*this, "txtNf5Per"}, txtTotAut5{*this, "txtTotAut5"};
    ui::TextBox txtPag5Df{*this, "txtPag5Df"}, txtPag5Nf{*this, "txtPag5Nf"}, txtPag5NeF{*this, "txtPag5NeF"},
        txtTotale5{*this, "txtTotale5"};

    // --- period figures: individual maximum, average limit, pool, hours used, residue ---
    ui::Label Label66{*this, "Label66"}, lblMed1{*this, "lblMed1"}, lblMens1{*this, "lblMens1"},
        Label59{*this, "Label59"}, Label73{*this, "Label73"};
    ui::Label Label67{*this, "Label67"}, lblMed2{*this, "lblMed2"}, lblMens2{*this, "lblMens2"},
        Label63{*this, "Label63"}, Label86{*this, "Label86"};
    ui::Label Label68{*this, "Label68"}, lblMed3{*this, "lblMed3"}, lblMens3{*this, "lblMens3"},
        Label65{*this, "Label65"}, Label89{*this, "Label89"};
    ui::Label Label94{*this, "Label94"}, Label95{*this, "Label95"}, Label98{*this, "Label98"},
        Label41{*this, "Label41"}, Label39{*this, "Label39"};
    ui::Label Label82{*this, "Label82"}, Label84{*this, "Label84"}, Label85{*this, "Label85"},
        Label70{*this, "Label70"}, Label69{*this, "Label69"};

    // --- pools ---
    ui::TextBox txtMonteOre{*this, "txtMonteOre"}, txtMoGlob{*this, "txtMoGlob"}, txtGlobo{*this, "txtGlobo"},
        txtMoUtil{*this, "txtMoUtil"}, txtRestante{*this, "txtRestante"};

    // --- summary ---
    ui::Frame Frame11{*this, "Frame11"}, Frame13{*this, "Frame13"};
    ui::TextBox txtTotAut{*this, "txtTotAut"}, txtEsegDf{*this, "txtEsegDf"}, txtEsegNof{*this, "txtEsegNof"},
        txtEsegNef{*this, "txtEsegNef"}, txtTotEseg{*this, "txtTotEseg"};

    // --- tariff step ---
    ui::Frame Frame22{*this, "Frame22"};
    ui::CommandButton cmdTariffe{*this, "cmdTariffe"};
    ui::Label lblCat{*this, "lblCat"}, lblCat2{*this, "lblCat2"};
    ui::Frame Frame26{*this, "Frame26"};
    ui::Grid MSFlexGrid2{*this, "MSFlexGrid2"};
    ui::TextBox Text2{*this, "Text2"};

    // --- amounts ---
    ui::TextBox txtCompDf{*this, "txtCompDf"}, txtCompNof{*this, "txtCompNof"}, txtCompNef{*this, "txtCompNef"};
    ui::TextBox txtDovuto{*this, "txtDovuto"}, txtCpStato{*this, "txtCpStato"}, txtIrap{*this, "txtIrap"},
        txtTotaleSpesa{*this, "txtTotaleSpesa"}, txtCpDip{*this, "txtCpDip"}, txtFonCre{*this, "txtFonCre"},
        txtTotaleContr{*this, "txtTotaleContr"};
    ui::CommandButton cmdRicalcola{*this, "cmdRicalcola"};
    ui::CommandButton cmdSalva{*this, "cmdSalva"};

    // --- election totals ---
    ui::Frame Frame19{*this, "Frame19"}, Frame20{*this, "Frame20"}, Frame17{*this, "Frame17"},
        Frame14{*this, "Frame14"};
    ui::TextBox txtIrpef{*this, "txtIrpef"}, txtInail{*this, "txtInail"}, txtInailUno{*this, "txtInailUno"},
        txtInailDue{*this, "txtInailDue"};
    ui::Label Label53{*this, "Label53"};

    // --- phase panel ---
    ui::Frame Frame24{*this, "Frame24"};
    ui::Label Label55{*this, "Label55"};
    ui::CheckBox Check5{*this, "Check5"}, Check6{*this, "Check6"}, Check7{*this, "Check7"},
        Check13{*this, "Check13"}, Check2{*this, "Check2"};
    ui::CommandButton cmdAttiva{*this, "cmdAttiva"}, cmdAnnulla{*this, "cmdAnnulla"};
    ui::CheckBox Check8{*this, "Check8"}, Check9{*this, "Check9"}, Check10{*this, "Check10"},
        Check12{*this, "Check12"}, Check3{*this, "Check3"};
    ui::CommandButton cmdAttiva2{*this, "cmdAttiva2"}, cmdAnnulla2{*this, "cmdAnnulla2"};

    // --- employee list ---
    ui::Frame Frame25{*this, "Frame25"};
    ui::OptionButton Option1{*this, "Option1"}, Option2{*this, "Option2"}, Option3{*this, "Option3"},
        Option4{*this, "Option4"}, Option5{*this, "Option5"};
    ui::Grid MSFlexGrid1{*this, "MSFlexGrid1"};
    ui::TextBox Text1{*this, "Text1"};
    ui::Label Label90{*this, "Label90"};

    // --- leaving ---
    ui::CommandButton cmdStampe{*this, "cmdStampe"};

    // --- state carried between handlers ---
    ui::Label lblPrimo{*this, "lblPrimo"}, lblSecondo{*this, "lblSecondo"}, lblTerzo{*this, "lblTerzo"},
        lblQuarto{*this, "lblQuarto"}, lblQuinto{*this, "lblQuinto"};  // PhaseFlag1 to PhaseFlag5
    ui::Label Label52{*this, "Label52"};  // "A1" to "A5": the period whose check passed
    ui::Label Label37{*this, "Label37"}, Label38{*this, "Label38"}, Label43{*this, "Label43"},
        Label47{*this, "Label47"};  // the shown employee's rates
    ui::TextBox txtComplessivo{*this, "txtComplessivo"};

    // --- menus ---
    ui::Menu mnuEsci{*this, "mnuEsci"};
    ui::Menu mnuModifica{*this, "mnuModifica"};
    ui::Menu mnuAutoriz{*this, "mnuAutoriz", &mnuModifica};
    ui::Menu mnuLiqui{*this, "mnuLiqui", &mnuModifica};

    // The record number of the employee the last search loaded; nothing when none is.
    std::optional<std::int16_t> loadedEmployee() const { return loaded_; }

    // The form's one reload: the form as it opened, the same election chosen, and the same
    // employee searched again, by number or by name as the person searched.
    void reloadAfterRefusal() override;

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_KeyDown(int& keyCode, int shift) override;

private:
    // The controls of one period, index 0 being period 1.
    struct PeriodControls {
        ui::TextBox *start, *end;
        std::array<ui::TextBox*, 3> authorised;  // Day, Fn, Nf
        ui::TextBox* authorisedTotal;
        std::array<ui::TextBox*, 3> paid;
        ui::TextBox* paidTotal;
        ui::Label *maximum, *average, *pool, *used, *residue;
        ui::Label* phase;
        ui::Frame *frame, *authorisedFrame, *paidFrame;
    };

    void wireEvents();
    ui::MsgAnswer tell(const Message& message);
    void error(std::string_view text);
    std::string type() const;
    // Whether employee `number` (as typed) is in the election's employee file as it stands now.
    bool stillAnEmployee(const std::string& number) const;

    // Election choice.
    void Combo1_Click();
    void cmbElezioni_Click();
    void txtDataEle_Change();
    void txtDataEle_LostFocus();
    void takeDate(bool picked);
    void showFrames(std::string_view date);
    void mnuEsci_Click();
    void cmdStampe_Click();

    // Search and load.
    void cmdRicerca_Click();
    void showEmployeeMissing();
    void Check11_Click();
    void vedonome();
    void cmbNome_Click();
    void txtSonoDip_Change();
    void cmdRicerca2_Click();
    void MSFlexGrid1_Click();

    // Name correction.
    void Check1_Click();
    void cmdSalva2_Click();

    // Phase switching.
    void openPhasePanel(core::PhaseFlag mode);
    void applyPhases(core::PhaseFlag mode);
    void closePhasePanel(core::PhaseFlag mode);
    // The phase panel as the form loads it.
    void resetPhasePanel();
    void Check2_Click();
    void Check3_Click();
    std::array<ui::CheckBox*, 5> phaseBoxes(core::PhaseFlag mode);

    // List and navigation.
    void Frame25_Click();
    void Option_Click(int period);
    void elencami(int period);
    void cmdPrimo_Click();
    void cmdPrecedente_Click();
    void cmdSuccessivo_Click();
    void cmdUltimo_Click();
    void cmdAnnulla3_Click();
    void Cancella();
    std::int64_t employeeCount();

    // Period figures.
    void authorisedHours_Change(int period);
    void periodEnd_Change(int period);
    void pool_Change(int period);
    void residue_Change(int period);
    void Utili(int period);
    void ApriExtra(int period);  // ApriQuarto, ApriCinque
    void txtMoGlob_Change();

    // Period editing (the frames' Click and DblClick, the hour boxes, the paid totals).
    void openPeriod(int period);   // Frame1_Click, Frame4_Click, Frame5_Click, Frame28_Click, Frame10_Click
    void closePeriod(int period);  // the same frames' DblClick
    void closingSteps(int period, bool searchBack, bool locked, bool paidTotalColour);
    bool isOpen(int period) const;
    bool refusesHourEditing();
    bool shown(int period) const;  // the election has the period
    void lockSearch();
    void enableBoxes(std::initializer_list<ui::TextBox*> boxes, bool on);
    void authorisedBox_GotFocus(int period, int kind);
    bool hourBox_LostFocus(int period, bool paid, int kind);
    void checkAuthorisedHours(int period);  // txtNf1Per_LostFocus ...
    bool refuseUnreadable(int period, bool paid);
    void paidBox_GotFocus(int period, int kind);
    void paidTotal_GotFocus(int period);  // txtTotale1_GotFocus ...
    void paidTotal_LostFocus(int period);
    void finishPaidHours();
    long authorisedSum(int period) const;
    long paidSum(int period) const;

    // Pricing, saving and moving on.
    void cmdInserimento_Click();
    void cmdRicalcola_Click();
    void Meirin();
    void cmdSalva_Click();
    // The statement's overtime lines after the save; what could not be updated, if anything.
    std::optional<std::string> RendiKontrol();
    void cmdContinua_Click();

    // The tariff step.
    void Frame22_Click();
    void Frame22_DblClick();
    void cmdTariffe_Click();
    void MSFlexGrid2_Click();
    void Frame26_Click();

    // The election's IRPEF and INAIL.
    void openElectionAmounts();                     // Frame19_DblClick, Frame20_DblClick
    void closeElectionAmounts(bool withFirstInail);  // Frame19_Click, Frame20_Click
    void amountBox_GotFocus(ui::TextBox& box);
    void amountBox_LostFocus(ui::TextBox& box);
    void chainTo(std::initializer_list<ui::TextBox*> done, ui::Control& next);
    // An election amount that is not one amount: said, its box opened again with the focus.
    bool refuseMalformedElectionAmount();
    // After "Salva " stored the employee: the pricing closed, the search open, the employee
    // searched again.
    void returnToSearch(std::int16_t employee, bool afterSave);
    // The form as it loaded, with no election: nothing of an employee, a period, a panel or a
    // mode opened since stays.
    void clearToLoaded();

    std::array<PeriodControls, 5> periods_{};
    // The shown employee's records, as the search read them.
    core::EmployeeOvertimeRecord employee_;
    std::array<core::ExtraPeriodRecord, 2> extras_{};
    // The election's IRPEF and INAIL boxes were opened since the last save: the save stores them as
    // shown. Moving to another employee keeps them open, and so keeps this.
    bool amountsOpened_ = false;
    int quietBoxes_ = 0;  // the program is locking or opening period boxes
    std::optional<std::int16_t> loaded_;
    // The files the search read the shown employee from: a save writes back only what is still
    // there.
    std::string loadedName_;  // as stored, to put back when a correction is abandoned
    int searchDepth_ = 0;
    bool rereadAfterSave_ = false;  // the search shows again the employee a save has just stored
    bool listOpening_ = false;      // the list's opening passes period 2 on its way to period 1
};

}  // namespace overtime
