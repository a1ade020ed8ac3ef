#pragma once
// The payments form: for one election it shows the contributions and withholdings due, keeps the
// typed IRPEF, INAIL and INPS totals, and records, lists, shows, revises, deletes and prints the
// payment documents that settle them. The election lives only in the pickers: every operation
// builds its files from them when it runs, in the mode the banner Label21 shows.
#include "core/election_folder.h"
#include "core/form_reads.h"
#include "core/message.h"
#include "core/records/versum_record.h"
#include "forms_common/adjustment_payments.h"
#include "payments/payment_files.h"
#include "payments/payment_kinds.h"
#include "payments/typed_totals.h"
#include "platform/db/binding.h"
#include "platform/report/report_engine.h"
#include "platform/ui/form_design.h"
#include "platform/ui/ui.h"

#include <array>
#include <optional>
#include <string>

namespace payments {

class frmVersamenti : public ui::Form, public forms_common::AdjustmentPaymentsEntry {
public:
    explicit frmVersamenti(ui::Application& app);

    // The election.
    ui::Label lblComune{*this, "lblComune"};
    ui::Label Label1{*this, "Label1"};
    ui::ComboBox Combo1{*this, "Combo1"};
    ui::Label Label2{*this, "Label2"};
    ui::TextBox txtDataEle{*this, "txtDataEle"};
    ui::ComboBox Combo2{*this, "Combo2"};
    ui::CommandButton cmdAnteprima{*this, "cmdAnteprima"};
    ui::CommandButton cmdRiavvia{*this, "cmdRiavvia"};
    ui::CommandButton cmdConguaglio{*this, "cmdConguaglio"};
    ui::Label lblElezione{*this, "lblElezione"};
    ui::Label lbldata{*this, "lbldata"};

    // The totals due, a row per kind.
    ui::Label Label21{*this, "Label21"};
    ui::CheckBox Check1{*this, "Check1"};
    ui::Label Label4{*this, "Label4"};
    ui::TextBox txtContrDip{*this, "txtContrDip"};
    ui::CheckBox Check2{*this, "Check2"};
    ui::Label Label3{*this, "Label3"};
    ui::TextBox txtFonCred{*this, "txtFonCred"};
    ui::CheckBox Check3{*this, "Check3"};
    ui::Label Label7{*this, "Label7"};
    ui::TextBox txtCoprEnte{*this, "txtCoprEnte"};
    ui::CheckBox Check4{*this, "Check4"};
    ui::Label Label8{*this, "Label8"};
    ui::TextBox txtIrapEnte{*this, "txtIrapEnte"};
    ui::CheckBox Check5{*this, "Check5"};
    ui::TextBox txtIrpef{*this, "txtIrpef"};
    ui::CheckBox Check13{*this, "Check13"};
    ui::CheckBox Check11{*this, "Check11"};
    ui::TextBox txtInail{*this, "txtInail"};
    ui::CheckBox Check14{*this, "Check14"};
    ui::CheckBox Check17{*this, "Check17"};
    ui::TextBox txtInps{*this, "txtInps"};
    ui::CheckBox Check18{*this, "Check18"};
    ui::CommandButton cmdSalvaII{*this, "cmdSalvaII"};

    // The document.
    ui::Label Label6{*this, "Label6"};
    ui::CheckBox Check6{*this, "Check6"};
    ui::TextBox txtMnumero{*this, "txtMnumero"};
    ui::TextBox txtMdata{*this, "txtMdata"};
    ui::CheckBox Check7{*this, "Check7"};
    ui::TextBox txtDataf24{*this, "txtDataf24"};
    ui::TextBox txtQnumero{*this, "txtQnumero"};
    ui::TextBox txtQdata{*this, "txtQdata"};
    ui::CheckBox Check12{*this, "Check12"};
    ui::TextBox txtDatainail{*this, "txtDatainail"};
    ui::CheckBox Check10{*this, "Check10"};
    ui::CheckBox Check8{*this, "Check8"};
    ui::CheckBox Check9{*this, "Check9"};
    ui::CommandButton cmdSalva{*this, "cmdSalva"};
    ui::CommandButton cmdAggiungi{*this, "cmdAggiungi"};
    ui::CommandButton cmdNuovo{*this, "cmdNuovo"};

    // Entry, list, printing.
    ui::CommandButton cmdInserire{*this, "cmdInserire"};
    ui::Frame Frame1{*this, "Frame1"};
    ui::CommandButton cmdAnnulla2{*this, "cmdAnnulla2"};
    ui::CommandButton cmdVisualizza{*this, "cmdVisualizza"};
    ui::CommandButton cmdModifica{*this, "cmdModifica"};
    ui::Frame Frame3{*this, "Frame3"};
    ui::CommandButton cmdElimina{*this, "cmdElimina"};
    ui::CommandButton cmdAnnulla3{*this, "cmdAnnulla3"};
    ui::Frame Frame2{*this, "Frame2"};
    ui::CheckBox Check15{*this, "Check15"};
    ui::CheckBox Check16{*this, "Check16"};
    ui::CommandButton cmdVideo{*this, "cmdVideo"};
    ui::CommandButton cmdStampa{*this, "cmdStampa"};
    ui::CommandButton cmdTermina{*this, "cmdTermina"};
    ui::CommandButton cmdSoloElenco{*this, "cmdSoloElenco"};
    ui::CommandButton cmdPrecedente{*this, "cmdPrecedente"};
    ui::CommandButton cmdSuccessivo{*this, "cmdSuccessivo"};
    ui::ListBox List1{*this, "List1"};

    // State kept out of sight: the guards of the typed-total kinds, INPS ticked once, the key of a
    // deletion, the document on show, the line and number picked, the adjustment printout's
    // destination.
    ui::Label Label19{*this, "Label19"};
    ui::Label Label20{*this, "Label20"};
    ui::Label Label23{*this, "Label23"};
    ui::Label Label24{*this, "Label24"};
    ui::Label Label5{*this, "Label5"};
    ui::Label Label9{*this, "Label9"};
    ui::Label Label10{*this, "Label10"};
    ui::Label Label11{*this, "Label11"};
    ui::Label Label15{*this, "Label15"};
    ui::Label Label16{*this, "Label16"};
    ui::Label Label17{*this, "Label17"};
    ui::Label Label22{*this, "Label22"};

    ui::Menu mnuEsci{*this, "mnuEsci"};

    // The report tables the printouts fill.
    db::Binding Data1, Data2, Data3, Data4, Data5, Data6, Data7;

    // The mode every operation works in: the adjustment while the banner is shown.
    PaymentMode mode() const { return Label21.visible() ? PaymentMode::Adjustment : PaymentMode::Normal; }

    // The printout hub's request: whatever election the form was on goes as "Annulla" leaves it,
    // the election handed over is searched and the adjustment mode entered. A document or a total
    // being entered stays as the person left it.
    void requestAdjustmentMode(std::string_view type, std::string_view date) override;

    void reloadAfterRefusal() override;

protected:
    void Form_Load() override;
    void Form_Activate() override;

private:
    ui::FormDesign design() const;

    // The election of the pickers, or nothing when they name none.
    std::optional<core::ElectionFolder> election() const;
    ui::CheckBox& kindBox(PaymentKind kind);
    ui::TextBox& totalBox(PaymentKind kind);

    // Election and search.
    void Combo1_Click();
    void Combo2_Click();
    void cmdAnteprima_Click();
    // The search of the election in the pickers; true when it loaded it.
    bool search();
    // The institution's name as "Ente.dat" holds it, heading the form and its lists.
    void showInstitution();
    // Before a save: true when the election's files changed in another window since the search
    // read them; told after `notDone` under `title`, and the form reloaded.
    bool changedSinceSearch(const std::string& notDone, const char* title);
    // The form as it loaded, with no election: every document, entry, tick, typed total, list and
    // mode of the election worked on gone.
    void clearToLoaded();
    void cmdRiavvia_Click();
    void cmdTermina_Click();
    void cmdConguaglio_Click();
    void enterAdjustmentMode();
    // "Annulla Conguaglio": the normal mode, its totals searched again.
    void leaveAdjustmentMode();
    void mnuEsci_Click();
    // Brings the stored amounts of the election's documents up to the totals shown; inside the
    // save open around it. What went wrong, under the caller's title.
    std::optional<core::Message> Kontrol(std::string_view title);
    // The list options after an entry, a search or a shown document: "Solo documenti inseriti"
    // only when the election has documents.
    void offerListOptions();
    void emptyTotalBoxes();

    // Entry frame.
    void contribution_Click(ui::CheckBox& box);
    void Check5_Click();
    void Check11_Click();
    void Check17_Click();
    void Check6_Click();
    void Check7_Click();
    void copyClause_Click(ui::CheckBox& box, ui::CheckBox& other);
    void Check12_Click();
    void cmdInserire_Click();
    void cmdNuovo_Click();
    void cmdAggiungi_Click();
    void cmdAnnulla2_Click();
    void txtDataf24_LostFocus();
    void txtDatainail_LostFocus();
    // Asks for a kind's total when it is missing; true when it did.
    bool askForMissingTotal(PaymentKind kind, ui::Label& guard, const char* text, const char* title);

    // Typed totals.
    void Check13_Click();
    void Check14_Click();
    void Check18_Click();
    void cmdSalvaII_Click();
    void endTotalTyping(ui::TextBox& total, ui::CheckBox& insert, ui::CheckBox& kind, bool disableInsertFirst);
    // A total the save opened because the record lacks it (its box open, its insert tick not
    // ticked) is locked again, empty as the search showed it, when the typing ends without a save.
    void relockLackingTotals();
    bool storeDate(PaymentDate which, const std::string& date);
    // Shows the stored date in the box; what could not be read and why (empty without an election).
    std::optional<std::string> showDate(PaymentDate which, ui::TextBox& box);

    // Documents.
    void cmdSalva_Click();
    void cmdVisualizza_Click();
    void List1_Click();
    void Label17_Change();
    void vedo();
    void showKind(PaymentKind kind);
    void cmdModifica_Click();
    void cmdElimina_Click();
    void cmdAnnulla3_Click();
    void showNoDocuments();

    // Printouts.
    void Check15_Click();
    void Check16_Click();
    void cmdStampa_Click();
    void cmdVideo_Click();
    // Fills the tables of the list chosen (or of the adjustment's list), runs it and empties them;
    // a failure is told under `title`.
    void printList(report::Destination destination, const char* title, const char* flag);
    // The fillings of "Vers.rpt", "ElenVers.rpt" and "versc.rpt", each with its run: what went
    // wrong, or an empty text.
    std::string VedoVers(report::Destination destination);
    std::string VedoElenco(report::Destination destination);
    std::string Anteprimac();

    // The document the display read, which a deletion must still find under its number.
    std::optional<core::VersumRecord> shown_;
    // The election's folder as the search (or the adjustment's totals) read it: the amounts, the
    // totals and the documents a save writes back all come from its files.
};

}  // namespace payments
