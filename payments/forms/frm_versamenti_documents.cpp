// The payment documents of the payments form: saving one composed on the entry frame, the list
// by kind, showing a listed document again for a revision, and deleting it.
#include "payments/forms/frm_versamenti.h"

#include "core/form_reads.h"
#include "core/number_readers.h"
#include "core/numbered_file.h"
#include "core/record_file.h"
#include "core/save_journal.h"
#include "forms_common/show_message.h"
#include "payments/document_composition.h"
#include "payments/document_deletion.h"
#include "payments/document_list.h"
#include "payments/stored_documents.h"

#include <variant>
#include <vector>

namespace payments {
namespace {

using core::VersumRecord;

// A value of 1 is the ticked state, the same value vedo and showKind set; any other value counts
// as not ticked.
bool ticked(const ui::CheckBox& box) { return box.value() == 1; }

constexpr const char* kNoData = "Per questo tipo di elezione non sono stati inseriti dati";

}  // namespace

// Saves the document on the entry frame, either as a new record or over the one under revision.
// The boxes are checked and gathered first, composeDocument turns them into a record, and files
// are written only after every check has passed, so a refusal leaves them as they were.
void frmVersamenti::cmdSalva_Click() {
    // Tells the reason and puts the focus on the control to correct. It returns nothing, so a
    // check can leave the handler with "return refuse(...)".
    const auto refuse = [this](const char* text, ui::Control& focus) {
        msgBox(text, ui::MsgButtons::Ok, ui::MsgIcon::None, "Salva");
        focus.setFocus();
    };
    if (ticked(Check6) && (txtMdata.text().empty() || txtMnumero.text().empty()))
        return refuse("Dati insufficienti per il mandato di pagamento", txtMnumero);
    if (ticked(Check7) && txtDataf24.text().empty()) return refuse("Inserire la data del modello F24", txtDataf24);
    if (ticked(Check12) && txtDatainail.text().empty()) return refuse("Inserire la data", txtDatainail);

    EntryState entry;
    // The first ticked box in the order of kPaymentKinds decides the kind; with none ticked,
    // entry.kind stays empty and is left for composeDocument to judge.
    for (PaymentKind kind : kPaymentKinds)
        if (ticked(kindBox(kind))) {
            entry.kind = kind;
            break;
        }
    entry.paymentOrder = ticked(Check6);
    entry.f24 = ticked(Check7);
    entry.originalCopy = ticked(Check8);
    entry.duplicateCopy = ticked(Check9);
    entry.inailDueDate = ticked(Check12);
    // Only the four contributions have a rate label. The array must keep the order indexOf gives
    // the kinds, and the isContribution test keeps the index inside it.
    if (entry.kind && isContribution(*entry.kind)) {
        const std::array<ui::Label*, 4> rates{&Label4, &Label3, &Label7, &Label8};
        entry.rateCaption = rates[indexOf(*entry.kind)]->caption();
    }
    if (entry.kind) entry.amountText = totalBox(*entry.kind).text();
    entry.orderNumber = txtMnumero.text();
    entry.orderDate = txtMdata.text();
    entry.f24Date = txtDataf24.text();
    entry.inailDate = txtDatainail.text();

    // The answer is either a refusal or the finished record. The code below dereferences
    // entry.kind without testing it, so composeDocument must never answer a missing kind with
    // BadAmount or with a document.
    const auto composed = composeDocument(entry);
    if (const auto* refusal = std::get_if<CompositionRefusal>(&composed)) {
        switch (*refusal) {
        case CompositionRefusal::NoDocument:
            return refuse("Scegliere il tipo di documento e la copia prima di salvare", Check8);
        case CompositionRefusal::BadOrderNumber:
            return refuse("Il numero del mandato deve essere un numero intero", txtMnumero);
        case CompositionRefusal::BadAmount:
            return refuse("L'importo del documento non è valido", totalBox(*entry.kind));
        }
    }
    const ComposedDocument& document = std::get<ComposedDocument>(composed);

    // The buttons tell a revision from a new entry: cmdVisualizza_Click disables cmdInserire and
    // List1_Click enables cmdModifica once a document is picked. Changing when either is enabled
    // changes whether a save overwrites or appends.
    const bool modifying = !cmdInserire.enabled() && cmdModifica.enabled();
    std::optional<std::int32_t> number;
    if (modifying) {
        // Label15 holds the number of the record on show. Records count from 1, so an empty,
        // unreadable or lower number is refused before any file is opened.
        number = core::readWholeNumber32(Label15.caption());
        if (!number || *number < 1) return refuse("Documento non trovato", cmdSalva);
    }
    const std::optional<core::ElectionFolder> folder = election();
    if (!folder) return;
    // This stands before the first write, so a positive answer ends the save with nothing stored.
    if (changedSinceSearch("Il documento non \u00e8 stato memorizzato", "Salva")) return;

    totalBox(*entry.kind).setText(document.amountText);
    // The date the document carries into the totals record and the document itself are one save.
    core::SaveTransaction save;
    // The transaction is opened before these calls so that the date and the document belong to the
    // same save. A date that cannot be stored returns without reaching commit(). INAIL and INPS
    // are the two kinds with a date of their own here.
    if (*entry.kind == PaymentKind::Inail && !storeDate(PaymentDate::InailDue, entry.inailDate)) return;
    if (*entry.kind == PaymentKind::Inps && !storeDate(PaymentDate::InpsF24, entry.f24Date)) return;

    core::RecordFile documents = core::RecordFile::open(folder->path(), documentsFile(mode()), VersumRecord::kSize);
    // With a number the record is written over in its place, so the others keep their numbers;
    // without one it goes to the end of the file. The file is that of the current mode, election
    // or adjustment.
    const bool written = documents.isOpen() &&
                         (number ? documents.write(*number, document.record) : documents.append(document.record));
    if (!written) {
        forms_common::showMessage(*this, core::cannotSaveMessage(core::describeFailure(documents), "Salva"));
        return;
    }
    // The file is closed before the commit, which can still fail; the form changes its buttons
    // only after the commit has succeeded.
    documents.close();
    if (const std::error_code error = save.commit()) {
        forms_common::showMessage(*this, core::cannotSaveMessage(core::describeFailure(save.failedFile(), error), "Salva"));
        return;
    }
    if (modifying) {
        // shown_ must follow what is now in the file, since cmdElimina_Click hands it to
        // deleteDocument to find the document. With the old content there, a deletion right after
        // a revision would look for a document that no longer exists.
        shown_ = document.record;
        for (ui::Control* c : std::initializer_list<ui::Control*>{&txtMnumero, &txtMdata, &txtDataf24, &cmdSalva})
            c->setEnabled(false);
        return;
    }
    // After a new document cmdSalva is turned off, so a second click cannot append it twice; the
    // person goes on through cmdAggiungi or cmdNuovo.
    cmdSalva.setEnabled(false);
    cmdAggiungi.setEnabled(true);
    cmdNuovo.setEnabled(true);
    cmdAggiungi.setFocus();
}

// Besides telling the person, it enables cmdInserire, and cmdVisualizza_Click reads that button
// afterwards as the sign that nothing could be listed.
void frmVersamenti::showNoDocuments() {
    msgBox(kNoData, ui::MsgButtons::Ok, ui::MsgIcon::Exclamation, "Versamenti");
    cmdInserire.setEnabled(true);
    cmdInserire.setFocus();
}

// Fills List1 with a block of lines per payment kind. Buttons that would start something else are
// disabled first, and cmdAnnulla3 is enabled as the way out of the list.
void frmVersamenti::cmdVisualizza_Click() {
    List1.clear();
    for (ui::CheckBox* option : {&Check15, &Check16}) {
        option->setEnabled(false);
        option->setValue(0);
    }
    cmdAnnulla3.setEnabled(true);
    for (ui::Control* c : std::initializer_list<ui::Control*>{&cmdInserire, &cmdStampa, &cmdVideo, &cmdVisualizza})
        c->setEnabled(false);

    const PaymentMode current = mode();
    // The list starts at 960, so it ends at 6960 in the adjustment mode and at 7960 in the normal
    // one.
    List1.move(240, 960, 7350, current == PaymentMode::Adjustment ? 6000 : 7000);
    List1.setVisible(true);
    // Without the election every kind says there is nothing to list; a file that is there but
    // cannot be read is named once, and every kind closes its block.
    const std::optional<core::ElectionFolder> folder = election();
    // Three outcomes come out of these variables: records filled, failure filled when the file
    // could not be read, or both empty when there is no election folder or nothing stored to read.
    std::string failure;
    std::optional<std::vector<VersumRecord>> records;
    if (folder && folder->exists()) records = readStoredDocuments(folder->path(), current, failure);
    if (!records && !failure.empty()) {
        forms_common::showMessage(*this, core::cannotReadMessage(failure, "Versamenti"));
        cmdInserire.setEnabled(true);
        cmdInserire.setFocus();
    }
    for (PaymentKind kind : kPaymentKinds) {
        if (!records) {
            if (failure.empty()) showNoDocuments();
            for (const auto& line : {std::string(kListSeparator), std::string(" ")}) List1.addItem(line);
            continue;
        }
        // INAIL and INPS blocks also get the total shown in their box; the other kinds pass an
        // empty text.
        const std::string total = kind == PaymentKind::Inail ? txtInail.text()
                                : kind == PaymentKind::Inps  ? txtInps.text()
                                                             : std::string();
        for (std::string& line : documentListBlock(kind, *records, current, total)) List1.addItem(std::move(line));
    }
    // cmdInserire was disabled above, so finding it enabled here means that one of the failure
    // paths ran. There is then no document to revise or delete.
    if (cmdInserire.enabled()) {
        cmdModifica.setEnabled(false);
        cmdElimina.setEnabled(false);
    }
}

// Turns the clicked line into a document on show: the line goes to Label16, its record number to
// Label17, and Label17_Change leads on to vedo. A line without a number, such as a separator,
// leaves the list open.
void frmVersamenti::List1_Click() {
    if (List1.selected(List1.listIndex())) Label16.setCaption(List1.list(List1.listIndex()));
    const std::optional<std::string> number = pickedRecordNumber(Label16.caption());
    if (!number) return;
    List1.clear();
    List1.setVisible(false);
    // Emptied first so that picking the same record twice still changes the caption. Going from
    // "3" to "" to "3" brings vedo up again, while the empty step does nothing there.
    Label17.setCaption("");
    Label17.setCaption(*number);
    cmdModifica.setEnabled(true);
    cmdElimina.setEnabled(true);
}

// Passes the number on to Label15, the one that vedo, cmdSalva_Click and cmdElimina_Click read,
// and shows that record.
void frmVersamenti::Label17_Change() {
    Label15.setCaption("");
    Label15.setCaption(Label17.caption());
    vedo();
}

// Shows the record numbered in Label15: reads it from the file of the current mode, keeps it in
// shown_, then sets the boxes in three steps, the kind, the type of document and the copy clause.
// The boxes it fills are mostly left disabled until cmdModifica_Click opens them.
void frmVersamenti::vedo() {
    if (Label15.caption().empty()) return;
    const PaymentMode current = mode();
    const bool adjustment = current == PaymentMode::Adjustment;
    const auto fail = [this] { showNoDocuments(); };
    // A file of the election that cannot be read is named, never told as no data.
    const auto unreadable = [this](const std::string& failure) {
        forms_common::showMessage(*this, core::cannotReadMessage(failure, "Versamenti"));
        cmdInserire.setEnabled(true);
        cmdInserire.setFocus();
    };
    const std::optional<core::ElectionFolder> folder = election();
    if (!folder || !folder->exists()) return fail();
    core::RecordFile documents = core::RecordFile::open(folder->path(), documentsFile(current), VersumRecord::kSize);
    if (!documents.isOpen()) return unreadable(core::describeFailure(documents));
    // The adjustment reads the number as a whole; the election's list reads its leading digits.
    const std::optional<std::int16_t> picked = adjustment ? core::readWholeNumber16(Label15.caption())
                                                          : core::toWholeNumber16(core::leadingNumber(Label15.caption()));
    if (!picked) return fail();
    std::int64_t n = *picked;
    // A number past the end falls back to the last record: 12 in a file of 9 shows 9, and Label15
    // is corrected so that a later save or deletion means the same record. In an empty file n
    // becomes 0, which the test below turns into "no data".
    if (static_cast<double>(n) > documents.recordCount()) {
        msgBox("Fine records. Premere il tasto 'Precedente'", ui::MsgButtons::Ok, ui::MsgIcon::None, "Versamenti");
        n = documents.recordCount();
        Label15.setCaption(std::to_string(n));
    }
    VersumRecord record;
    if (n < 1) return fail();
    if (documents.read(n, record) == core::ReadResult::Failed) return unreadable(core::describeFailure(documents));
    documents.close();
    shown_ = record;

    const std::optional<PaymentKind> kind = kindOfCode(record.get(VersumRecord::Mother));
    // The stored code must be the kind name padded to its width, case and all.
    const bool exactCode = kind && record.get(VersumRecord::Mother).starts_with(kindCode(*kind));
    // These say which later steps still apply. INAIL skips both, as it has a due date in place of
    // a document type and no copy clause; INPS skips only the type, having set Check7 itself. A
    // record whose code is not exact goes through both steps without touching the kind boxes.
    bool clauseStep = true;
    bool typeStep = true;
    if (exactCode) {
        showKind(*kind);
        if (*kind == PaymentKind::Inail) {
            Check12.setValue(1);
            Check6.setValue(0);
            Check7.setValue(0);
            Check6.setEnabled(false);
            Check7.setEnabled(false);
            txtMnumero.setText("");
            txtMdata.setText("");
            if (adjustment) {
                txtQnumero.setText("");
                txtQdata.setText("");
            }
            // showDate answers nothing when the date was shown, an empty text when there is no
            // data, and otherwise the reason why the file could not be read.
            if (const auto failure = showDate(PaymentDate::InailDue, txtDatainail))
                return failure->empty() ? fail() : unreadable(*failure);
            cmdSalva.setEnabled(false);
            typeStep = clauseStep = false;
        } else if (*kind == PaymentKind::Inps) {
            Check7.setValue(1);
            Check6.setValue(0);
            Check12.setValue(0);
            Check6.setEnabled(false);
            Check12.setEnabled(false);
            for (ui::TextBox* box : {&txtMnumero, &txtMdata, &txtDatainail}) box->setText("");
            if (const auto failure = showDate(PaymentDate::InpsF24, txtDataf24))
                return failure->empty() ? fail() : unreadable(*failure);
            cmdSalva.setEnabled(false);
            typeStep = false;
        }
    }
    if (typeStep) {
        const std::string son = record.get(VersumRecord::Son);
        // Only the first letters are compared, so padding after the word does not matter. "Man"
        // fills the order's number and date, while "Qui" and "Mod" both lead to Check7 and a date
        // alone.
        if (son.starts_with("Man")) {
            Check6.setEnabled(true);
            Check6.setValue(1);
            Check7.setValue(0);
            Check12.setValue(0);
            Check7.setEnabled(false);
            Check12.setEnabled(false);
            if (adjustment) {
                txtQnumero.setText("");
                txtQdata.setText("");
            } else {
                txtDataf24.setText("");
            }
            txtDatainail.setText("");
            txtMnumero.setText(std::to_string(record.get(VersumRecord::Numero)));
            txtMdata.setText(record.get(VersumRecord::Data));
            txtMnumero.setEnabled(false);
            txtMdata.setEnabled(false);
        } else if (son.starts_with("Qui") || son.starts_with("Mod")) {
            Check7.setEnabled(true);
            Check7.setValue(1);
            Check6.setValue(0);
            Check12.setValue(0);
            Check6.setEnabled(false);
            Check12.setEnabled(false);
            for (ui::TextBox* box : {&txtMnumero, &txtMdata, &txtDatainail}) box->setText("");
            txtDataf24.setText(record.get(VersumRecord::Data));
            txtDataf24.setEnabled(false);
        }
    }
    if (clauseStep) {
        const std::string clause = record.get(VersumRecord::Sonocosi);
        // "in o" stands for the box of Check8 and "in d" for Check9; the one not chosen is cleared
        // and disabled, so the two are never both ticked here.
        if (clause.starts_with("in o")) {
            Check8.setEnabled(true);
            Check8.setValue(1);
            Check9.setValue(0);
            Check9.setEnabled(false);
            cmdSalva.setEnabled(false);
        } else if (clause.starts_with("in d")) {
            Check9.setEnabled(true);
            Check9.setValue(1);
            Check8.setValue(0);
            Check8.setEnabled(false);
            cmdSalva.setEnabled(false);
        }
    }
    // A document with only a due date has no copy to choose, so both copy boxes are cleared and
    // closed. cmdModifica stays enabled because the date can still be revised.
    if (ticked(Check12)) {
        Check8.setEnabled(false);
        Check9.setEnabled(false);
        Check9.setValue(0);
        Check8.setValue(0);
        for (ui::Control* c : std::initializer_list<ui::Control*>{&cmdSalva, &cmdAggiungi, &cmdNuovo}) c->setEnabled(false);
        cmdModifica.setEnabled(true);
    }
}

// Ticks the box of the kind on show, then clears and disables the boxes of the others, so that
// cmdSalva_Click finds a single kind ticked.
void frmVersamenti::showKind(PaymentKind kind) {
    ui::CheckBox& own = kindBox(kind);
    // The adjustment leaves the INPS box as it is when it shows another kind.
    const bool keepInps = mode() == PaymentMode::Adjustment;
    if (kind == PaymentKind::Inail || kind == PaymentKind::Inps) {
        own.setValue(1);
        own.setEnabled(true);
        std::vector<ui::CheckBox*> unticked;
        if (kind == PaymentKind::Inail && !keepInps) unticked.push_back(&Check17);
        for (ui::CheckBox* box : {&Check1, &Check2, &Check3, &Check4, &Check5}) unticked.push_back(box);
        if (kind == PaymentKind::Inps) unticked.push_back(&Check11);
        for (ui::CheckBox* box : unticked) box->setValue(0);
        std::vector<ui::CheckBox*> disabled{&Check5, &Check1, &Check2, &Check3, &Check4};
        // The other of the INAIL and INPS pair is added last, which lets the next line take it off
        // again. For INAIL in the adjustment mode Check17 is removed and only the five boxes
        // Check1 to Check5 are disabled.
        disabled.push_back(kind == PaymentKind::Inail ? &Check17 : &Check11);
        if (kind == PaymentKind::Inail && keepInps) disabled.pop_back();
        for (ui::CheckBox* box : disabled) box->setEnabled(false);
        return;
    }
    own.setEnabled(true);
    own.setValue(1);
    for (ui::CheckBox* box : {&Check1, &Check2, &Check3, &Check4, &Check5, &Check11, &Check17})
        if (box != &own && !(box == &Check17 && keepInps)) box->setValue(0);
    for (ui::CheckBox* box : {&Check17, &Check11, &Check1, &Check2, &Check3, &Check4, &Check5})
        if (box != &own && !(box == &Check17 && keepInps)) box->setEnabled(false);
}

// Opens for typing only what the document on show uses, judged by the ticked boxes: an order opens
// its number and date, Check7 its date, Check12 the due date. The kind is not opened, so a
// revision keeps it.
void frmVersamenti::cmdModifica_Click() {
    if (ticked(Check12)) {
        Check12.setEnabled(true);
        txtDatainail.setEnabled(true);
        txtDatainail.setFocus();
    }
    if (ticked(Check6)) {
        for (ui::Control* c : std::initializer_list<ui::Control*>{&Check6, &txtMnumero, &txtMdata}) c->setEnabled(true);
        txtMnumero.setFocus();
    } else if (ticked(Check7)) {
        Check7.setEnabled(true);
        txtDataf24.setEnabled(true);
        txtDataf24.setFocus();
    }
    if (ticked(Check8)) {
        Check8.setEnabled(true);
        Check9.setEnabled(false);
    } else if (ticked(Check9)) {
        Check9.setEnabled(true);
        Check8.setEnabled(false);
    }
    // With cmdInserire disabled and cmdModifica enabled, the next save writes over the record. An
    // enabled cmdSalva also keeps requestAdjustmentMode from closing the revision as if nothing
    // had changed.
    cmdSalva.setEnabled(true);
}

void frmVersamenti::cmdElimina_Click() {
    if (msgBox("Siete sicuri di voler eliminare il documento selezionato?", ui::MsgButtons::YesNo, ui::MsgIcon::None,
               "Elimina Documento") != ui::MsgAnswer::Yes)
        return;
    // The deletion finds the document by what makes it that document, wherever it stands now.
    const std::optional<core::ElectionFolder> folder = election();
    const auto number = core::readWholeNumber32(Label15.caption());
    DeletionOutcome outcome = DeletionOutcome::NotFound;
    std::string failure;
    // Without a folder, a readable number or a document on show, the outcome stays NotFound and no
    // file is touched.
    if (folder && number && shown_) outcome = deleteDocument(folder->path(), mode(), *number, *shown_, failure);
    switch (outcome) {
    case DeletionOutcome::Deleted:
        msgBox("Documento Eliminato", ui::MsgButtons::Ok, ui::MsgIcon::None, "Elimina");
        break;
    case DeletionOutcome::NotFound:
        msgBox("Documento non trovato: nulla è stato eliminato", ui::MsgButtons::Ok, ui::MsgIcon::None, "Elimina");
        break;
    case DeletionOutcome::Failed:
        forms_common::showMessage(*this, core::cannotSaveMessage(failure, "Elimina"));
        // A failed deletion leaves the document on show so that it can be tried again; the other
        // two outcomes go on to close it.
        return;
    }
    cmdAnnulla3_Click();
}

// Ends the list or the revision and brings the form back to the state before cmdVisualizza_Click.
// cmdElimina_Click and requestAdjustmentMode call it too, so it must work whether or not the list
// is visible.
void frmVersamenti::cmdAnnulla3_Click() {
    offerListOptions();
    if (List1.visible()) {
        List1.clear();
        List1.setVisible(false);
    }
    const std::initializer_list<ui::CheckBox*> boxes{&Check1, &Check2, &Check3, &Check4, &Check5, &Check11,
                                                     &Check6, &Check7, &Check12, &Check8, &Check9, &Check17};
    // All values are cleared before the first box is disabled, so that a box enabled in answer to
    // a value change is still closed by the second loop.
    for (ui::CheckBox* box : boxes) box->setValue(0);
    for (ui::CheckBox* box : boxes) box->setEnabled(false);
    for (ui::TextBox* box : {&txtMnumero, &txtMdata, &txtQnumero, &txtQdata, &txtDatainail, &txtDataf24}) box->setText("");
    for (ui::Control* c : std::initializer_list<ui::Control*>{&cmdModifica, &cmdElimina, &cmdAnnulla3}) c->setEnabled(false);
    for (ui::Control* c : std::initializer_list<ui::Control*>{&cmdInserire, &cmdStampa, &cmdVideo, &cmdVisualizza})
        c->setEnabled(true);
    // An empty shown_ means no document on show: cmdElimina_Click then deletes nothing, and
    // leaveAdjustmentMode counts it when deciding whether the form holds anything else.
    shown_.reset();
}

}  // namespace payments
