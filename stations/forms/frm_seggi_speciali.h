#pragma once
// First-round member entry of the special polling stations: for each station the person types its
// number and member count; the stations are counted in their order of entry up to the number of
// special stations of the election. Members are appended to "Speciale.tvd" as they are saved.
#include "stations/forms/member_entry_form.h"
#include "stations/member_file.h"

namespace stations {

class frmSeggiSpeciali : public MemberEntryForm {
public:
    explicit frmSeggiSpeciali(ui::Application& app);

    ui::Label lblOrdinale{*this, "lblOrdinale"};
    ui::Label Label62{*this, "Label62"};
    ui::Label lblSonoSeggio{*this, "lblSonoSeggio"};
    ui::Label lblTariffa{*this, "lblTariffa"};
    ui::ComboBox Combo2{*this, "Combo2"};
    ui::Label Label63{*this, "Label63"};
    ui::Label Label9{*this, "Label9"};
    ui::CheckBox Check1{*this, "Check1"};
    ui::Label Label8{*this, "Label8"};
    ui::Frame Frame2{*this, "Frame2"};
    ui::Label Label64{*this, "Label64"};
    ui::CommandButton Command1{*this, "Command1"};

    // The form's one reload: the form as it opened, and the same election activated again.
    void reloadAfterRefusal() override;

protected:
    void Form_Load() override;
    void Form_Activate() override;
    ui::CheckBox& esteroBox() override { return Check1; }
    std::string tariffType() const override { return Combo2.text(); }
    void lockTariffType() override { Combo2.setEnabled(false); }
    // The member row at rest: the dark teal of the design.
    void paintRest();
    void highlightMember() override;

private:
    ui::FormDesign design() const;
    void cmdAttiva_Click();
    void cmdSalva_Click();
    void Combo2_GotFocus();
    void Trecomp();
    void QualiSono();

    void continueStoredEntry(const MemberFileState& stored, int count, const std::string& list, bool ask);
    void resumeStation(const MemberFileState& stored, int count);
    void beginStation(int count);
    void startOnEmptyFile();
    void enableMemberEntry();
    void closeElectionBoxes(const char* caption);
};

}  // namespace stations
