#pragma once
// What the two member revision forms share: the choice of the election, the search of a station
// with its members and substitutes in the grid, edit mode, the member panel with the member's
// substitute, the member's fee from the tariffs and its split with the substitute, the save of a
// member and of his substitute, the fiscal-code boxes and the calculator menu. The normal-station
// form adds the kinds of change with the addition and the deletion of a member.
#include "core/currency.h"
#include "core/election_folder.h"
#include "core/form_reads.h"
#include "core/records/station_kind.h"
#include "core/records/station_member_record.h"
#include "core/records/substitute_record.h"
#include "stations/substitute_fee_split.h"
#include "platform/ui/form_design.h"
#include "platform/ui/ui.h"

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace stations {

class MemberRevisionForm : public ui::Form {
public:
    // Election and station.
    ui::ComboBox Combo1{*this, "Combo1"};
    ui::ComboBox Combo3{*this, "Combo3"};
    ui::TextBox txtDataEle{*this, "txtDataEle"};
    ui::TextBox txtSeggio{*this, "txtSeggio"};
    ui::CommandButton cmdRicerca{*this, "cmdRicerca"};
    ui::CommandButton cmdAnnulla{*this, "cmdAnnulla"};
    ui::TextBox txtSeggiSu{*this, "txtSeggiSu"};
    ui::Label lblFormato{*this, "lblFormato"};
    ui::TextBox txtComposto{*this, "txtComposto"};
    ui::ComboBox Combo2{*this, "Combo2"};
    ui::CommandButton cmdPrecedente{*this, "cmdPrecedente"};
    ui::CommandButton cmdSuccessivo{*this, "cmdSuccessivo"};
    ui::CommandButton cmdAttiva{*this, "cmdAttiva"};
    ui::CommandButton cmdDisattiva{*this, "cmdDisattiva"};
    ui::CommandButton cmdSalva{*this, "cmdSalva"};
    ui::CommandButton cmdAnnulla1{*this, "cmdAnnulla1"};
    ui::Grid MSFlexGrid1{*this, "MSFlexGrid1"};
    // The member panel: the member, then his substitute.
    ui::Frame Frame1{*this, "Frame1"};
    ui::TextBox Text1{*this, "Text1"};
    ui::TextBox txtCompo{*this, "txtCompo"};
    ui::TextBox txtSiNo{*this, "txtSiNo"};
    ui::TextBox txtComponente{*this, "txtComponente"};
    ui::TextBox txtNome{*this, "txtNome"};
    ui::TextBox txtIndirizzo{*this, "txtIndirizzo"};
    ui::TextBox txtFisc{*this, "txtFisc"};
    ui::TextBox txtImporto{*this, "txtImporto"};
    ui::CheckBox Check1{*this, "Check1"};
    ui::CheckBox Check2{*this, "Check2"};
    ui::Label lblSostituto{*this, "lblSostituto"};
    ui::TextBox txtSostituto{*this, "txtSostituto"};
    ui::Label lblNomeS{*this, "lblNomeS"};
    ui::TextBox txtNomeS{*this, "txtNomeS"};
    ui::Label lblIndirizzo2{*this, "lblIndirizzo2"};
    ui::TextBox txtIndirizzo2{*this, "txtIndirizzo2"};
    ui::Label lblFisc2{*this, "lblFisc2"};
    ui::TextBox txtFisc2{*this, "txtFisc2"};
    ui::Label lblImporto2{*this, "lblImporto2"};
    ui::TextBox txtImporto2{*this, "txtImporto2"};
    ui::Label lblPercent{*this, "lblPercent"};
    ui::TextBox txtPercent{*this, "txtPercent"};
    // Which fiscal-code box the calculator fills: "1" the member's, "0" another.
    ui::Label Label19{*this, "Label19"};
    ui::Menu mnuCodFisc{*this, "mnuCodFisc"};
    ui::Menu mnuEsci{*this, "mnuEsci"};

    // The calculator's entry: its code goes into the code box of the panel on screen. Where it
    // went decides whether the calculator stays for the next code.
    enum class CodeTakenBy { ScrutatoreBeingAdded, MemberPanel, NoBox };
    virtual CodeTakenBy takeFiscalCode(const std::string& code);

    // The form's one reload: the member given up as "Annulla" gives him up, and the station
    // searched again, the form staying in the mode the person chose.
    void reloadAfterRefusal() override;

protected:
    MemberRevisionForm(ui::Application& app, std::string className, core::StationKind kind);

    // The design rows, in tab order: the election and search row, the edit buttons, the grid, the
    // member panel; the form puts its own rows between them.
    std::vector<ui::ControlDesign> searchRows(bool stationList) const;
    std::vector<ui::ControlDesign> editRows() const;
    std::vector<ui::ControlDesign> panelRows() const;
    std::vector<ui::ControlDesign> saveRows() const;
    std::vector<ui::MenuDesign> menuRows() const;
    // What the table does not hold, once the form has applied it.
    void finishSharedDesign();

    void Form_Load() override;
    void Form_Activate() override;

    // Where the two forms differ.
    virtual void dateChosen(const core::ElectionFolder& election) = 0;
    virtual void afterSearchCancelled() = 0;
    virtual void afterMemberAbandoned() {}
    virtual void afterMemberWritten() = 0;
    virtual void setSearchEnabled(bool enabled);
    // False when the click must do nothing more (the kinds of change say so).
    virtual bool gridClickAllowed(bool /*substituteRow*/) { return true; }
    virtual bool deletePicking() const { return false; }
    virtual void showDeletePanel(bool /*shown*/) {}
    virtual void fillDeletePanel(const core::StationMemberRecord&) {}
    virtual void memberPicked() = 0;
    // Empties the boxes of the form's own panels, as a fresh open shows them (the reload).
    virtual void emptyOwnPanels() {}
    // True when the form's own kind of change took the save.
    virtual bool saveOwnKind() { return false; }
    // The form's own way out of edit mode, which searches the station again.
    virtual void leaveEditing() = 0;
    virtual std::string removalQuestion() const = 0;

    // The handlers both forms run the same way.
    void cmdRicerca_Click();
    void startEditing();
    void leaveEditMode();
    // An election deleted meanwhile: the form as opened now, its type picked again, nothing searched.
    void standWithoutElection(const std::string& type);
    bool searchOnLeaving_ = true;  // leaving edit mode searches the station again
    void cmdDisattiva_Click();
    void cmdAnnulla1_Click();
    void fiscalBoxGotFocus(const char* selector);
    void fiscalBoxLostFocus(ui::TextBox& box);
    // Shows the calculator, names it this form's and fills it with the names of the box entered.
    void fillCalculator(const std::string& surname, const std::string& name);
    void calculatorNames();

    // The election the boxes name; a refused type or date gives the archive message.
    std::optional<core::ElectionFolder> chosenElection();
    void notInArchive();
    void showFailure(const std::string& text);
    // The boxes a member record is shown in: the member panel's, or the deletion panel's.
    struct MemberBoxes {
        ui::TextBox& surname;
        ui::TextBox& name;
        ui::TextBox& address;
        ui::TextBox& role;
        ui::TextBox& participation;
        ui::TextBox& fiscalCode;
        ui::TextBox& fee;
        ui::TextBox& number;
    };
    // Shows the member in the boxes, and his station count in the stations box.
    void showMemberIn(const MemberBoxes& boxes, const core::StationMemberRecord& member);
    // The tariff of the member's role; a missing tariff or an unreadable file is told.
    std::optional<core::Currency> tariffFee();
    // The record at `record` of the member file; nothing when the file holds none there (`failed`
    // when it could not be read, which has been told).
    std::optional<core::StationMemberRecord> storedMember(const core::ElectionFolder& election, std::int64_t record,
                                                         bool& failed);

    core::StationKind kind_;
    std::int64_t label9_ = 0;
    // The member and substitute files as the search read them: members are written back by their
    // place in the file.
    // The count of the station as the search found it; rows after it are substitutes.
    double searchedCount_ = 0;

private:
    void wireShared();
    void Combo1_Click();
    void Combo3_Click();
    void stepStation(int step);
    void MSFlexGrid1_Click();
    // `samePicked`: the member was the one on screen already.
    void loadMember(std::int64_t record, bool deleting, bool samePicked);
    void showMember(const core::StationMemberRecord& member);
    void showSubstitute(const core::SubstituteRecord& substitute);
    // The substitute's part of the panel as for a member who never had one.
    void showNoSubstitute();
    void CompSos(int row);
    void cmdSalva_Click();
    void Check1_Click();
    void txtImporto_GotFocus();
    void txtImporto_LostFocus();
    void txtImporto2_LostFocus();
    void txtPercent_LostFocus();
    // An amount box read back as the amount shown; nothing when it shows none.
    static std::optional<core::Currency> amountIn(const ui::TextBox& box);
    std::optional<core::Currency> substituteOnScreen() const;
    core::Currency base() const;
    bool showSplit(const std::optional<FeeSplit>& split, bool negative);
    // The substitute's removal or store and the member's record: one save.
    bool storeRevision(const core::ElectionFolder& election, bool removing, bool substituting);
    bool EliminaSos(const core::ElectionFolder& election);
    bool checkSubstituteSave();
    std::optional<std::string> SalvaSos(const core::ElectionFolder& election);
    bool writeMember(const core::ElectionFolder& election);
    void setSubstituteBoxesVisible(bool visible);
    void shapeGrid();

    std::vector<std::int64_t> List1_;                           // member record of grid row k at k - 1
    std::vector<std::pair<int, std::int64_t>> substituteRows_;  // grid row, substitute record
    std::int64_t label16_ = 0;
    // The member's fee before his substitute's share was taken out of it.
    std::optional<core::Currency> base_;
};

}  // namespace stations
