#pragma once
// The printouts form: the person picks an election, the search looks into its files and offers
// exactly the printouts they allow; the polling stations' member lists print from here, one
// station to the preview window or every station to the printer.
#include "core/election_folder.h"
#include "core/records/station_kind.h"
#include "platform/db/binding.h"
#include "platform/ui/form_design.h"
#include "platform/ui/ui.h"
#include "printouts/election_search.h"
#include "printouts/overtime_rows.h"
#include "printouts/report_header_row.h"
#include "printouts/station_fee_summary.h"
#include "printouts/station_lists.h"
#include "printouts/statement_rows.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace printouts {

class frmTutteStampe : public ui::Form {
public:
    explicit frmTutteStampe(ui::Application& app);

    // The election.
    ui::Label Label1{*this, "Label1"};
    ui::ComboBox Combo1{*this, "Combo1"};
    ui::Label Label2{*this, "Label2"};
    ui::ComboBox Combo4{*this, "Combo4"};
    ui::TextBox txtDataEle{*this, "txtDataEle"};
    ui::CommandButton cmdAnteprima{*this, "cmdAnteprima"};
    ui::CommandButton cmdRiavvia{*this, "cmdRiavvia"};

    // Overtime and statement printouts.
    ui::Label Label3{*this, "Label3"};
    ui::CommandButton cmdImpegno{*this, "cmdImpegno"};
    ui::CommandButton cmdDetermina{*this, "cmdDetermina"};
    ui::CommandButton cmdLRendiconto{*this, "cmdLRendiconto"};
    ui::CommandButton cmdContributi{*this, "cmdContributi"};
    ui::CommandButton cmdConguaglio{*this, "cmdConguaglio"};
    ui::CommandButton cmdCongA{*this, "cmdCongA"};
    ui::CommandButton cmdRendiconto{*this, "cmdRendiconto"};
    ui::CommandButton cmdCongRend{*this, "cmdCongRend"};
    ui::CheckBox Check5{*this, "Check5"};
    ui::CheckBox Check6{*this, "Check6"};
    ui::CheckBox Check7{*this, "Check7"};
    ui::CheckBox Check8{*this, "Check8"};
    ui::CheckBox Check9{*this, "Check9"};
    ui::CheckBox Check10{*this, "Check10"};

    // Polling stations.
    ui::Label Label4{*this, "Label4"};
    ui::CommandButton cmdSSeggio{*this, "cmdSSeggio"};
    ui::CommandButton cmdTSeggi{*this, "cmdTSeggi"};
    ui::CheckBox Check1{*this, "Check1"};
    ui::CheckBox Check2{*this, "Check2"};
    ui::CheckBox Check3{*this, "Check3"};
    ui::Label Label14{*this, "Label14"};
    ui::TextBox txtSeggiSu{*this, "txtSeggiSu"};
    ui::TextBox txtSpeciali{*this, "txtSpeciali"};
    ui::Frame Frame1{*this, "Frame1"};
    ui::Label Label5{*this, "Label5"};
    ui::ComboBox Combo3{*this, "Combo3"};
    ui::TextBox txtSeggio{*this, "txtSeggio"};
    ui::CommandButton cmdStampa{*this, "cmdStampa"};
    ui::CommandButton Command2{*this, "Command2"};
    ui::Frame Frame2{*this, "Frame2"};
    ui::Label Label6{*this, "Label6"};
    ui::ComboBox Combo2{*this, "Combo2"};
    ui::CommandButton cmdStampaSpeciali{*this, "cmdStampaSpeciali"};
    ui::CommandButton Command3{*this, "Command3"};

    // Out of the person's sight: the header texts, the state of the last search, working values.
    ui::Label lblElezione{*this, "lblElezione"};
    ui::Label lbldata{*this, "lbldata"};
    ui::Label lblAggio{*this, "lblAggio"};
    ui::Label Label7{*this, "Label7"};
    ui::Label Label8{*this, "Label8"};
    ui::Label Label9{*this, "Label9"};
    ui::Label Label15{*this, "Label15"};
    ui::Label Label16{*this, "Label16"};

    // The report tables: Tabella3, Tabella4, Tabella5, Tabella6, Tabella10, Tabella5, Tabella8,
    // Tabella7, Tabella9, Tabella11.
    db::Binding Data1, Data2, Data3, Data4, Data5, Data6, Data7, Data8, Data9, Data10;

    ui::Menu mnuEsci{*this, "mnuEsci"};

    // The election of the last search, which every printout of the form prints, whatever the
    // pickers show afterwards; nothing before a search accepted one.
    const std::optional<core::ElectionFolder>& searchedElection() const { return election_; }
    const HeaderTexts& headerTexts() const { return header_; }

    // The form's one reload: the search reset, and the same election searched again.
    void reloadAfterRefusal() override;

protected:
    void Form_Load() override;
    void Form_Activate() override;

private:
    ui::FormDesign design() const;
    static bool ticked(const ui::CheckBox& box);
    void wire();

    void Combo1_Click();
    void Combo4_Click();
    void cmdAnteprima_Click();
    void cmdRiavvia_Click();
    // Takes back what a search offered: the printout buttons, the options, the station counts.
    void withdrawOffers();
    void Command2_Click();
    void Command3_Click();
    void mnuEsci_Click();

    // The options.
    void Check1_Click();
    void Check2_Click();
    void Check3_Click();
    void period_Click(ui::CheckBox& box);
    std::vector<ui::CheckBox*> periodBoxes();

    // The date pickers of the election: this form's own and those of the task forms.
    void Elezioni();
    // The station printouts.
    void cmdSSeggio_Click();
    void ElencaSeggi(core::StationKind kind);
    void cmdStampa_Click();
    void cmdStampaSpeciali_Click();
    void printStation(core::StationKind kind, double station);
    void Cancella5();
    void cmdTSeggi_Click();
    void StampAllSpec();
    void printAllStations(core::StationKind kind);
    // Runs one station's rows with the header row; the failure for the person, empty when it ran.
    std::string runStation(const std::vector<ReportRow>& rows, std::string_view reportFile, std::string_view title,
                           bool toPrinter);

    // The overtime printouts.
    void cmdDetermina_Click();
    void cmdImpegno_Click();
    void cmdLRendiconto_Click();
    void cmdContributi_Click();
    void cmdConguaglio_Click();
    void cmdCongA_Click();
    // The rows of an overtime printout: one per employee, the control totals, the period and the
    // rates when there are any, the payment documents. The employees' rows are either built
    // beforehand or, for `people`, built by `rowOf` as they go into the table.
    struct OvertimeRows {
        std::vector<ReportRow> employees;
        ElectionEmployees people;
        std::function<ReportRow(const EmployeeOvertime&)> rowOf;
        ReportRow totals;
        std::optional<ReportRow> period = fixedPeriodRow();
        std::optional<ReportRow> rates;
        std::vector<ReportRow> documents;
    };
    // Adds the rows with the header, runs the report and removes them; a failure is told under the
    // report's title.
    void printOvertime(const OvertimeRows& rows, const std::string& reportFile, const std::string& title);
    // "La stampa di <what> non è riuscita." and the reason, under the printout's title.
    void tellFailure(const std::string& what, const std::string& reason, const std::string& title);

    // The expense statement.
    void cmdRendiconto_Click();
    void cmdCongRend_Click();
    void singleLevelStatement();
    void EuroCom();
    void ProvSub();
    void PolRegSub();
    // Record 1 of "Rendi.tvd"; `stored` false when it has none. False after telling a failure.
    bool readStatement(core::StatementRecord& statement, bool& stored);
    // The station fees recomputed; false after "c'è un errore!!!".
    bool stationFeeStage(core::StatementRecord& statement, StationFeeSummary& fees);
    bool readStatementSideFiles(core::TprovRecord& province, core::DivStRecord& printedMatter);
    // The adjustment's fields while the election has one; false after telling a failure.
    bool adjustmentFields(std::optional<ReportRow>& fields);
    // The statement row and the header row, the report run, the rows removed; a failure is told.
    void printStatement(const ReportRow& row, std::string_view reportFile, std::string_view title);
    // Removes the rows of a statement printout that stops before its report.
    void Cancella6(printout::PrintoutRun& run);
    void tellStatementFailure(const std::string& failure, std::string_view title);
    // The "è incompleto" message of a file whose record the printout needs held in part.
    void tellIncomplete(const std::string& message, std::string_view title);

    std::optional<core::ElectionFolder> election_;
    HeaderTexts header_;
    ExtraPeriods extraPeriods_;   // the periods 4 and 5 of the election searched
};

}  // namespace printouts
