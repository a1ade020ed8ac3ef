#pragma once
// First-round member entry of the normal polling stations: station after station, each member
// appended to "Seggi.tvd" when it is saved, with the correction of a member of the station being
// entered and the resumption of an entry that stopped.
#include "stations/forms/member_entry_form.h"
#include "stations/member_file.h"

namespace stations {

class frmSeggi : public MemberEntryForm {
public:
    explicit frmSeggi(ui::Application& app);

    ui::CommandButton cmdAnnulla{*this, "cmdAnnulla"};
    ui::Label lblSonoSeggio{*this, "lblSonoSeggio"};
    ui::Label lblTariffa{*this, "lblTariffa"};
    ui::TextBox txtTariffe{*this, "txtTariffe"};
    ui::CheckBox Check2{*this, "Check2"};
    ui::TextBox txtProvincia{*this, "txtProvincia"};
    ui::Label Label64{*this, "Label64"};
    ui::CommandButton cmdInserisci{*this, "cmdInserisci"};
    ui::CheckBox Check1{*this, "Check1"};

    // The form's one reload: the entry cancelled as "Annulla" cancels it, and the same election
    // activated again.
    void reloadAfterRefusal() override;

protected:
    void Form_Load() override;
    ui::CheckBox& esteroBox() override { return Check2; }
    std::string tariffType() const override { return txtTariffe.text(); }
    void lockTariffType() override { txtTariffe.setEnabled(false); }
    void birthplaceFound(const std::string& province) override { txtProvincia.setText(province); }
    void highlightMember() override;

private:
    ui::FormDesign design() const;
    void cmdAttiva_Click();
    void cmdSalva_Click();
    void cmdInserisci_Click();
    void cmdAnnulla_Click();
    void Check1_Click();
    void MSFlexGrid1_Click();
    void Trecomp();
    bool SalvaModifica();
    void riprendi();

    void startNewElection();
    // The activation's continuation over a file that holds records; `ask` puts the resume question.
    void continueStoredEntry(const MemberFileState& stored, std::int16_t stations, bool ask);
    void nextStation(const core::StationMemberRecord& last);
    void resumeWithinStation(const MemberFileState& stored);
    void setEntryBoxesEnabled();
};

}  // namespace stations
