// The revision forms' fees: the member's from the tariffs and its split with his substitute.
#include "stations/forms/member_revision_form.h"

#include "core/number_readers.h"
#include "core/number_writers.h"
#include "forms_common/show_message.h"
#include "stations/member_fee_lookup.h"
#include "stations/member_screen.h"
#include "stations/substitute_fee_split.h"

namespace stations {

std::optional<core::Currency> MemberRevisionForm::amountIn(const ui::TextBox& box) {
    return core::AmountFormat::readBack(box.text());
}

std::optional<core::Currency> MemberRevisionForm::substituteOnScreen() const {
    if (Check1.value() != 1) return std::nullopt;
    return amountIn(txtImporto2);
}

void MemberRevisionForm::txtImporto_GotFocus() {
    const auto tariff = tariffFee();
    if (!tariff) return;
    base_ = *tariff;
    const auto substitute = substituteOnScreen();
    const auto split = substitute ? splitByAmount(*tariff, *substitute) : std::nullopt;
    txtImporto.setText(core::AmountFormat::show(split ? split->member : *tariff));
}

std::optional<core::Currency> MemberRevisionForm::tariffFee() {
    const MemberFee found = MemberFeeLookup(kind_, Combo2.text(), txtCompo.text());
    if (found.incomplete) forms_common::showMessage(*this, *found.incomplete);
    switch (found.outcome) {
        case MemberFee::Outcome::Fee: return found.fee;
        case MemberFee::Outcome::NoRole: return std::nullopt;
        case MemberFee::Outcome::NoTariff:
            forms_common::showMessage(*this, missingTariffMessage(Combo2.text()));
            return std::nullopt;
        case MemberFee::Outcome::Failed:
            forms_common::showMessage(*this, tariffFailureMessage(found));
            return std::nullopt;
    }
    return std::nullopt;
}

void MemberRevisionForm::txtImporto_LostFocus() {
    // A fee typed for the member is his share: the substitute's stays on top of it.
    if (const auto fee = amountIn(txtImporto)) base_ = baseOf(*fee, substituteOnScreen().value_or(core::Currency{}));
    if (cmdSalva.enabled()) cmdSalva.setFocus();
}

core::Currency MemberRevisionForm::base() const {
    return base_ ? *base_ : amountIn(txtImporto).value_or(core::Currency{});
}

bool MemberRevisionForm::showSplit(const std::optional<FeeSplit>& split, bool negative) {
    if (!split) {
        forms_common::showMessage(*this, negative ? negativeSubstituteMessage() : substituteAboveBaseMessage());
        return false;
    }
    txtImporto2.setText(core::AmountFormat::show(split->substitute));
    txtImporto.setText(core::AmountFormat::show(split->member));
    return true;
}

void MemberRevisionForm::txtImporto2_LostFocus() {
    if (txtImporto2.text().empty() && txtPercent.text().empty()) {
        txtPercent.setFocus();
        return;
    }
    // Whether the fee was typed or came from the percentage, the member keeps the base less it: the
    // two fees always add up to what the station pays for the member.
    txtImporto2.setText(core::AmountFormat::showText(txtImporto2.text()));
    const auto substitute = amountIn(txtImporto2);
    const core::Currency whole = base();
    if (substitute && !showSplit(splitByAmount(whole, *substitute), *substitute < core::Currency{})) {
        txtImporto2.setFocus();
        return;
    }
    // The percentage box shows the split that stands now, not one an earlier percentage made.
    if (substitute && !txtPercent.text().empty()) txtPercent.setText(percentShown(whole, *substitute));
    cmdSalva.setFocus();
}

void MemberRevisionForm::txtPercent_LostFocus() {
    if (txtPercent.text().empty()) return;
    const double percent = core::leadingNumber(txtPercent.text());
    showSplit(splitByPercent(base(), percent), percent < 0);
}

}  // namespace stations
