/*
 * Wires the payments form's controls to their handlers and takes an election from picking, through
 * the search, to the reset. A successful search() reads the contribution sums and typed totals,
 * fills the boxes, has Kontrol bring the stored documents into line with them, and locks the
 * pickers, because election() rebuilds the folder from their text at every call. cmdRiavvia_Click
 * frees the pickers again, and clearToLoaded goes further, back to a form just loaded. When files
 * changed since the search, changedSinceSearch tells it and reloadAfterRefusal clears and searches
 * again. The mode has no field of its own: it follows the visibility of Label21.
 */
#include "payments/forms/frm_versamenti.h"

#include "core/name_file.h"
#include "core/blanks.h"
#include "core/date_field_rules.h"
#include "core/form_reads.h"
#include "core/number_writers.h"
#include "core/paths.h"
#include "core/record_file.h"
#include "core/save_journal.h"
#include "core/numbered_file.h"
#include "core/records/adjustment_record.h"
#include "core/records/employee_overtime_record.h"
#include "core/records/overtime_control_record.h"
#include "forms_common/date_box_filter.h"
#include "forms_common/election_pickers.h"
#include "forms_common/show_message.h"
#include "overtime/authorisation_files.h"
#include "payments/contribution_totals.h"
#include "forms_common/election_captions.h"
#include "payments/stored_amounts.h"
#include "platform/db/report_database.h"
#include "platform/ui/fresh_load.h"
#include "forms_common/date_box_leave.h"

namespace payments {
namespace {

// Told both when the typed text forms no election folder and when the folder it forms does not
// exist.
constexpr const char* kNoElection = "Data di Elezione inesistente!";

}  // namespace

frmVersamenti::frmVersamenti(ui::Application& app)
    : ui::Form(app, "frmVersamenti"),
      Data1(db::reportDatabasePath(core::stampeDir()), "Tabella3"),
      Data2(db::reportDatabasePath(core::stampeDir()), "Tabella4"),
      Data3(db::reportDatabasePath(core::stampeDir()), "Tabella5"),
      Data4(db::reportDatabasePath(core::stampeDir()), "Tabella6"),
      Data5(db::reportDatabasePath(core::stampeDir()), "Tabella10"),
      Data6(db::reportDatabasePath(core::stampeDir()), "Tabella11"),
      Data7(db::reportDatabasePath(core::stampeDir()), "tabella12") {
    // The design is applied before any handler is attached, so nothing it sets on the controls can
    // run one of them.
    ui::applyDesign(*this, design());
    Combo1.setStyle(ui::ComboBox::Style::DropdownCombo);
    Combo2.setStyle(ui::ComboBox::Style::DropdownCombo);

    Combo1.onClick = [this] { Combo1_Click(); };
    Combo2.onClick = [this] { Combo2_Click(); };
    txtDataEle.onChange = [this] { forms_common::filterDateCharacters(txtDataEle); };
    txtDataEle.onLostFocus = [this] { txtDataEle.setText(core::DateFieldRules::formatOnLeaving(txtDataEle.text())); };
    cmdAnteprima.onClick = [this] { cmdAnteprima_Click(); };
    cmdRiavvia.onClick = [this] { cmdRiavvia_Click(); };
    cmdTermina.onClick = [this] { cmdTermina_Click(); };
    cmdConguaglio.onClick = [this] { cmdConguaglio_Click(); };
    mnuEsci.onClick = [this] { mnuEsci_Click(); };

    // The contribution totals always show as money, however they were written.
    for (ui::TextBox* box : {&txtContrDip, &txtFonCred, &txtCoprEnte, &txtIrapEnte})
        box->onChange = [box] { box->setText(core::AmountFormat::showText(box->text())); };
    // Each lambda copies the pointer, since the loop variable is gone when the event comes; the
    // box it points to is a member and lives as long as the form.
    for (ui::CheckBox* box : {&Check1, &Check2, &Check3, &Check4})
        box->onClick = [this, box] { contribution_Click(*box); };
    Check5.onClick = [this] { Check5_Click(); };
    Check11.onClick = [this] { Check11_Click(); };
    Check17.onClick = [this] { Check17_Click(); };
    Check6.onClick = [this] { Check6_Click(); };
    Check7.onClick = [this] { Check7_Click(); };
    // The two clauses share one handler: each passes itself first and its counterpart second.
    Check8.onClick = [this] { copyClause_Click(Check8, Check9); };
    Check9.onClick = [this] { copyClause_Click(Check9, Check8); };
    Check12.onClick = [this] { Check12_Click(); };
    Check13.onClick = [this] { Check13_Click(); };
    Check14.onClick = [this] { Check14_Click(); };
    Check18.onClick = [this] { Check18_Click(); };
    cmdInserire.onClick = [this] { cmdInserire_Click(); };
    cmdNuovo.onClick = [this] { cmdNuovo_Click(); };
    cmdAggiungi.onClick = [this] { cmdAggiungi_Click(); };
    cmdAnnulla2.onClick = [this] { cmdAnnulla2_Click(); };
    cmdSalvaII.onClick = [this] { cmdSalvaII_Click(); };
    for (ui::TextBox* box : {&txtMdata, &txtQdata})
        box->onLostFocus = [this, box] { forms_common::leaveDateBox(*this, *box); };
    txtDataf24.onLostFocus = [this] { txtDataf24_LostFocus(); };
    txtDatainail.onLostFocus = [this] { txtDatainail_LostFocus(); };

    cmdSalva.onClick = [this] { cmdSalva_Click(); };
    cmdVisualizza.onClick = [this] { cmdVisualizza_Click(); };
    List1.onClick = [this] { List1_Click(); };
    Label17.onChange = [this] { Label17_Change(); };
    cmdModifica.onClick = [this] { cmdModifica_Click(); };
    cmdElimina.onClick = [this] { cmdElimina_Click(); };
    cmdAnnulla3.onClick = [this] { cmdAnnulla3_Click(); };

    Check15.onClick = [this] { Check15_Click(); };
    Check16.onClick = [this] { Check16_Click(); };
    cmdStampa.onClick = [this] { cmdStampa_Click(); };
    cmdVideo.onClick = [this] { cmdVideo_Click(); };
}

void frmVersamenti::Form_Load() {
    List1.setVisible(false);
    // Everything that works on an election starts disabled; search() enables the entry, list and
    // print buttons once it has one.
    for (ui::Control* c : std::initializer_list<ui::Control*>{
             &cmdAggiungi, &cmdNuovo, &cmdElimina, &txtContrDip, &txtFonCred, &txtCoprEnte, &txtIrapEnte, &txtIrpef,
             &txtInail, &txtMnumero, &txtMdata, &txtQnumero, &txtQdata, &txtDatainail, &Check1, &Check2, &Check3,
             &Check4, &Check5, &Check6, &Check7, &Check8, &Check9, &Check11, &Check12, &Check13, &Check14, &Check15,
             &Check16, &cmdSalva, &cmdTermina, &cmdAnnulla2, &cmdAnnulla3, &cmdInserire, &cmdVisualizza, &cmdStampa,
             &cmdVideo, &cmdSoloElenco, &cmdModifica, &cmdRiavvia})
        c->setEnabled(false);
    for (ui::Control* c : std::initializer_list<ui::Control*>{&cmdSoloElenco, &cmdPrecedente, &cmdSuccessivo, &cmdSalvaII})
        c->setVisible(false);

    showInstitution();
    forms_common::TipoElezioni(Combo1);
}

void frmVersamenti::showInstitution() {
    // Without a stored name the caption stays as it was; it is not emptied.
    if (const auto name = core::storedInstitutionName()) lblComune.setCaption(std::string(core::trimBlanks(*name)));
}

void frmVersamenti::Form_Activate() { forms_common::refreshElectionPickers(Combo1, Combo2); }

// A value means only that the two texts form a folder name, not that the folder is there: search()
// tests exists() as well.
std::optional<core::ElectionFolder> frmVersamenti::election() const {
    return core::ElectionFolder::from(Combo1.text(), txtDataEle.text());
}

// The array must keep the order of indexOf(kind), and the same order as totalBox: index 4 gives
// Check5 here and txtIrpef there. The subscript is not checked, so a new kind needs an entry in
// both arrays.
ui::CheckBox& frmVersamenti::kindBox(PaymentKind kind) {
    const std::array<ui::CheckBox*, 7> boxes{&Check1, &Check2, &Check3, &Check4, &Check5, &Check11, &Check17};
    return *boxes[indexOf(kind)];
}

ui::TextBox& frmVersamenti::totalBox(PaymentKind kind) {
    const std::array<ui::TextBox*, 7> boxes{&txtContrDip, &txtFonCred, &txtCoprEnte, &txtIrapEnte,
                                            &txtIrpef,    &txtInail,   &txtInps};
    return *boxes[indexOf(kind)];
}

void frmVersamenti::Combo1_Click() {
    lblElezione.setCaption(forms_common::electionCaption(Combo1.text()));
    // The dates of the type picked before are dropped before DataEle is asked for the new ones.
    // The date in txtDataEle is not touched here.
    Combo2.clear();
    forms_common::DataEle(Combo1.text(), {&Combo2});
}

void frmVersamenti::Combo2_Click() {
    const std::string date = Combo2.text();
    if (const auto caption = forms_common::dateCaption(date)) lbldata.setCaption(*caption);
    // election() reads txtDataEle and not Combo2, so a date picked from the list counts only once
    // it is copied here.
    txtDataEle.setText(date);
}

void frmVersamenti::cmdAnteprima_Click() {
    // With the pickers open the form holds nothing of an election ("Annulla" or the first search):
    // the search puts up all it shows afresh. With them fixed (the normal mode's search after
    // "Annulla Conguaglio" stopped) a document on show may still rest on the earlier reads.
    const bool electionPicked = Combo1.enabled();
    ui::FreshLoad load(*this);
    // search() stands first so that it runs in either case. electionPicked had to be read before
    // it, as a successful search disables Combo1 and the test would then be false every time.
    if (search() && electionPicked) load.loaded();
}

bool frmVersamenti::search() {
    if (Combo1.text().empty() || txtDataEle.text().empty()) {
        msgBox("dati insufficienti per la ricerca", ui::MsgButtons::Ok, ui::MsgIcon::None, "Errore");
        Combo1.setFocus();
        return false;
    }
    // Type and date become folder names only once they name an election; nothing is created
    // for any other text.
    const std::optional<core::ElectionFolder> folder = election();
    // Returns false so that search() can tell the person and give up in one statement; the date is
    // emptied, the type kept.
    const auto noElection = [this] {
        msgBox(kNoElection, ui::MsgButtons::Ok, ui::MsgIcon::None, "Errore!");
        txtDataEle.setText("");
        txtDataEle.setFocus();
        return false;
    };
    // The empty optional is tested first, because exists() may be called only on a folder that was
    // formed.
    if (!folder || !folder->exists()) return noElection();

    // A file of the election that cannot be read is named with the reason: the election is there,
    // so it is never told as missing.
    const auto unreadable = [this](const std::string& failure) {
        forms_common::showMessage(*this, core::cannotReadMessage(failure, "Errore!"));
        return false;
    };
    core::RecordFile adjustments = core::RecordFile::open(folder->path(), kAdjustmentFile, core::AdjustmentRecord::kSize);
    // A failure here is told but does not end the search: the false that unreadable returns is
    // dropped, and the adjustment button just keeps its state. A file with no records leaves the
    // button alone too.
    if (!adjustments.isOpen()) unreadable(core::describeFailure(adjustments));
    else if (adjustments.recordCount() > 0) cmdConguaglio.setVisible(true);
    adjustments.close();

    core::RecordFile employees = core::RecordFile::open(folder->path(), overtime::employeeFileName(folder->date()),
                                                        core::EmployeeOvertimeRecord::kSize);
    std::string failure;
    // This read and the one of the control file can each end the search, and both come before any
    // heading or total is changed, so after a failure the earlier figures are still on show.
    const std::optional<ContributionTotals> summed = sumEmployeeContributions(employees, failure);
    employees.close();
    if (!summed) return unreadable(failure);
    core::RecordFile control =
        core::RecordFile::open(folder->path(), totalsRecord(PaymentMode::Normal).file, core::OvertimeControlRecord::kSize);
    const auto typed = control.isOpen() ? readTypedTotals(control, PaymentMode::Normal, true) : std::nullopt;
    // An unopened file and an unreadable record both arrive here as an empty optional. The reason
    // is taken from the file object itself, which is why it is closed only afterwards.
    if (!typed) return unreadable(core::describeFailure(control));
    control.close();
    const ContributionTotals& totals = *summed;

    // The headings put up afresh with the election, the institution's name among them.
    showInstitution();
    lblElezione.setCaption(forms_common::electionCaption(folder->type()));
    if (const auto caption = forms_common::dateCaption(folder->date())) lbldata.setCaption(*caption);

    if (totals.rates) {
        // The order follows the rows, not the label numbers: entry 0 is Label4, beside
        // txtContrDip, and entry 1 is Label3, beside txtFonCred. The total boxes below use the
        // same index. Without rates the captions stay as they were.
        const std::array<ui::Label*, 4> rateLabels{&Label4, &Label3, &Label7, &Label8};
        for (std::size_t i = 0; i < 4; ++i) rateLabels[i]->setCaption(rateCaption(PaymentMode::Normal, (*totals.rates)[i]));
    }
    const std::array<ui::TextBox*, 4> contributionBoxes{&txtContrDip, &txtFonCred, &txtCoprEnte, &txtIrapEnte};
    for (std::size_t i = 0; i < 4; ++i) contributionBoxes[i]->setText(core::formatPlainNumber(totals.sums[i]));
    // A total the control file's part lacks stays empty: the alignment below leaves its documents be.
    txtIrpef.setText(shownTotal((*typed)[0]));
    txtInail.setText(shownTotal((*typed)[1]));
    txtInps.setText(shownTotal((*typed)[2]));
    cmdSoloElenco.setEnabled(true);
    {
        // The amounts brought up to date are one save; one that fails is told, and the search goes on.
        core::SaveTransaction save;
        // Kontrol takes the amounts from the text boxes, so it must come after all the totals
        // above are set.
        std::optional<core::Message> failed = Kontrol("Errore!");
        // The commit is tried only when Kontrol reports nothing; otherwise the transaction ends
        // without one and its message is the one shown.
        if (!failed)
            if (const std::error_code error = save.commit())
                failed = core::cannotSaveMessage(core::describeFailure(save.failedFile(), error), "Errore!");
        if (failed) forms_common::showMessage(*this, *failed);
    }
    for (ui::Control* c : std::initializer_list<ui::Control*>{&cmdInserire, &cmdVisualizza, &cmdStampa, &cmdVideo})
        c->setEnabled(true);
    offerListOptions();
    cmdAnteprima.setEnabled(false);
    cmdRiavvia.setEnabled(true);
    // The election stays fixed until "Annulla": no picker may move the later operations elsewhere.
    Combo1.setEnabled(false);
    txtDataEle.setEnabled(false);
    Combo2.setEnabled(false);
    return true;
}

// A caller that gets true must give up its save: the form has been cleared and searched again, so
// what was typed is gone.
bool frmVersamenti::changedSinceSearch(const std::string& notDone, const char* title) {
    const auto change = core::describeChangeSinceRead();
    if (!change) return false;
    msgBox(core::notDoneBecause(notDone, *change), ui::MsgButtons::Ok, ui::MsgIcon::Exclamation, title);
    reloadAfterRefusal();
    return true;
}

// The form's one reload: the form as it loaded, the same election picked and searched again, and
// the adjustment mode entered again when the form was in it, as the person left only by its own
// button, "Annulla" or closing.
void frmVersamenti::reloadAfterRefusal() {
    // Type, date and mode are copied first because clearToLoaded empties the pickers and hides the
    // banner that mode() reads.
    const std::string type = Combo1.text(), date = txtDataEle.text();
    const bool adjustment = mode() == PaymentMode::Adjustment;
    clearToLoaded();
    // An election that can no longer be picked leaves the form cleared, with the date empty and no
    // search made.
    if (!forms_common::pickElectionAgain(Combo1, Combo2, type, date)) {
        txtDataEle.setText("");
        return;
    }
    txtDataEle.setText(date);
    if (!search() || !adjustment) return;
    // clearToLoaded hid this button, and search() shows it only when the adjustment file has
    // records. Showing it here lets the form return to the adjustment mode even if that file is
    // now empty.
    cmdConguaglio.setVisible(true);
    cmdConguaglio_Click();
}

void frmVersamenti::clearToLoaded() {
    // The ticks go first, clause and means before the kind, while the totals still stand: each
    // untick finds the state its own tick left, and no missing total is asked for.
    cmdNuovo_Click();
    cmdRiavvia_Click();
    // These are controls that cmdRiavvia_Click does not disable, or, for cmdAnnulla3, disables
    // only when the list is open. A control that some operation enables must be in one of the two
    // places, or it stays usable with no election.
    for (ui::Control* c : std::initializer_list<ui::Control*>{
             &cmdAggiungi, &cmdNuovo, &cmdElimina, &cmdTermina, &cmdAnnulla2, &cmdAnnulla3, &txtMnumero, &txtMdata,
             &txtDatainail, &txtDataf24, &txtIrpef, &txtInail, &txtInps, &Check13, &Check14, &Check17, &Check18})
        c->setEnabled(false);
    cmdSalvaII.setVisible(false);
    // Enabled although cmdRiavvia_Click has just hidden it, so that it can be pressed as soon as a
    // search shows it again.
    cmdConguaglio.setEnabled(true);
    // Besides the four rate captions, these labels hold working state such as a deletion's key or
    // the line picked; left filled, it would pass to the next election.
    for (ui::Label* label : {&Label4, &Label3, &Label7, &Label8, &Label5, &Label9, &Label10, &Label11, &Label15,
                             &Label16, &Label17, &Label19, &Label20, &Label22, &Label23, &Label24})
        label->setCaption("");
    shown_.reset();
}

// An empty result means either that the amounts were aligned or that there is no election; the
// caller commits in both cases.
std::optional<core::Message> frmVersamenti::Kontrol(std::string_view title) {
    const std::optional<core::ElectionFolder> folder = election();
    if (!folder) return std::nullopt;
    // Totals shown from a control record held only in part go into no document: they are the part's
    // until the clerk stores them whole.
    std::error_code missing;
    const std::uintmax_t length =
        std::filesystem::file_size(core::resolveName(folder->path(), totalsRecord(PaymentMode::Normal).file), missing);
    // Only a length from 1 to kSize - 1 counts as a part. A missing file, an empty one and a full
    // record do not, and the error code is tested first because the length means nothing when the
    // call failed.
    const bool fromPart = !missing && length > 0 && length < core::OvertimeControlRecord::kSize;
    core::RecordFile documents =
        core::RecordFile::open(folder->path(), documentsFile(PaymentMode::Normal), core::VersumRecord::kSize);
    // The amounts go in the order of the kinds, from index 0 to 5; INPS, index 6, is not among
    // them. With a partial record both IRPEF and INAIL are passed empty, even if the part does
    // hold one of them.
    return alignStoredAmounts(documents, {txtContrDip.text(), txtFonCred.text(), txtCoprEnte.text(), txtIrapEnte.text(),
                                          fromPart ? std::string() : txtIrpef.text(), fromPart ? std::string() : txtInail.text()},
                              title);
}

void frmVersamenti::offerListOptions() {
    // The election's own documents decide, in either mode.
    std::int64_t documents = 0;
    if (const std::optional<core::ElectionFolder> folder = election()) {
        core::RecordFile file =
            core::RecordFile::open(folder->path(), documentsFile(PaymentMode::Normal), core::VersumRecord::kSize);
        documents = file.recordCount();
    }
    Check15.setEnabled(true);
    // This method only enables the box. With no documents it keeps its state, for example the
    // disabled one that Form_Load or cmdRiavvia_Click gave it.
    if (documents > 0) Check16.setEnabled(true);
}

// Leaves txtInps out, so a caller that wants every total gone must empty that box itself, as
// cmdRiavvia_Click does.
void frmVersamenti::emptyTotalBoxes() {
    for (ui::TextBox* box : {&txtContrDip, &txtFonCred, &txtCoprEnte, &txtIrapEnte, &txtIrpef, &txtInail}) box->setText("");
}

void frmVersamenti::cmdRiavvia_Click() {
    // An open list is closed first, while the pickers, the totals and the mode still stand, so
    // cmdAnnulla3_Click finds them as it would on a press of its own button.
    if (List1.visible()) {
        cmdAnnulla3_Click();
        cmdAnnulla3.setEnabled(false);
        List1.clear();
        List1.setVisible(false);
    }
    for (ui::Control* c : std::initializer_list<ui::Control*>{&cmdAnteprima, &Combo1, &txtDataEle, &Combo2})
        c->setEnabled(true);
    txtDataEle.setText("");
    Combo1.setText("");
    emptyTotalBoxes();
    txtInps.setText("");
    Combo2.clear();
    for (ui::CheckBox* box : {&Check1, &Check2, &Check3, &Check4, &Check5, &Check6, &Check7, &Check8, &Check9,
                              &Check10, &Check11, &Check12}) {
        box->setValue(0);
        box->setEnabled(false);
    }
    for (ui::CheckBox* box : {&Check15, &Check16}) {
        box->setEnabled(false);
        box->setValue(0);
    }
    // Combo1 was enabled above and can therefore take the focus, which moves there before the
    // buttons below, cmdRiavvia among them, are disabled.
    Combo1.setFocus();
    for (ui::Control* c : std::initializer_list<ui::Control*>{&cmdRiavvia, &cmdInserire, &cmdVisualizza, &cmdStampa,
                                                              &cmdVideo, &cmdModifica, &cmdSalva, &cmdSoloElenco})
        c->setEnabled(false);
    // The caption tells that the adjustment mode is on. Banner and caption must go back together:
    // with Label21 left visible, mode() would still answer Adjustment for the next election.
    if (cmdConguaglio.caption() == "Annulla Conguaglio") {
        emptyTotalBoxes();
        Label21.setVisible(false);
        cmdConguaglio.setCaption("Conguaglio");
    }
    // Hidden until a search finds adjustment records, or a reload brings the mode back.
    cmdConguaglio.setVisible(false);
    for (ui::TextBox* box : {&txtMnumero, &txtMdata, &txtQnumero, &txtQdata, &txtDataf24, &txtDatainail}) box->setText("");
    // The document on show belonged to the election just left, and a deletion compares against it.
    shown_.reset();
}

// Ends an operation by enabling the main buttons again and clearing the two list choices. The
// pickers stay locked, so the same election remains in work.
void frmVersamenti::cmdTermina_Click() {
    cmdTermina.setEnabled(false);
    for (ui::Control* c : std::initializer_list<ui::Control*>{&cmdRiavvia, &cmdStampa, &cmdVideo, &cmdSoloElenco})
        c->setEnabled(true);
    Check15.setValue(0);
    Check16.setValue(0);
    cmdInserire.setEnabled(true);
    cmdVisualizza.setEnabled(true);
}

void frmVersamenti::mnuEsci_Click() {
    // A disabled cmdStampa is taken as the sign of an operation still open, which is ended before
    // closing. It is also disabled before the first search, so the call happens then too.
    if (!cmdStampa.enabled()) cmdTermina_Click();
    // app() is still used after this call, so unload() must leave the form object itself alive.
    unload();
    if (ui::Form* main = app().mainForm()) main->show();
}

}  // namespace payments
