#pragma once
// What the two statement forms share: the statement's items and the election's pickers, the
// colours of the amount boxes, of their frames and of the options, the choice of the election,
// the checks of a box left, the printed-matter options, the total and the balance, and "Salva",
// which stores the statement with the side records its type needs. The entry form adds
// "Inserimento" and its never-overwrite rule; the revision form adds the search and "Modifica".
#include "core/currency.h"
#include "core/election_folder.h"
#include "core/form_reads.h"
#include "core/message.h"
#include "core/records/div_st_record.h"
#include "core/records/statement_record.h"
#include "core/records/tprov_record.h"
#include "platform/ui/form_design.h"
#include "platform/ui/ui.h"
#include "statement/statement_slots.h"

#include <initializer_list>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace statement {

inline constexpr ui::Color kAmountBack = ui::rgb(236, 255, 252);
inline constexpr ui::Color kFrameRest = ui::rgb(142, 210, 230);
inline constexpr ui::Color kFrameHighlight = ui::rgb(165, 205, 202);
inline constexpr ui::Color kOptionChosen = ui::rgb(255, 0, 0);
inline constexpr ui::Color kOptionOther = ui::rgb(0, 0, 192);

// Option1's caption in the "Referendum_Comunali" layout.
inline constexpr std::string_view kHalfSplit = "L'importo totale sarà ripartito 1/2 Comune  e  1/2 Stato";

void setShown(std::initializer_list<ui::Control*> controls, bool visible);
void enable(std::initializer_list<ui::Control*> controls, bool enabled);

// An amount as a box shows it, and what a box is worth in a sum (an empty box or one holding no
// amount counts 0).
std::string amountText(core::Currency amount);
core::Currency amountOf(const ui::TextBox& box);

// An item's frame in `color`, with the labels and options it holds, which have no colour of
// their own over it.
void paintFrame(ui::Frame& frame, ui::Color color);

class StatementForm : public ui::Form {
public:
    // --- the statement's items, top to bottom; each form names some labels and frames its own way ---
    ui::Frame Frame4{*this, "Frame4"};
    ui::TextBox txtStraordinario{*this, "txtStraordinario"};
    ui::Frame Frame2{*this, "Frame2"};
    ui::TextBox txtOnorari{*this, "txtOnorari"};
    ui::Frame Frame17{*this, "Frame17"};
    ui::TextBox txtSpeciali{*this, "txtSpeciali"};
    ui::Frame Frame3{*this, "Frame3"};
    ui::TextBox txtIndennità{*this, "txtIndennità"};
    ui::TextBox txtMagMis{*this, "txtMagMis"};
    ui::Frame Frame7{*this, "Frame7"};
    ui::TextBox txtStampanti{*this, "txtStampanti"};
    ui::OptionButton Option1{*this, "Option1"};
    ui::OptionButton Option2{*this, "Option2"};
    ui::Label Label1{*this, "Label1"};
    ui::TextBox txtTotStato{*this, "txtTotStato"};
    ui::TextBox txtTotProv{*this, "txtTotProv"};
    ui::Label Label10{*this, "Label10"};
    ui::TextBox txtTotComune{*this, "txtTotComune"};
    ui::Frame Frame8{*this, "Frame8"};
    ui::TextBox txtTrasporti{*this, "txtTrasporti"};
    ui::Frame Frame10{*this, "Frame10"};
    ui::TextBox txtDisciplina{*this, "txtDisciplina"};
    ui::TextBox Text1{*this, "Text1"};
    ui::Frame Frame9{*this, "Frame9"};
    ui::TextBox txtAssunzioni{*this, "txtAssunzioni"};
    ui::OptionButton Option3{*this, "Option3"};
    ui::OptionButton Option4{*this, "Option4"};
    ui::TextBox txtCartRegione{*this, "txtCartRegione"};
    ui::Label Label12{*this, "Label12"};
    ui::TextBox txtCartStato{*this, "txtCartStato"};
    ui::Frame Frame11{*this, "Frame11"};
    ui::TextBox txtNecessità{*this, "txtNecessità"};
    ui::Frame Frame12{*this, "Frame12"};
    ui::TextBox txtMissioni{*this, "txtMissioni"};
    ui::Frame Frame13{*this, "Frame13"};
    ui::TextBox txtTotale{*this, "txtTotale"};
    ui::Frame Frame14{*this, "Frame14"};
    ui::TextBox txtAcconti{*this, "txtAcconti"};
    ui::Label Label17{*this, "Label17"};
    ui::TextBox txtFraz{*this, "txtFraz"};
    ui::Frame Frame15{*this, "Frame15"};
    ui::TextBox txtDifferenza{*this, "txtDifferenza"};

    // --- never shown: the overtime shares, and a place kept for other expenses ---
    ui::TextBox txtCarico{*this, "txtCarico"};
    ui::Label Label7{*this, "Label7"};
    ui::TextBox txtCarico2{*this, "txtCarico2"};
    ui::Frame Frame5{*this, "Frame5"};
    ui::Frame Frame6{*this, "Frame6"};
    ui::TextBox txtAta{*this, "txtAta"};

    // --- labels and a frame both forms have under the same names, each form placing and using
    // them its own way (its header says how) ---
    ui::Label Label4{*this, "Label4"};
    ui::Label Label5{*this, "Label5"};
    ui::Label Label6{*this, "Label6"};
    ui::Label Label8{*this, "Label8"};
    ui::Label Label9{*this, "Label9"};
    ui::Label Label11{*this, "Label11"};
    ui::Label Label13{*this, "Label13"};
    ui::Label Label14{*this, "Label14"};
    ui::Label Label15{*this, "Label15"};
    ui::Label Label16{*this, "Label16"};
    ui::Frame Frame19{*this, "Frame19"};

    // --- the election and the commands both forms have ---
    ui::Frame Frame16{*this, "Frame16"};
    ui::Label Label2{*this, "Label2"};
    ui::ComboBox Combo1{*this, "Combo1"};
    ui::Label Label3{*this, "Label3"};
    ui::ComboBox Combo2{*this, "Combo2"};
    ui::TextBox txtDataEle{*this, "txtDataEle"};
    ui::CommandButton cmdSalva{*this, "cmdSalva"};
    ui::CommandButton cmdAnnulla{*this, "cmdAnnulla"};

    ui::Menu mnuEsci{*this, "mnuEsci"};

    // The form's one reload after a refused save: the items emptied as "Annulla" empties them, the
    // same election picked again, and its figures read again as the form's search or
    // "Inserimento" reads them.
    void reloadAfterRefusal() override;

protected:
    StatementForm(ui::Application& app, std::string className);

    void Form_Activate() override;

    // The form's design, then the colours, the tooltips and the shared events: `hires` is Text1's
    // frame, `overtime` the never-shown frame of the overtime shares, `postalUnsplit` the postal
    // option "Senza Riparto".
    void applyStatementDesign(const ui::FormDesign& design, ui::Frame& hires, ui::Frame& overtime,
                              ui::OptionButton& postalUnsplit);

    // Where the two forms differ.
    // The layout the type picked in Combo1 gives the form (`T` its text as it stands).
    virtual void layOut(const std::string& T) = 0;
    // Another election is on the pickers than the one the statement on screen belongs to.
    virtual void forgetElection() = 0;
    virtual void cmdAnnulla_Click() = 0;
    // Before the reload reads the election again: the form as it loaded, as far as "Annulla"
    // does not bring it back.
    virtual void clearBeyondAnnulla() {}
    // Whether the printed-matter options show or hide the typed shares, and what the form does
    // once they are shown.
    virtual bool printedSharesOpen() const = 0;
    virtual void printedSharesShown() {}
    // Whether choosing the single printed-matter amount opens its box for typing.
    virtual bool printedMatterTypeable() const { return true; }
    // Whether the typed printed-matter shares on show count in the total.
    virtual bool countsPrintedShares() const { return false; }
    // Whether the total adds the typed printed-matter shares on top of the printed matter.
    bool printedSharesInTotal() const;
    // The total (the sum of the items, unless the form does more) and the balance, as leaving
    // their boxes and "Salva" work them out.
    virtual bool computeTotal();
    virtual bool computeBalance() = 0;
    // The boxes "Salva" checks for an amount before anything else, in the order it checks them.
    virtual std::vector<ui::TextBox*> checkedAtSave() = 0;
    // False when "Salva" must store nothing (the form has told why).
    virtual bool mayStore() { return true; }
    virtual void statementSaved() = 0;
    // The statement's election read from its files, as the form's search or "Inserimento" reads it.
    virtual void loadAgain() = 0;
    // A save refused for a line the person must put right: the form lets the items be changed.
    virtual void reopenItems() {}
    // The printed-matter shares into their side record.
    virtual std::optional<core::Message> DivStamp();

    // The handlers both forms run the same way.
    void forgetElectionIfChanged();
    void mnuEsci_Click();
    // A box left: false when it holds no amount (a person leaving it is told and sent back);
    // amount_LostFocus then normalises its text and puts `rest`, when given, back to its resting
    // colour.
    bool acceptLeaving(ui::TextBox& box);
    std::string captionBeside(const ui::TextBox& box) const;
    bool amount_LostFocus(ui::TextBox& box, ui::Frame* rest);
    // The box's amount in its shown form ("" as 0,00), but for an amount the stored statement
    // lacks that is still empty: that stays empty until typed.
    void normaliseAmount(ui::TextBox& box);
    // The box lights `frame` while it has the focus, and is normalised when left.
    void wireAmountBox(ui::TextBox& box, ui::Frame& frame, ui::Frame* rest);
    void lightWhileFocused(ui::TextBox& box, ui::Frame& frame);
    void txtTotComune_LostFocus();
    // `target` := `first` + `second`; false, telling, when the sum is too large.
    bool sumInto(ui::TextBox& target, const ui::TextBox& first, const ui::TextBox& second);
    void Option1_Click();
    void Option2_Click();
    void resetOptions(std::initializer_list<ui::OptionButton*> options);
    // The items of the statement emptied, as "Annulla" does.
    void clearItems();

    // Total and balance. showAmount puts an amount worked out into its box; a sum out of range is
    // told instead.
    bool showAmount(ui::TextBox& box, const std::optional<core::Currency>& amount);
    bool sumTotal();
    void txtTotale_Change();
    const ui::TextBox& balanceBase() const;
    bool showBalance();
    void txtDifferenza_Change();
    // "Salva" waits for the advances; it belongs to the statement's election, none when another
    // election has been chosen since.
    void offerSave();

    // False when a box holds no amount; the first such box is told and gets the focus.
    bool allAmounts(const std::vector<ui::TextBox*>& boxes);
    // False when a line whose shares are shown is not their sum; the line is told and gets the focus.
    bool sharesAddUp();
    // False while an amount the stored statement lacked (a file cut short) is still empty: it is
    // told, and the items open again for it, so that no amount is stored as 0 that nobody typed.
    bool missingItemsTyped();
    // True while such an amount is still empty (the advances counted only with `advancesToo`):
    // the total and the balance are not worked out over it as if it were 0.
    bool itemsLacking(bool advancesToo) const;
    // True for the box of such an amount while it is empty.
    bool lacking(const ui::TextBox& box) const;
    void cmdSalva_Click();
    std::optional<core::Message> majormis();
    std::optional<core::Message> TotProv();

    std::string type() const;
    void tell(const core::Message& message);

    // The election of the statement on screen ("Inserimento" started it, or a search loaded it);
    // "Salva" writes there.
    std::optional<core::ElectionFolder> election_;
    // The statement sums the whole election: its folder, as it stood when the figures were read.
    core::StatementRecord statement_;
    core::TprovRecord tprov_;
    core::DivStRecord divSt_;
    // The boxes of the amounts the stored statement or its side records lacked, left empty.
    std::vector<ui::TextBox*> missingItems_;

private:
    void wireShared(ui::Frame& hires);
    void Combo1_Click();
    void Combo2_Click();
    void colourPrintedMatterOptions();
    StatementBoxes statementBoxes() const;
    // The frame that names each item's amount box, for the refusal of a malformed amount.
    std::map<const ui::TextBox*, const ui::Frame*> itemFrames_;
};

}  // namespace statement
