#pragma once
// What the two member entry forms share: the election and station boxes, the boxes of one member
// and their handlers (role from the member number, birthplace lookup, fiscal code, fee from the
// tariff), the grid of the station and the member record kept in memory. Each form adds its own
// activation, save and the boxes only it has.
#include "core/election_folder.h"
#include "core/records/station_kind.h"
#include "core/records/station_member_record.h"
#include "platform/ui/form_design.h"
#include "platform/ui/ui.h"
#include "stations/member_screen.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace stations {

class MemberEntryForm : public ui::Form {
public:
    ui::Label lblTipo{*this, "lblTipo"};
    ui::ComboBox Combo1{*this, "Combo1"};
    ui::Label lblDel{*this, "lblDel"};
    ui::TextBox txtDataEle{*this, "txtDataEle"};
    ui::Label lblSeggio{*this, "lblSeggio"};
    ui::TextBox txtSeggio{*this, "txtSeggio"};
    ui::CommandButton cmdAttiva{*this, "cmdAttiva"};
    ui::TextBox txtSonoSeggio{*this, "txtSonoSeggio"};
    ui::Label lblFormato{*this, "lblFormato"};
    ui::TextBox txtComposto{*this, "txtComposto"};
    ui::Label Label3{*this, "Label3"};
    ui::Shape Shape1{*this, "Shape1"};
    ui::Label lblCognome{*this, "lblCognome"};
    ui::TextBox txtCompo1{*this, "txtCompo1"};
    ui::Label lblNome{*this, "lblNome"};
    ui::TextBox txtNome1{*this, "txtNome1"};
    ui::Label lblIndirizzo{*this, "lblIndirizzo"};
    ui::TextBox txtIndi1{*this, "txtIndi1"};
    ui::OptionButton Option2{*this, "Option2"};
    ui::OptionButton Option1{*this, "Option1"};
    ui::Label lblNato{*this, "lblNato"};
    ui::TextBox txtNasco1{*this, "txtNasco1"};
    ui::Label lblDove{*this, "lblDove"};
    ui::TextBox txtDove1{*this, "txtDove1"};
    ui::TextBox txtQualifica1{*this, "txtQualifica1"};
    ui::Label lblSiNo{*this, "lblSiNo"};
    ui::TextBox txtSiNo1{*this, "txtSiNo1"};
    ui::Label lblCodFisc{*this, "lblCodFisc"};
    ui::TextBox txtCodFisc1{*this, "txtCodFisc1"};
    ui::Label lblOnor{*this, "lblOnor"};
    ui::TextBox txtOnor1{*this, "txtOnor1"};
    ui::CommandButton cmdSalva{*this, "cmdSalva"};
    ui::Grid MSFlexGrid1{*this, "MSFlexGrid1"};
    // Hidden: they only feed the fiscal code.
    ui::TextBox txtCognome{*this, "txtCognome"};
    ui::TextBox txtNome{*this, "txtNome"};
    ui::TextBox txtDataNascita{*this, "txtDataNascita"};
    ui::TextBox Text1{*this, "Text1"};
    ui::TextBox txtSesso{*this, "txtSesso"};
    ui::TextBox txtCodiceFiscale{*this, "txtCodiceFiscale"};
    ui::TextBox Text2{*this, "Text2"};
    ui::TextBox Text3{*this, "Text3"};
    ui::Label Label16{*this, "Label16"};
    ui::Menu mnuEsci{*this, "mnuEsci"};

protected:
    MemberEntryForm(ui::Application& app, std::string className, core::StationKind kind);

    // The form's own boxes that the shared handlers use.
    virtual ui::CheckBox& esteroBox() = 0;
    virtual std::string tariffType() const = 0;
    virtual void lockTariffType() = 0;
    virtual void birthplaceFound(const std::string& /*province*/) {}
    virtual void highlightMember() = 0;

    void Form_Load() override;

    // The design rows of the shared controls, for the form to put in its table in this order with
    // its own rows between them, as the screen shows them: the election line, the station line,
    // the boxes of a member in the tab order of the member's path (with the form's Estero box),
    // the grid and hidden boxes.
    std::vector<ui::ControlDesign> electionRows() const;
    std::vector<ui::ControlDesign> stationRows() const;
    std::vector<ui::ControlDesign> memberRows(const std::string& esteroBoxName) const;
    std::vector<ui::ControlDesign> gridAndHiddenRows() const;
    // What the table does not hold, once the form has applied it.
    void finishSharedDesign();

    // "Attiva" as the load the person asks for that it is (platform/ui/fresh_load.h): once
    // `activate` has put the entry up (the button no longer to be clicked), the files it read count
    // as read now, so that a change another window made before it does not refuse the entry's saves.
    void activateAfresh(const std::function<void()>& activate);

    // The election of the boxes, when type and date can name one; nothing otherwise.
    std::optional<core::ElectionFolder> election() const;
    // The boxes as the save stores them.
    MemberScreen screen() const;
    // Shows a refused save and puts the focus on the box at fault; true when the save may go on.
    bool acceptSave(const std::optional<SaveRefusal>& refusal, ui::Control& stationBox);
    // A failed write or read, naming the file; nothing goes on as if it had worked.
    void showFailure(const std::string& text);

    // The grid with `count` member rows below its header row, laid out as for a new station.
    void shapeGrid(double count);
    void fillGridRow(int row, const std::array<std::string, 7>& cells);
    void fillGridFromScreen(int row);
    // Rows 1 to k from the last k records of the member file.
    bool refillGrid(std::int64_t recordCount, int k);

    void setMemberBoxesEnabled(bool enabled);
    void clearMemberBoxes();
    // What the two forms show alike before an activation: no election active, no station, no
    // member, the grid of none; the election's type, date and number of stations kept.
    void clearSharedEntry();
    // The role of the member number, as Label3's Change sets it.
    void showRole(double memberNumber);
    // Entry resumed after the last stored member goes on with that member's participation.
    void showStoredParticipation(const core::StationMemberRecord& last);

    core::StationKind kind_;
    core::StationMemberRecord record_;
    // The election activated: its boxes are locked from then on, and every read and write of the
    // member file is of this election. Nothing before an activation and after a cancel.
    std::optional<core::ElectionFolder> active_;

private:
    void wireShared();
    void Label3_Change();
    void txtNasco1_LostFocus();
    void txtDove1_LostFocus();
    void txtCodFisc1_GotFocus();
    void txtCodiceFiscale_Change();
    void txtCodFisc1_LostFocus();
    void txtOnor1_GotFocus();
    void txtOnor1_LostFocus();
    void txtComposto_Change();
};

}  // namespace stations
