#pragma once
// The overtime authorisation form: an election is activated for overtime (type, date, number of
// employees), its decree and determination dates and its period calendar are set, then one
// employee after another is entered with the authorised hours of each period, checked against the
// period's pool and limits, and saved with the tariffs of the category picked and the rates in
// force. Periods 4 and 5 have panels on the form but this form never shows them.
// The form's tasks each have their own file beside this one, named for the task.
#include "core/file_numbers.h"
#include "core/form_reads.h"
#include "core/records/employee_overtime_record.h"
#include "overtime/authorisation_files.h"
#include "overtime/message.h"
#include "platform/ui/form_design.h"
#include "platform/ui/ui.h"

#include <array>
#include <optional>
#include <string>

namespace overtime {

class frmCompStraord : public ui::Form {
public:
    explicit frmCompStraord(ui::Application& app);

    // --- election ---
    ui::Label Label18{*this, "Label18"};
    ui::ComboBox Combo1{*this, "Combo1"};
    ui::Label Label2{*this, "Label2"};
    ui::TextBox txtDataEle{*this, "txtDataEle"};
    ui::Label Label3{*this, "Label3"};
    ui::TextBox txtNumDip{*this, "txtNumDip"};
    ui::CommandButton cmdAttiva{*this, "cmdAttiva"};

    // --- employee ---
    ui::Label Label59{*this, "Label59"};
    ui::TextBox txtSonoDip{*this, "txtSonoDip"};
    ui::Label Label4{*this, "Label4"};
    ui::TextBox txtNameDip{*this, "txtNameDip"};
    ui::ComboBox cboDipendenti{*this, "cboDipendenti"};
    ui::ListBox List1{*this, "List1"};
    ui::Frame Frame16{*this, "Frame16"};
    ui::Label Label114{*this, "Label114"};
    ui::TextBox Text3{*this, "Text3"};
    ui::Label Label115{*this, "Label115"};
    ui::TextBox Text4{*this, "Text4"};
    ui::CommandButton Command2{*this, "Command2"};
    ui::CommandButton Command3{*this, "Command3"};

    // --- pools ---
    ui::Label lblMonteOre{*this, "lblMonteOre"};
    ui::TextBox txtMonteOre{*this, "txtMonteOre"};
    ui::Label lblMoGlob{*this, "lblMoGlob"};
    ui::TextBox txtMoGlob{*this, "txtMoGlob"};
    ui::Label lblGlobo{*this, "lblGlobo"};
    ui::TextBox txtGlobo{*this, "txtGlobo"};
    ui::Label lblMoUtil{*this, "lblMoUtil"};
    ui::TextBox txtMoUtil{*this, "txtMoUtil"};
    ui::Label lblRestante{*this, "lblRestante"};
    ui::TextBox txtRestante{*this, "txtRestante"};

    // --- decree and determination ---
    ui::Frame Frame9{*this, "Frame9"};
    ui::Label Label89{*this, "Label89"};
    ui::TextBox txtDataDecreto{*this, "txtDataDecreto"};
    ui::Label Label90{*this, "Label90"};
    ui::TextBox txtDataDetermina{*this, "txtDataDetermina"};
    ui::CommandButton cmdConferma{*this, "cmdConferma"};
    ui::CommandButton cmdAnnulla{*this, "cmdAnnulla"};
    ui::Label Label91{*this, "Label91"};
    ui::Label Label93{*this, "Label93"};
    ui::Label Label92{*this, "Label92"};
    ui::Label Label94{*this, "Label94"};

    // --- period calendar ---
    ui::Frame Frame20{*this, "Frame20"};
    ui::Frame Frame21{*this, "Frame21"};
    ui::Frame Frame22{*this, "Frame22"};
    ui::Frame Frame23{*this, "Frame23"};
    std::array<ui::Label, 6> lblCalendar{{{*this, "lblUnodal"}, {*this, "lblUnoal"}, {*this, "lblDuedal"},
                                          {*this, "lblDueal"}, {*this, "lblTredal"}, {*this, "lblTreal"}}};
    ui::TextBox txtUnodal{*this, "txtUnodal"};
    ui::TextBox txtUnoal{*this, "txtUnoal"};
    ui::TextBox txtDuedal{*this, "txtDuedal"};
    ui::TextBox txtDueal{*this, "txtDueal"};
    ui::TextBox txtTredal{*this, "txtTredal"};
    ui::TextBox txtTreal{*this, "txtTreal"};
    ui::CheckBox Check4{*this, "Check4"};
    ui::CheckBox Check5{*this, "Check5"};
    ui::CheckBox Check6{*this, "Check6"};
    ui::CommandButton Command1{*this, "Command1"};
    ui::CommandButton cmdDisattiva{*this, "cmdDisattiva"};

    // --- hours of periods 1 to 3 ---
    ui::Frame Frame1{*this, "Frame1"};
    ui::Frame Frame4{*this, "Frame4"};
    ui::Frame Frame5{*this, "Frame5"};
    ui::TextBox txtPrimoDal{*this, "txtPrimoDal"};
    ui::TextBox txtPrimoAl{*this, "txtPrimoAl"};
    ui::TextBox txtSecDal{*this, "txtSecDal"};
    ui::TextBox txtSecAl{*this, "txtSecAl"};
    ui::TextBox txtTerDal{*this, "txtTerDal"};
    ui::TextBox txtTerAl{*this, "txtTerAl"};
    ui::Frame Frame2{*this, "Frame2"};
    ui::Frame Frame6{*this, "Frame6"};
    ui::Frame Frame8{*this, "Frame8"};
    ui::TextBox txtAutFer1Per{*this, "txtAutFer1Per"};
    ui::TextBox txtAutFes1Per{*this, "txtAutFes1Per"};
    ui::TextBox txtNf1Per{*this, "txtNf1Per"};
    ui::TextBox txtTotAut1{*this, "txtTotAut1"};
    ui::TextBox txtAutFer2Per{*this, "txtAutFer2Per"};
    ui::TextBox txtAutFes2Per{*this, "txtAutFes2Per"};
    ui::TextBox txtNf2Per{*this, "txtNf2Per"};
    ui::TextBox txtTotAut2{*this, "txtTotAut2"};
    ui::TextBox txtAutFer3Per{*this, "txtAutFer3Per"};
    ui::TextBox txtAutFes3Per{*this, "txtAutFes3Per"};
    ui::TextBox txtNf3Per{*this, "txtNf3Per"};
    ui::TextBox txtTotAut3{*this, "txtTotAut3"};
    // Value labels: hours used, individual maximum, pool, average limit, residue.
    ui::Label Label26{*this, "Label26"}, Label45{*this, "Label45"}, Label56{*this, "Label56"},
        Label52{*this, "Label52"}, Label29{*this, "Label29"};
    ui::Label Label27{*this, "Label27"}, Label46{*this, "Label46"}, Label65{*this, "Label65"},
        Label53{*this, "Label53"}, Label32{*this, "Label32"};
    ui::Label Label28{*this, "Label28"}, Label48{*this, "Label48"}, Label66{*this, "Label66"},
        Label54{*this, "Label54"}, Label33{*this, "Label33"};

    // --- periods 4 and 5: never shown by this form ---
    ui::Frame Frame13{*this, "Frame13"};
    ui::TextBox txtQuartusDal{*this, "txtQuartusDal"};
    ui::TextBox txtQuartusAl{*this, "txtQuartusAl"};
    ui::Frame Frame14{*this, "Frame14"};
    ui::TextBox txtAutFer4Per{*this, "txtAutFer4Per"};
    ui::TextBox txtAutFes4Per{*this, "txtAutFes4Per"};
    ui::TextBox txtNf4Per{*this, "txtNf4Per"};
    ui::TextBox txtTotAut4{*this, "txtTotAut4"};
    ui::Label Label104{*this, "Label104"}, Label100{*this, "Label100"}, Label106{*this, "Label106"},
        Label108{*this, "Label108"}, Label103{*this, "Label103"};
    ui::Frame Frame18{*this, "Frame18"};
    ui::TextBox txtPentiumDal{*this, "txtPentiumDal"};
    ui::TextBox txtPentiumAl{*this, "txtPentiumAl"};
    ui::Frame Frame19{*this, "Frame19"};
    ui::TextBox txtAutFer5Per{*this, "txtAutFer5Per"};
    ui::TextBox txtAutFes5Per{*this, "txtAutFes5Per"};
    ui::TextBox txtNf5Per{*this, "txtNf5Per"};
    ui::TextBox txtTotAut5{*this, "txtTotAut5"};
    ui::Label Label127{*this, "Label127"}, Label131{*this, "Label131"}, Label125{*this, "Label125"},
        Label123{*this, "Label123"}, Label128{*this, "Label128"};

    // --- summary ---
    ui::Frame Frame11{*this, "Frame11"};
    ui::TextBox txtTotAut{*this, "txtTotAut"};
    ui::CommandButton CmdRiepilogo{*this, "CmdRiepilogo"};

    // --- tariff ---
    ui::CommandButton cmdTariffe{*this, "cmdTariffe"};
    ui::Frame Frame3{*this, "Frame3"};
    ui::Label Label87{*this, "Label87"};
    ui::Grid MSFlexGrid1{*this, "MSFlexGrid1"};
    ui::TextBox Text1{*this, "Text1"};
    ui::Frame Frame10{*this, "Frame10"};
    ui::Label Label9{*this, "Label9"};
    ui::TextBox txtCompDf{*this, "txtCompDf"};
    ui::Label Label30{*this, "Label30"};
    ui::TextBox txtCompNof{*this, "txtCompNof"};
    ui::Label Label31{*this, "Label31"};
    ui::TextBox txtCompNef{*this, "txtCompNef"};
    ui::Label Label57{*this, "Label57"};
    ui::Label lblCat{*this, "lblCat"};
    ui::Label lblCat2{*this, "lblCat2"};

    // --- contribution rates in force ---
    ui::Frame fraAliquote{*this, "fraAliquote"};
    std::array<ui::Label, 4> lblRate{{{*this, "lblContrPrev"}, {*this, "lblIrapEnte"}, {*this, "lblContrDip"},
                                      {*this, "lblFonCre"}}};
    ui::Label Label37{*this, "Label37"}, Label38{*this, "Label38"}, Label43{*this, "Label43"},
        Label47{*this, "Label47"};

    // --- buttons ---
    ui::CommandButton cmdSalva{*this, "cmdSalva"};
    ui::CommandButton cmdAggiungi{*this, "cmdAggiungi"};
    ui::CommandButton cmdStampe{*this, "cmdStampe"};
    ui::CommandButton cmdCalcola{*this, "cmdCalcola"};
    ui::Label Label64{*this, "Label64"};

    // --- state carried in hidden labels and check boxes ---
    ui::Label Label58{*this, "Label58"};  // "D": a revision of the period dates
    ui::Label Label67{*this, "Label67"};  // "N": a change of the number of employees
    ui::Label Label78{*this, "Label78"};  // period of the calendar box last focused
    ui::Label Label79{*this, "Label79"};  // "1" its start box, "2" its end box
    ui::Label Label81{*this, "Label81"}, Label82{*this, "Label82"}, Label83{*this, "Label83"};
    ui::Label Label88{*this, "Label88"};    // "Dipend.dat" record of the name picked
    ui::Label Label113{*this, "Label113"};  // employee record of the name being corrected
    ui::CheckBox Check1{*this, "Check1"};
    ui::CheckBox Check2{*this, "Check2"};

    // --- menus ---
    ui::Menu mnuEsci{*this, "mnuEsci"};
    ui::Menu mnuModifica{*this, "mnuModifica"};
    ui::Menu mnuDate{*this, "mnuDate", &mnuModifica};
    ui::Menu mnuNome{*this, "mnuNome", &mnuModifica};
    ui::Menu mnuNumero{*this, "mnuNumero", &mnuModifica};
    ui::Menu mnuDipendenti{*this, "mnuDipendenti"};

    void reloadAfterRefusal() override;

protected:
    void Form_Load() override;
    void Form_Activate() override;

private:
    // The colours the boxes and buttons take as the focus moves.
    static constexpr ui::Color kFocus = ui::rgb(255, 224, 192);
    static constexpr ui::Color kRest = ui::rgb(203, 226, 201);
    static constexpr ui::Color kButtonFocus = ui::rgb(192, 255, 192);
    static constexpr ui::Color kButtonRest = ui::rgb(166, 201, 160);

    // The controls of one period, index 0 being period 1.
    struct PeriodControls {
        ui::TextBox* start;
        ui::TextBox* end;
        ui::Frame* frame;  // of the hour boxes
        std::array<ui::TextBox*, 3> hours;  // Day, Fn, Nf
        ui::TextBox* total;
        ui::Label *used, *maximum, *pool, *average, *residue;
    };
    struct CalendarPeriod {
        ui::TextBox* start;
        ui::TextBox* end;
        ui::CheckBox* exclude;
    };

    // Where the controls stand, their captions and their tab order.
    ui::FormDesign design() const;
    void wireEvents();
    void wirePeriod(int period);
    void wireCalendarBox(ui::TextBox& box, int period, int side);

    // The first step as the form shows it when it loads: no election activated.
    void showFirstStep();
    // Back to the form as it opened, the election's type, date and number of employees kept:
    // nothing of an earlier activation, employee or step stays on show or in memory.
    void clearToFirstStep();

    // Messages through the forms runtime.
    ui::MsgAnswer tell(const Message& message);
    std::string type() const;
    void closeFiles();
    void mnuEsci_Click();

    // The election (frm_comp_straord_election.cpp): activation, the count change, the decree and
    // determination dates, the period calendar and its revision. adding and SalvaMeirin each tell
    // their own failure; a count change runs them in one save (storeCountChange).
    void cmdAttiva_Click();
    void newElectionSetup();
    void finishResumedElection();
    bool adding();
    bool SalvaMeirin();
    bool storeCountChange(bool withControl);
    void mnuNumero_Click();
    void cmdConferma_Click();
    void cmdAnnulla_Click();
    void cmdDisattiva_Click();
    void checkExclude_Click(int period);
    void calendarBox_GotFocus(ui::TextBox& box, int period, int side);
    void calendarBox_Change(ui::TextBox& box, int period);
    void calendarBox_LostFocus(ui::TextBox& box, int period, int side);
    void signum();
    void txtDataEle_Change();
    void Command1_Click();
    void mnuDate_Click();
    void Addata();
    void showPeriodDatesAsStored(std::initializer_list<int> order);

    // Employees and names (frm_comp_straord_names.cpp).
    void Dipendenti();
    void openNameStep();
    void askForName();
    void mnuNome_Click();
    void cboDipendenti_Click();
    void txtNameDip_GotFocus();
    void txtNameDip_LostFocus();
    void mnuDipendenti_Click();
    void List1_Click();
    void Command2_Click();
    void Command3_Click();

    // Pools and authorised hours (frm_comp_straord_hours.cpp).
    void txtNumDip_LostFocus();
    void periodEnd_Change(int period);
    void residue_Change(int period);
    void txtGlobo_Change();
    void txtMoUtil_Change();
    void hourBox_GotFocus(int period, int kind);
    void hourBox_LostFocus(int period, int kind);
    void AuthorisedHoursCheck(int period);
    void openNextPeriod(int period);
    void CmdRiepilogo_Click();

    // The tariff step (frm_comp_straord_tariffs.cpp).
    void cmdTariffe_Click();
    void MSFlexGrid1_Click();
    void Frame3_Click();

    // The save and the next employee (frm_comp_straord_save.cpp).
    void cmdSalva_Click();
    void cmdAggiungi_Click();
    void cmdStampe_Click();

    core::RecordFile* On3() { return files_.On3(type(), txtDataEle.text()); }

    AuthorisationFiles files_;
    // The election's employee and control files as "Attiva" read them: the counters, the pools and
    // the record numbers the form shows come from there, and its saves write them back.
    // Before a save: true when another window changed those files since "Attiva"; told after
    // `notDone`, and the form reloaded.
    bool changedSinceActivation(const std::string& notDone);
    // The employee record the form keeps between handlers: the last one read or written.
    core::EmployeeOvertimeRecord record_;
    std::array<PeriodControls, 5> periods_{};
    std::array<CalendarPeriod, 3> calendar_{};
    // What a revision of the period dates found, to put back when it is cancelled.
    struct DatesSnapshot {
        std::array<std::string, 3> ends;
        std::string globo;
        std::array<std::string, 3> used;  // with the hours of the employee being entered
    };
    std::optional<DatesSnapshot> beforeRevision_;
    // Set while the period boxes are only rewritten in their stored form.
    bool rewritingDates_ = false;
};

}  // namespace overtime
