#pragma once
// The entry of an election's expense statement: the election is chosen, "Inserimento" fills the
// fees and the overtime from the election's files, the person types the other items and the
// advances, the form works out the total and the balance, and "Salva" stores the statement with
// the side records its type needs, never over one already entered.
#include "core/message.h"
#include "platform/db/binding.h"
#include "platform/ui/ui.h"
#include "statement/forms/statement_form.h"

#include <optional>
#include <string>
#include <vector>

namespace statement {

class frmInsRend : public StatementForm {
public:
    explicit frmInsRend(ui::Application& app);

    // The labels named alike on both forms are, here: Label4 "Maggiorazione" and Label15
    // "Differenza", never shown; Label9 over txtTotProv; Label8 the postal item's second caption
    // line; Label11 "REGIONE" and Label13 "COMUNE" over txtCartRegione; Label14 and Label16 empty
    // lines of the booths and of the advances; Label5 and Label6 in Frame19, the never-shown frame
    // of the overtime shares.
    ui::Frame Frame20{*this, "Frame20"};  // Text1's
    ui::CommandButton cmdAnteprima{*this, "cmdAnteprima"};

    // Report-table bindings the form carries; nothing on it fills or reads them.
    db::Binding Data1, Data2;

protected:
    void Form_Load() override;
    void layOut(const std::string& T) override;
    void forgetElection() override;
    bool printedSharesOpen() const override;
    bool computeTotal() override;
    bool computeBalance() override;
    std::vector<ui::TextBox*> checkedAtSave() override;
    bool mayStore() override;
    void statementSaved() override;
    void loadAgain() override;
    std::optional<core::Message> DivStamp() override;
    void cmdAnnulla_Click() override;
    void clearBeyondAnnulla() override;
    // The items and the save locked, as the form loads them.
    void lockItems();

private:

    // Starting a statement.
    void cmdAnteprima_Click();
    bool onorari();
    bool straordinari();
    bool straordinari2();
    bool Straordinari4();
    bool Speciali();
    void refuseStart(const core::Message& message);

    // The items.
    void Text1_LostFocus();
    void txtIndennità_LostFocus();
    void txtCartStato_LostFocus();
    void Option3_Click();
    void Option4_Click();
    void txtMissioni_LostFocus();
    void txtAcconti_LostFocus();
};

}  // namespace statement
