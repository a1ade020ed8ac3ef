// The entry frame of the payments form: a kind, then a means of payment, then a copy clause, each
// tick enabling and disabling the next choices; and the typed IRPEF, INAIL and INPS totals.
#include "payments/forms/frm_versamenti.h"

#include "core/blanks.h"
#include "core/date_field_rules.h"
#include "core/form_reads.h"
#include "core/malformed_amount.h"
#include "core/number_readers.h"
#include "core/number_writers.h"
#include "core/numbered_file.h"
#include "core/record_file.h"
#include "core/save_journal.h"
#include "forms_common/amount_box_check.h"
#include "forms_common/show_message.h"
#include "payments/typed_totals.h"
#include "forms_common/date_box_leave.h"

namespace payments {
namespace {

// The list may mix check boxes, text boxes and buttons, since each is handled as a ui::Control.
// Only the enabled state changes here; ticks and texts stay as they are.
void enable(std::initializer_list<ui::Control*> controls, bool on) {
    for (ui::Control* c : controls) c->setEnabled(on);
}

bool ticked(const ui::CheckBox& box) { return box.value() == 1; }

// Only an empty box or a total of 0 is missing: 0,50 is a total to pay.
bool totalMissing(const std::string& text) {
    // Text that yields no amount counts as missing just as a zero does, so the callers ask for a
    // total in both cases.
    const auto amount = core::readCurrency(text);
    return !amount || *amount == core::Currency();
}

// The guard lets the untick done by the typed-total save pass without effect.
bool guardPasses(ui::Label& guard) {
    // The caption works as a one-shot flag. askForMissingTotal sets it to "1"; the next click of
    // that kind finds it, clears it and stops there. With the caption cleared, the click after
    // that runs in full.
    if (core::leadingNumber(guard.caption()) != 1) return false;
    guard.setCaption("");
    return true;
}

}  // namespace

// Keeps one kind chosen at a time: a tick locks the other six kinds and cmdRiavvia, and opens the
// two means of payment. The clicked box is left out of the list, so that it stays open and the
// choice can be undone.
void frmVersamenti::contribution_Click(ui::CheckBox& box) {
    std::vector<ui::Control*> others;
    for (ui::CheckBox* kind : {&Check1, &Check2, &Check3, &Check4, &Check5, &Check11, &Check17})
        if (kind != &box) others.push_back(kind);
    if (ticked(box)) {
        enable({&Check6, &Check7}, true);
        for (ui::Control* c : others) c->setEnabled(false);
        cmdRiavvia.setEnabled(false);
    } else {
        enable({&Check6, &Check7}, false);
        for (ui::Control* c : others) c->setEnabled(true);
        box.setEnabled(true);
        cmdRiavvia.setEnabled(true);
        // The clauses are opened by a means of payment, so they close together with the means when
        // the kind is taken back.
        enable({&Check8, &Check9}, false);
    }
}

// Returns true when the total is lacking and has been asked for; the calling click must then open
// the typing and return. The guard is set here, so that the later untick in endTotalTyping is
// swallowed instead of asking a second time.
bool frmVersamenti::askForMissingTotal(PaymentKind kind, ui::Label& guard, const char* text, const char* title) {
    if (!totalMissing(totalBox(kind).text())) return false;
    msgBox(text, ui::MsgButtons::Ok, ui::MsgIcon::Information, title);
    guard.setCaption("1");
    return true;
}

// Three outcomes, in this order: a guarded untick ends at once; a lacking IRPEF total turns the
// click into total typing; otherwise the tick opens the means of payment and the untick closes
// them again.
void frmVersamenti::Check5_Click() {
    if (guardPasses(Label19)) return;
    const std::initializer_list<ui::Control*> otherKinds{&Check1, &Check2, &Check3, &Check4, &Check11, &Check17};
    if (askForMissingTotal(PaymentKind::Irpef, Label19, "Inserire l'mporto dell'IRPEF", "IRPEF")) {
        Check13.setEnabled(true);
        // Check13_Click does the opening: it enables txtIrpef, shows cmdSalvaII and locks Check5,
        // Check6 and Check7.
        Check13.setValue(1);
        // Locked while ticked, so the typing cannot be left by unticking it; cmdSalvaII_Click ends
        // it once the total is stored.
        Check13.setEnabled(false);
        enable(otherKinds, false);
        cmdRiavvia.setEnabled(false);
        cmdAnnulla2.setEnabled(false);
        return;
    }
    if (ticked(Check5)) {
        Check13.setEnabled(true);
        enable({&Check6, &Check7}, true);
        enable(otherKinds, false);
        cmdRiavvia.setEnabled(false);
    } else {
        Check13.setEnabled(false);
        enable({&Check6, &Check7}, false);
        enable(otherKinds, true);
        Check5.setEnabled(true);
        enable({&Check8, &Check9}, false);
        cmdRiavvia.setEnabled(true);
    }
}

// INAIL opens neither Check6 nor Check7. Its tick goes through Check12 instead, which opens the
// INAIL date box.
void frmVersamenti::Check11_Click() {
    if (guardPasses(Label20)) return;
    const std::initializer_list<ui::Control*> otherKinds{&Check1, &Check2, &Check3, &Check4, &Check5, &Check17};
    if (askForMissingTotal(PaymentKind::Inail, Label20, "Inserire l'mporto dell'INAIL", "INAIL")) {
        Check14.setValue(1);
        Check14.setEnabled(false);
        enable(otherKinds, false);
        cmdRiavvia.setEnabled(false);
        cmdAnnulla2.setEnabled(false);
        return;
    }
    if (ticked(Check11)) {
        Check14.setEnabled(true);
        Check12.setEnabled(true);
        Check12.setValue(1);
        enable(otherKinds, false);
        cmdRiavvia.setEnabled(false);
    } else {
        Check14.setEnabled(false);
        // Unticked before it is locked, because the untick is what closes txtDatainail again
        // through Check12_Click.
        Check12.setValue(0);
        Check12.setEnabled(false);
        enable(otherKinds, true);
        Check11.setEnabled(true);
        enable({&Check6, &Check7, &Check8, &Check9}, false);
        cmdRiavvia.setEnabled(true);
        cmdSalva.setEnabled(false);
    }
}

void frmVersamenti::Check17_Click() {
    if (guardPasses(Label23)) return;
    if (askForMissingTotal(PaymentKind::Inps, Label23, "Inserire l'mporto dell'INPS", "INPS")) {
        Check18.setValue(1);
        Check18.setEnabled(false);
        enable({&Check1, &Check2, &Check3, &Check4, &Check5, &Check11, &Check14}, false);
        cmdRiavvia.setEnabled(false);
        cmdAnnulla2.setEnabled(false);
        return;
    }
    if (ticked(Check17)) {
        Check18.setEnabled(true);
        // The mark outlives the tick of Check17. Check7_Click reads it when Check7 is unticked
        // after Check17 already is, and clears it once used.
        Label24.setCaption("I");
        // Only Check7 is opened, unlike the other kinds that also open Check6.
        Check7.setEnabled(true);
        enable({&Check1, &Check2, &Check3, &Check4, &Check5, &Check11, &Check14}, false);
        cmdRiavvia.setEnabled(false);
    } else {
        enable({&Check1, &Check2, &Check3, &Check4, &Check5, &Check11, &Check17}, true);
        Check18.setEnabled(false);
        cmdRiavvia.setEnabled(true);
        Check6.setEnabled(false);
        Check7.setEnabled(false);
        Check7.setValue(0);
        enable({&Check8, &Check9}, false);
        cmdSalva.setEnabled(false);
    }
}

// A tick freezes the kind while the document's number and date are typed; the untick empties both
// boxes and gives back the choice of means.
void frmVersamenti::Check6_Click() {
    const bool irpef = ticked(Check5);
    const std::initializer_list<ui::CheckBox*> kinds{&Check1, &Check2, &Check3, &Check4, &Check5};
    if (ticked(Check6)) {
        enable({&txtMnumero, &txtMdata}, true);
        txtMnumero.setFocus();
        enable({&Check8, &Check9}, true);
        Check7.setEnabled(false);
        for (ui::CheckBox* kind : kinds) kind->setEnabled(false);
        // Check13 must close too: ticking it would start the typing of the IRPEF total in the
        // middle of the document.
        if (irpef) enable({&Check11, &Check13}, false);
    } else {
        for (ui::TextBox* box : {&txtMnumero, &txtMdata}) {
            box->setText("");
            box->setEnabled(false);
        }
        Check7.setEnabled(true);
        // Only the chosen kind is opened again. With Check3 ticked, for example, Check3 can now be
        // unticked, while Check1, Check2, Check4 and Check5 stay locked until that happens.
        for (ui::CheckBox* kind : kinds)
            if (ticked(*kind)) kind->setEnabled(true);
        if (ticked(Check11)) Check11.setEnabled(true);
        if (irpef) Check13.setEnabled(true);
        for (ui::CheckBox* clause : {&Check8, &Check9})
            if (ticked(*clause)) clause->setValue(0);
    }
}

// The counterpart of Check6_Click for the means dated in txtDataf24. The untick has to settle
// whether Check6 may open again, which depends on whether INPS is, or was, the kind.
void frmVersamenti::Check7_Click() {
    const std::initializer_list<ui::CheckBox*> kinds{&Check1, &Check2, &Check3, &Check4, &Check5};
    if (ticked(Check7)) {
        txtDataf24.setEnabled(true);
        txtDataf24.setFocus();
        Check6.setEnabled(false);
        enable({&Check17, &Check18}, false);
        for (ui::CheckBox* kind : kinds) kind->setEnabled(false);
        enable({&Check13, &Check14}, false);
        enable({&Check8, &Check9}, true);
        return;
    }
    txtDataf24.setText("");
    txtDataf24.setEnabled(false);
    if (ticked(Check17)) {
        Check6.setEnabled(false);
        enable({&Check17, &Check18}, true);
    } else if (core::trimBlanks(Label24.caption()) == "I") {
        // INPS was ticked once: the payment order stays closed.
        Check6.setEnabled(false);
        Label24.setCaption("");
    } else {
        Check6.setEnabled(true);
    }
    for (ui::CheckBox* kind : kinds)
        if (ticked(*kind)) kind->setEnabled(true);
    if (ticked(Check5)) Check13.setEnabled(true);
    for (ui::CheckBox* clause : {&Check8, &Check9})
        if (ticked(*clause)) clause->setValue(0);
}

void frmVersamenti::copyClause_Click(ui::CheckBox& box, ui::CheckBox& other) {
    // With cmdInserire closed and cmdVisualizza open, a clause click changes nothing. During an
    // entry begun by cmdInserire_Click both buttons are closed, so the click goes on.
    if (!cmdInserire.enabled() && cmdVisualizza.enabled()) return;
    // The two clauses exclude each other, and cmdSalva is open only while the clicked one is
    // ticked.
    other.setEnabled(!ticked(box));
    cmdSalva.setEnabled(ticked(box));
}

void frmVersamenti::Check12_Click() {
    if (ticked(Check12)) {
        txtDatainail.setEnabled(true);
        txtDatainail.setFocus();
    } else {
        txtDatainail.setEnabled(false);
    }
}

void frmVersamenti::cmdInserire_Click() {
    cmdSoloElenco.setEnabled(false);
    cmdAnnulla2.setEnabled(true);
    enable({&Check1, &Check2, &Check3, &Check4, &Check5, &Check11, &Check17}, true);
    for (ui::CheckBox* option : {&Check15, &Check16}) {
        option->setValue(0);
        option->setEnabled(false);
    }
    enable({&cmdVisualizza, &cmdStampa, &cmdVideo, &cmdRiavvia, &cmdInserire, &cmdConguaglio}, false);
    // The entry starts with the kind. Left to the tab order, the focus would pass from the button
    // just disabled to "Chiudi" beside it, and the next Enter would close the entry just opened.
    Check1.setFocus();
}

void frmVersamenti::cmdNuovo_Click() {
    // Clause and means go before the kind, so each untick finds the state its own tick left.
    for (ui::CheckBox* box : {&Check8, &Check9, &Check6, &Check7, &Check12, &Check1, &Check2, &Check3, &Check4,
                              &Check5, &Check11, &Check17, &Check13, &Check14, &Check18})
        box->setValue(0);
    enable({&cmdNuovo, &cmdAggiungi}, false);
}

// Another document with the same choices: the ticks of kind, means and clause stay, and only the
// number and date boxes in use are emptied.
void frmVersamenti::cmdAggiungi_Click() {
    if (ticked(Check6)) {
        txtMnumero.setText("");
        txtMdata.setText("");
        txtMnumero.setFocus();
    } else {
        if (ticked(Check7)) {
            txtDataf24.setText("");
            txtDataf24.setFocus();
        }
        if (ticked(Check12)) {
            txtDatainail.setText("");
            txtDatainail.setFocus();
        }
    }
    // Opened directly, because the clause keeps its tick and no clause click is needed to open it.
    cmdSalva.setEnabled(true);
    enable({&cmdAggiungi, &cmdNuovo}, false);
}

// Handles the totals that cmdSalvaII_Click opened because they could not be read. They are
// recognised by an enabled box whose insert tick is off; a total being typed through its own tick
// is left alone.
void frmVersamenti::relockLackingTotals() {
    for (auto [total, insert] : {std::pair{&txtIrpef, &Check13}, std::pair{&txtInail, &Check14},
                                 std::pair{&txtInps, &Check18}})
        if (total->enabled() && !ticked(*insert)) {
            total->setText("");
            total->setEnabled(false);
        }
}

void frmVersamenti::cmdAnnulla2_Click() {
    // Must come first: the loop below takes each total still enabled for one being typed through
    // its insert tick.
    relockLackingTotals();
    const std::array<std::pair<ui::TextBox*, ui::CheckBox*>, 3> typing{
        {{&txtIrpef, &Check13}, {&txtInail, &Check14}, {&txtInps, &Check18}}};
    for (auto [total, insert] : typing) {
        if (!total->enabled()) continue;
        insert->setValue(0);
        insert->setEnabled(false);
        total->setEnabled(false);
        cmdSalvaII.setVisible(false);
    }
    enable({&cmdAnnulla2, &Check1, &Check2, &Check3, &Check4, &Check5, &Check11, &Check17}, false);
    const std::initializer_list<ui::CheckBox*> boxes{&Check1, &Check2, &Check3, &Check4, &Check5, &Check11, &Check6,
                                                     &Check7, &Check10, &Check12, &Check8, &Check9, &Check17};
    // All boxes are unticked before any is locked, in two passes, because the click of one box
    // enables others. Unticking Check6, for instance, opens Check7 again, and a single loop could
    // leave such boxes open.
    for (ui::CheckBox* box : boxes) box->setValue(0);
    for (ui::CheckBox* box : boxes) box->setEnabled(false);
    offerListOptions();
    for (ui::TextBox* box : {&txtMnumero, &txtMdata, &txtQnumero, &txtQdata, &txtDataf24, &txtDatainail}) box->setText("");
    enable({&cmdVisualizza, &cmdStampa, &cmdVideo}, true);
    enable({&cmdAggiungi, &cmdNuovo}, false);
    cmdRiavvia.setEnabled(true);
    cmdSalva.setEnabled(false);
    enable({&cmdSoloElenco, &cmdConguaglio, &cmdInserire}, true);
}

void frmVersamenti::txtDataf24_LostFocus() {
    // An empty box, or a date that leaveDateBox does not accept, leaves cmdSalva as it was.
    if (txtDataf24.text().empty() || !forms_common::leaveDateBox(*this, txtDataf24)) return;
    cmdSalva.setEnabled(txtDataf24.enabled());
}

void frmVersamenti::txtDatainail_LostFocus() {
    if (txtDatainail.text().empty() || !forms_common::leaveDateBox(*this, txtDatainail)) return;
    cmdSalva.setEnabled(txtDatainail.enabled());
    // The focus moves only after cmdSalva has been enabled by the line above.
    if (txtDatainail.enabled()) cmdSalva.setFocus();
}

// While the tick is on, cancelling, the kind and the means are closed, and cmdSalvaII is the
// button shown for storing the total. The untick turns all of this back.
void frmVersamenti::Check13_Click() {
    const bool on = ticked(Check13);
    cmdAnnulla2.setEnabled(!on);
    enable({&Check5, &Check6, &Check7}, !on);
    // On an untick this must precede relockLackingTotals, which empties any enabled total whose
    // insert tick is off. Already locked here, txtIrpef keeps the amount just typed.
    txtIrpef.setEnabled(on);
    cmdSalvaII.setVisible(on);
    if (on) txtIrpef.setFocus();
    else relockLackingTotals();
}

void frmVersamenti::Check14_Click() {
    if (ticked(Check14)) {
        cmdAnnulla2.setEnabled(false);
        Check11.setEnabled(false);
        txtInail.setEnabled(true);
        txtInail.setFocus();
        cmdSalvaII.setVisible(true);
        // The INAIL date waits until the total is typed; the untick below opens and ticks Check12
        // again.
        Check12.setValue(0);
        Check12.setEnabled(false);
    } else {
        enable({&cmdAnnulla2, &Check11, &Check14}, true);
        // Locked before relockLackingTotals runs, so that the INAIL total keeps its text.
        txtInail.setEnabled(false);
        cmdSalvaII.setVisible(false);
        relockLackingTotals();
        Check12.setEnabled(true);
        Check12.setValue(1);
    }
}

void frmVersamenti::Check18_Click() {
    if (ticked(Check18)) {
        cmdAnnulla2.setEnabled(false);
        Check17.setEnabled(false);
        txtInps.setEnabled(true);
        txtInps.setFocus();
        cmdSalvaII.setVisible(true);
        Check7.setValue(0);
        Check7.setEnabled(false);
    } else {
        enable({&cmdAnnulla2, &Check17, &Check18}, true);
        // As with INAIL, the lock comes before relockLackingTotals, or the INPS total would be
        // emptied.
        txtInps.setEnabled(false);
        cmdSalvaII.setVisible(false);
        relockLackingTotals();
        Check7.setEnabled(true);
        // Once the INPS typing ends, the entry goes straight on to Check7, whose click opens
        // txtDataf24 and the clauses.
        Check7.setValue(1);
    }
}

// Reads all three totals, stores them in one transaction, and only after the commit ends the
// typing. Every earlier return leaves the typing open, so that the user can correct the amount or
// try again.
void frmVersamenti::cmdSalvaII_Click() {
    const PaymentMode current = mode();
    std::array<core::Currency, 3> totals;
    // The order must match meanings and totals: the index i ties a box to its name in the message
    // and to its stored amount.
    const std::array<ui::TextBox*, 3> boxes{&txtIrpef, &txtInail, &txtInps};
    const char* const meanings[3] = {"IRPEF", "INAIL", "INPS"};
    for (ui::TextBox* box : boxes) box->setText(core::AmountFormat::showText(box->text()));
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        const auto amount = core::AmountFormat::readBack(boxes[i]->text());
        if (!amount) {
            msgBox(core::malformedAmountText(meanings[i]), ui::MsgButtons::Ok, ui::MsgIcon::Exclamation, "Salva");
            // A total the control record's part lacks is shown empty and locked: it is opened for
            // typing here, so that the record is stored whole with no total nobody typed.
            boxes[i]->setEnabled(true);
            boxes[i]->setFocus();
            return;
        }
        totals[i] = *amount;
    }
    const std::optional<core::ElectionFolder> folder = election();
    if (!folder) return;
    if (changedSinceSearch("I totali non sono stati memorizzati", "Salva")) return;
    // The totals and, outside the adjustment, the stored amounts that follow them are one save.
    core::SaveTransaction save;
    const TotalsRecordLayout& layout = totalsRecord(current);
    core::RecordFile file = core::RecordFile::open(folder->path(), layout.file, layout.recordLength);
    // The open is tested first, so nothing is written through a file that did not open; one
    // message serves both failures.
    if (!file.isOpen() || !storeTypedTotals(file, current, totals)) {
        forms_common::showMessage(*this, core::cannotSaveMessage(core::describeFailure(file), "Salva"));
        return;
    }
    file.close();
    if (current == PaymentMode::Normal)
        if (const auto failure = Kontrol("Salva")) {
            forms_common::showMessage(*this, *failure);
            return;
        }
    if (const std::error_code error = save.commit()) {
        forms_common::showMessage(*this, core::cannotSaveMessage(core::describeFailure(save.failedFile(), error), "Salva"));
        return;
    }
    // The total whose kind was being chosen ends its typing and chooses the kind anew; a total
    // typed only because the record lacked it is locked again, its kind left alone.
    struct Typing {
        ui::TextBox& total;
        ui::CheckBox& insert;
        ui::CheckBox& kind;
        // False for IRPEF, whose insert box is enabled before it is unticked; true for INAIL and
        // INPS, whose box is unticked while locked.
        bool disableInsertFirst;
    };
    const std::array<Typing, 3> typing{{{txtIrpef, Check13, Check5, false},
                                        {txtInail, Check14, Check11, true},
                                        {txtInps, Check18, Check17, true}}};
    // This pass must finish before the next one starts. endTotalTyping unticks an insert box,
    // whose click runs relockLackingTotals, and that would empty a stored total still enabled
    // without its tick. Locking it here keeps its text on show.
    for (const Typing& t : typing)
        if (t.total.enabled() && !ticked(t.insert)) t.total.setEnabled(false);
    for (const Typing& t : typing)
        if (t.total.enabled()) endTotalTyping(t.total, t.insert, t.kind, t.disableInsertFirst);
}

void frmVersamenti::endTotalTyping(ui::TextBox& total, ui::CheckBox& insert, ui::CheckBox& kind,
                                   bool disableInsertFirst) {
    insert.setEnabled(!disableInsertFirst);
    insert.setValue(0);
    // Needed again after the untick, because Check14_Click and Check18_Click enable their own box
    // when unticked.
    insert.setEnabled(false);
    total.setEnabled(false);
    cmdSalvaII.setVisible(false);
    // Unticked and ticked again: the kind is chosen anew now that its total is there.
    kind.setEnabled(true);
    // This untick uses up the guard set when the total was asked for. The tick that follows finds
    // the guard clear and the total filled in, so it takes the ordinary path of the kind.
    kind.setValue(0);
    kind.setValue(1);
}

// True only when the date has been stored. A file failure is shown here, so the caller need not
// report it; without an election the result is false and no message is shown here.
bool frmVersamenti::storeDate(PaymentDate which, const std::string& date) {
    const std::optional<core::ElectionFolder> folder = election();
    if (!folder) return false;
    const TotalsRecordLayout& layout = totalsRecord(mode());
    core::RecordFile file = core::RecordFile::open(folder->path(), layout.file, layout.recordLength);
    if (file.isOpen() && storePaymentDate(file, mode(), which, date)) return true;
    forms_common::showMessage(*this, core::cannotSaveMessage(core::describeFailure(file), "Salva"));
    return false;
}

// The result is the failure, not the date: nullopt means the box was filled. Without an election
// it is an empty string, which still counts as not shown, so callers must test the optional and
// not the text.
std::optional<std::string> frmVersamenti::showDate(PaymentDate which, ui::TextBox& box) {
    const std::optional<core::ElectionFolder> folder = election();
    if (!folder) return std::string();
    const TotalsRecordLayout& layout = totalsRecord(mode());
    core::RecordFile file = core::RecordFile::open(folder->path(), layout.file, layout.recordLength);
    const auto date = file.isOpen() ? readPaymentDate(file, mode(), which) : std::nullopt;
    if (!date) return core::describeFailure(file);
    box.setText(*date);
    // A stored date is shown for reading only; after a failure the box keeps its text and its
    // state.
    box.setEnabled(false);
    return std::nullopt;
}

}  // namespace payments
