#pragma once
// Revision of the members of the normal polling stations of an election: a member and his
// substitute changed, a Scrutatore added to a station, a member deleted from it.
#include "stations/forms/member_revision_form.h"

namespace stations {

class frmModSeggi : public MemberRevisionForm {
public:
    explicit frmModSeggi(ui::Application& app);

    ui::CheckBox Check3{*this, "Check3"};
    ui::CheckBox Check4{*this, "Check4"};
    ui::CheckBox Check5{*this, "Check5"};
    // The Scrutatore being added.
    ui::Frame Frame2{*this, "Frame2"};
    ui::TextBox Text3{*this, "Text3"};
    ui::TextBox Text5{*this, "Text5"};
    ui::TextBox Text4{*this, "Text4"};
    ui::TextBox Text7{*this, "Text7"};
    ui::TextBox Text2{*this, "Text2"};
    ui::TextBox Text6{*this, "Text6"};
    ui::TextBox Text9{*this, "Text9"};
    ui::TextBox Text8{*this, "Text8"};
    // The member being deleted.
    ui::Frame Frame3{*this, "Frame3"};
    ui::TextBox Text11{*this, "Text11"};
    ui::TextBox Text13{*this, "Text13"};
    ui::TextBox Text12{*this, "Text12"};
    ui::TextBox Text15{*this, "Text15"};
    ui::TextBox Text10{*this, "Text10"};
    ui::TextBox Text14{*this, "Text14"};
    ui::TextBox Text17{*this, "Text17"};
    ui::TextBox Text16{*this, "Text16"};

    // The Scrutatore being added takes the code before the member panel.
    CodeTakenBy takeFiscalCode(const std::string& code) override;

protected:
    void dateChosen(const core::ElectionFolder& election) override;
    void afterSearchCancelled() override { txtSeggio.setFocus(); }
    void afterMemberAbandoned() override;
    void afterMemberWritten() override;
    bool gridClickAllowed(bool substituteRow) override;
    bool deletePicking() const override { return Check5.value() == 1; }
    void showDeletePanel(bool shown) override { Frame3.setVisible(shown); }
    void fillDeletePanel(const core::StationMemberRecord& member) override;
    void memberPicked() override;
    void emptyOwnPanels() override;
    bool saveOwnKind() override;
    void leaveEditing() override;
    std::string removalQuestion() const override;

private:
    ui::FormDesign design() const;
    void cmdAttiva_Click();
    void kindClicked(ui::CheckBox& box);
    void Aggiungi();
    void AggiungiReverse();
    void EliminaComp();
    void Text8_GotFocus();
    void mnuCodFisc_Click();
};

}  // namespace stations
