#pragma once
// The revision of an election's stored expense statement: "Ricerca" shows the statement with the
// fees and the overtime summed again, "Modifica" unlocks the items the election type lets the
// person correct, leaving the advances works out the balance, and "Salva" writes the statement
// back with the side records its type needs.
#include "core/records/div_st_record.h"
#include "core/records/statement_record.h"
#include "core/records/tprov_record.h"
#include "platform/ui/ui.h"
#include "statement/forms/statement_form.h"

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace statement {

class frmModRend : public StatementForm {
public:
    explicit frmModRend(ui::Application& app);

    ui::Frame Frame1{*this, "Frame1"};  // around the statement's rows
    // --- the labels and frames of the rows this form names its own way ---
    ui::Label Label5{*this, "Label5"};    // "Maggiorazione", never shown
    ui::Frame Frame19{*this, "Frame19"};  // Text1's
    ui::Label Label13{*this, "Label13"};  // the postal row's second caption line
    ui::Label Label15{*this, "Label15"};  // "Comune" over txtCartRegione
    ui::Label Label9{*this, "Label9"};    // "REGIONE" over txtCartRegione
    ui::Label Label16{*this, "Label16"};
    ui::Label Label11{*this, "Label11"};

    // --- never shown: the frame of the overtime shares ---
    ui::Frame Frame18{*this, "Frame18"};
    ui::Label Label6{*this, "Label6"};
    ui::Label Label8{*this, "Label8"};

    // --- the commands of the revision ---
    ui::CommandButton cmdRicerca{*this, "cmdRicerca"};
    ui::Label Label14{*this, "Label14"};  // "R" while a search's choices are being restored
    ui::CheckBox Check1{*this, "Check1"};
    ui::Label Label4{*this, "Label4"};    // "M" once the advances have been left

protected:
    void Form_Load() override;
    void layOut(const std::string& T) override;
    void forgetElection() override;
    bool printedSharesOpen() const override;
    void printedSharesShown() override;
    bool countsPrintedShares() const override;
    bool computeBalance() override;
    std::vector<ui::TextBox*> checkedAtSave() override;
    void statementSaved() override;

private:
    // Frame3's caption where the presidents' row holds the phone connections instead.
    static constexpr std::string_view kPhoneCalls = "Spese collegamenti telefonici";

    void wireEvents();

    // The search and "Annulla".
    void cmdRicerca_Click();
    void showStored(const core::StatementRecord& record);
    void VediTotProv(const std::optional<core::TprovRecord>& stored);
    void VediDivStamp(const std::optional<core::DivStRecord>& stored);
    void formatBoxes(std::initializer_list<ui::TextBox*> boxes);
    void emptyAmounts();
    void cmdAnnulla_Click();

    // "Modifica".
    void Check1_Click();

    // The postal shares and the boxes with more to do when left.
    bool gateOpen() const;
    void Option3_Click();
    void Option4_Click();
    void Text1_LostFocus();
    void txtCartStato_LostFocus();
    void txtMissioni_LostFocus();
    void txtAcconti_LostFocus();
};

}  // namespace statement
