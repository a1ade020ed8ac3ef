// The adjustment mode of the payments form: the totals due come from the adjustment records and
// its typed totals, and every operation works on the adjustment's own files while the banner
// Label21 is shown. The button switches between the two modes; the printout hub asks for the
// adjustment mode of an election.
#include "payments/forms/frm_versamenti.h"

#include "core/number_writers.h"
#include "core/numbered_file.h"
#include "core/record_file.h"
#include "core/records/adjustment_record.h"
#include "forms_common/show_message.h"
#include "payments/contribution_totals.h"
#include "payments/typed_totals.h"
#include "platform/ui/fresh_load.h"

namespace payments {

void frmVersamenti::cmdConguaglio_Click() {
    emptyTotalBoxes();
    if (cmdConguaglio.caption() == "Annulla Conguaglio") return leaveAdjustmentMode();
    enterAdjustmentMode();
}

void frmVersamenti::leaveAdjustmentMode() {
    // The search puts up afresh the totals of the normal mode; with no list and no document on show,
    // that is all the form shows.
    const bool nothingElseOnShow = !List1.visible() && !shown_;
    ui::FreshLoad load(*this);
    Label21.setVisible(false);
    cmdConguaglio.setCaption("Conguaglio");
    cmdAnteprima.setEnabled(true);
    if (search() && nothingElseOnShow) load.loaded();
}

void frmVersamenti::enterAdjustmentMode() {
    cmdConguaglio.setCaption("Annulla Conguaglio");
    Label21.setVisible(true);
    const std::optional<core::ElectionFolder> folder = election();
    ContributionTotals totals;
    totals.rates = std::array<core::Currency, 4>{};
    // A file of the adjustment that cannot be read is named with the reason; what could be read
    // is shown all the same.
    const auto unreadable = [this](const std::string& failure) {
        forms_common::showMessage(*this, core::cannotReadMessage(failure, "Conguaglio"));
    };
    if (folder) {
        core::RecordFile adjustments = core::RecordFile::open(folder->path(), kAdjustmentFile, core::AdjustmentRecord::kSize);
        std::string failure;
        if (const auto summed = sumAdjustmentContributions(adjustments, failure)) totals = *summed;
        else unreadable(failure);
    }
    const std::array<ui::Label*, 4> rateLabels{&Label4, &Label3, &Label7, &Label8};
    const std::array<ui::TextBox*, 4> contributionBoxes{&txtContrDip, &txtFonCred, &txtCoprEnte, &txtIrapEnte};
    for (std::size_t i = 0; i < 4; ++i) {
        rateLabels[i]->setCaption(rateCaption(PaymentMode::Adjustment, (*totals.rates)[i]));
        contributionBoxes[i]->setText(core::formatPlainNumber(totals.sums[i]));
    }
    if (!folder) return;
    const TotalsRecordLayout& layout = totalsRecord(PaymentMode::Adjustment);
    core::RecordFile file = core::RecordFile::open(folder->path(), layout.file, layout.recordLength);
    const auto typed = file.isOpen() ? readTypedTotals(file, PaymentMode::Adjustment, true) : std::nullopt;
    if (!typed) return unreadable(core::describeFailure(file));
    txtIrpef.setText(shownTotal((*typed)[0]));
    txtInail.setText(shownTotal((*typed)[1]));
    // The adjustment's own INPS, not the election's, so that its save and documents keep theirs.
    txtInps.setText(shownTotal((*typed)[2]));
}

void frmVersamenti::requestAdjustmentMode(std::string_view type, std::string_view date) {
    show();
    // A document on show with nothing changed, and a printout waiting for "Chiudi", end as their
    // own buttons end them.
    if (cmdAnnulla3.enabled() && !cmdSalva.enabled()) cmdAnnulla3_Click();
    if (cmdTermina.enabled()) cmdTermina_Click();
    const bool loaded = !cmdAnteprima.enabled();
    if (loaded && !cmdRiavvia.enabled()) return;   // an entry under way is the person's to finish
    if (loaded) cmdRiavvia_Click();
    // The form holds no election any more: the search and the adjustment put up afresh all it
    // shows, as the person's own search of an election picked does.
    ui::FreshLoad load(*this);
    Combo1.setText(std::string(type));
    Combo2.setText(std::string(date));
    txtDataEle.setText(std::string(date));
    // A failed search has told why and leaves the form without an election, as "Annulla" does.
    if (!search()) return;
    cmdConguaglio.setVisible(true);
    cmdConguaglio_Click();
    load.loaded();
}

}  // namespace payments
