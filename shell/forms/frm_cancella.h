#pragma once
// The deletion of an election's data: the person picks an election, searches which groups of
// files it holds, ticks groups (or all of them, which takes the whole folder) and confirms.
#include "core/election_folder.h"
#include "platform/ui/ui.h"

#include <array>
#include <optional>

namespace shell {

class frmCancella : public ui::Form {
public:
    explicit frmCancella(ui::Application& app);

    ui::Label lblTipo{*this, "lblTipo"};
    ui::ComboBox Combo1{*this, "Combo1"};
    ui::Label lblDel{*this, "lblDel"};
    ui::ComboBox Combo2{*this, "Combo2"};
    ui::CommandButton cmdRicerca{*this, "cmdRicerca"};
    ui::CommandButton cmdAnnulla{*this, "cmdAnnulla"};
    ui::CommandButton cmdEsegui{*this, "cmdEsegui"};
    ui::CheckBox Check1{*this, "Check1"};
    ui::CheckBox Check2{*this, "Check2"};
    ui::CheckBox Check3{*this, "Check3"};
    ui::CheckBox Check4{*this, "Check4"};
    ui::CheckBox Check5{*this, "Check5"};
    ui::CheckBox Check6{*this, "Check6"};
    ui::CheckBox Check7{*this, "Check7"};
    ui::CheckBox Check8{*this, "Check8"};
    ui::CheckBox Check9{*this, "Check9"};
    ui::Label Label1{*this, "Label1"};
    ui::Label Label2{*this, "Label2"};
    ui::Menu mnuEsci{*this, "mnuEsci"};

    // A deletion refused over files changed since the search: the same election searched again,
    // the ticks kept.
    void reloadAfterRefusal() override;

    // The election of the last search; nothing once the form is back to idle.
    const std::optional<core::ElectionFolder>& searchedElection() const { return searched_; }

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_MouseMove(int button, int shift, int x, int y) override;

private:
    void Elezioni();
    void Combo1_Click();
    void electionChanged();
    void cmdRicerca_Click();
    void cmdAnnulla_Click();
    void Check1_Click();
    void groupBox_Click(ui::CheckBox& box);
    void Label2_Change();
    void cmdEsegui_Click();

    // Check2 to Check9.
    std::array<ui::CheckBox*, 8> groupBoxes();
    ui::CheckBox& groupBox(int box);
    std::string confirmationText(bool wholeFolder) const;

    std::optional<core::ElectionFolder> searched_;
};

}  // namespace shell
