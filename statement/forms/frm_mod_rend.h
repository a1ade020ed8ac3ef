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

    // The labels named alike on both forms are, here: Label5 "Maggiorazione", never shown; Label13
    // the postal row's second caption line; Label15 "Comune" and Label9 "REGIONE" over
    // txtCartRegione; Label16 and Label11 empty lines of the booths and of the advances; Label6 and
    // Label8 in Frame18, the never-shown frame of the overtime shares; Label14 "R" while a
    // search's choices are being restored, Label4 "M" once the advances have been left. Frame19 is
    // Text1's.
    ui::Frame Frame1{*this, "Frame1"};  // around the statement's rows
    ui::Frame Frame18{*this, "Frame18"};
    ui::CommandButton cmdRicerca{*this, "cmdRicerca"};
    ui::CheckBox Check1{*this, "Check1"};

protected:
    void Form_Load() override;
    void layOut(const std::string& T) override;
    void forgetElection() override;
    bool printedSharesOpen() const override;
    bool printedMatterTypeable() const override;
    void printedSharesShown() override;
    bool countsPrintedShares() const override;
    bool computeBalance() override;
    std::vector<ui::TextBox*> checkedAtSave() override;
    void statementSaved() override;
    void loadAgain() override;
    void reopenItems() override;
    void cmdAnnulla_Click() override;
    void clearBeyondAnnulla() override;

private:
    // Frame3's caption where the presidents' row holds the phone connections instead.
    static constexpr std::string_view kPhoneCalls = "Spese collegamenti telefonici";


    // The search and "Annulla".
    void cmdRicerca_Click();
    // The stored statement in its boxes: those of the amounts past `held` bytes (a statement cut
    // short) are returned, to be left empty.
    std::vector<std::string_view> showStored(const core::StatementRecord& record, std::size_t held);
    // A box whose figure the search works out from the election's files, never typed.
    bool isWorkedOut(const ui::TextBox& box) const;
    // An amount of a side record into its box; empty where the record, cut short, lacks it.
    void showSide(ui::TextBox& box, const std::string& amount);
    void VediTotProv(const std::optional<core::TprovRecord>& stored);
    void VediDivStamp(const std::optional<core::DivStRecord>& stored);
    void formatBoxes(std::initializer_list<ui::TextBox*> boxes);
    void emptyAmounts();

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
