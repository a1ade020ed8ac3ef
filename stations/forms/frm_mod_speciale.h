#pragma once
// Revision of the members of the special polling stations of an election: a member and his
// substitute changed. The stations are offered as the member file holds them.
#include "stations/forms/member_revision_form.h"

namespace stations {

class frmModSpeciale : public MemberRevisionForm {
public:
    explicit frmModSpeciale(ui::Application& app);

    ui::ComboBox Combo4{*this, "Combo4"};

protected:
    void dateChosen(const core::ElectionFolder& election) override;
    void afterSearchCancelled() override;
    void afterMemberWritten() override;
    void setSearchEnabled(bool enabled) override;
    void leaveEditing() override { cmdDisattiva_Click(); }
    void memberPicked() override { txtComponente.setFocus(); }
    std::string removalQuestion() const override;

private:
    ui::FormDesign design() const;
    void cmdAttiva_Click();
    void mnuCodFisc_Click();
};

}  // namespace stations
