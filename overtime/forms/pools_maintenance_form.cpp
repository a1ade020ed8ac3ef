/*
 * Carries a pools form from the type and date boxes to an election, and from its stored pools and
 * used hours to the residues shown. wireSearch has to run first: the pointers in current_ are null
 * until it stores them, and showStoredPools follows them unchecked. searchElection returns the
 * election without filling searched_, which showHoursUsed needs. lockSearch then holds the boxes
 * as searched, and unlockSearch empties searched_ again. Before a save, changedSinceSearch
 * compares with what was read and, on a change, runs reset and search anew.
 */
#include "overtime/forms/pools_maintenance_form.h"

#include "core/date.h"
#include "core/date_field_rules.h"
#include "core/number_readers.h"
#include "core/number_writers.h"
#include "forms_common/date_box_filter.h"
#include "forms_common/election_pickers.h"
#include "forms_common/show_message.h"
#include "overtime/authorisation_files.h"
#include "overtime/period_files.h"

namespace overtime {

using core::OvertimeControlRecord;

void PoolsMaintenanceForm::colourVerdict(ui::Widget& verdict, bool problems, ui::Color ground) {
    verdict.setBackColor(problems ? ground : kNoProblemGround);
    verdict.setForeColor(problems ? kProblemRed : kNoProblemYellow);
}

std::string PoolsMaintenanceForm::plain(double value) { return core::formatPlainNumber(value); }
double PoolsMaintenanceForm::valueOf(const ui::TextBox& box) { return core::leadingNumber(box.text()); }

std::array<std::string, 5> PoolsMaintenanceForm::textsOf(const std::array<ui::TextBox, 5>& boxes) {
    std::array<std::string, 5> texts;
    for (std::size_t k = 0; k < 5; ++k) texts[k] = boxes[k].text();
    return texts;
}

bool PoolsMaintenanceForm::stored(const std::optional<core::Message>& failure) {
    if (failure) forms_common::showMessage(*this, *failure);
    return !failure;
}

// The braced list is evaluated left to right, so the boxes are made in period order, 1 to 5. A
// form lists its controls in the order it makes them, so this order counts.
std::array<ui::TextBox, 5> periodBoxes(ui::Form& form, const std::string& prefix) {
    return {{{form, prefix + "1"}, {form, prefix + "2"}, {form, prefix + "3"}, {form, prefix + "4"},
             {form, prefix + "5"}}};
}

PoolsMaintenanceForm::PoolsMaintenanceForm(ui::Application& app, std::string className,
                                           ExtraPeriodsRule extraPeriods)
    : ui::Form(app, std::move(className)), extraPeriods_(extraPeriods) {}

std::vector<ui::ControlDesign> PoolsMaintenanceForm::searchRows() {
    return {
        // in   name              left   top  width height caption              flags
        {"",   "lblTipo",          120,   150, 1500,  255, "Tipo di Elezione"},
        {"",   "Combo1",          1680,   120, 2700,  315},
        {"",   "lblDel",          4500,   150,  420,  255, "Del"},
        {"",   "txtDataEle",      4980,   120, 1035,  315},
        {"",   "cmdRicerca",      6240,    60, 1500,  435, "&Ricerca"},
        {"",   "cmdRiavvia",      7860,    60, 1800,  435, "A&nnulla Ricerca", ui::kDisabled},
    };
}

void PoolsMaintenanceForm::wireSearch(PoolColumns current) {
    current_ = current;
    Combo1.setStyle(ui::ComboBox::Style::DropdownCombo);
    for (std::string_view type : kPoolsMaintenanceTypes) Combo1.addItem(std::string(type));
    txtDataEle.onChange = [this] { forms_common::filterDateCharacters(txtDataEle); };
    txtDataEle.onLostFocus = [this] { txtDataEle_LostFocus(); };
    cmdRicerca.onClick = [this] { cmdRicerca_Click(); };
    cmdRiavvia.onClick = [this] { cmdRiavvia_Click(); };
    // k is copied into each handler because the loop variable is gone by the time a box changes.
    // Period k sits at index k - 1, so period 4 listens to element 3.
    for (int k = 1; k <= 5; ++k) (*current_.used)[k - 1].onChange = [this, k] { residue(current_, k); };
}

void PoolsMaintenanceForm::txtDataEle_LostFocus() {
    // The date is rewritten in its final form first, since the extra periods are worked out from
    // the text then in the box.
    txtDataEle.setText(core::DateFieldRules::formatOnLeaving(txtDataEle.text()));
    showExtraPeriodsOfBoxes();
}

void PoolsMaintenanceForm::showExtraPeriodsOfBoxes() {
    // A box with no date in it gives no year to go by yet: neither extra period is shown.
    if (!core::readDdMmYy(txtDataEle.text())) return showExtraPeriods(false, false);
    const ExtraPeriods periods = extraPeriods_(Combo1.text(), txtDataEle.text());
    showExtraPeriods(periods.fourth, periods.fifth);
}

std::optional<PoolsMaintenanceForm::SearchedElection> PoolsMaintenanceForm::searchElection() {
    // Returns nullopt itself, so that a caller can tell the user, move the focus and leave the
    // search in one return statement.
    const auto incomplete = [this](ui::Control& focus) {
        msgBox("Dati incompleti per la ricerca", ui::MsgButtons::Ok, ui::MsgIcon::Exclamation, "Errore");
        focus.setFocus();
        return std::nullopt;
    };
    if (Combo1.text().empty()) return incomplete(Combo1);
    if (txtDataEle.text().empty()) return incomplete(txtDataEle);

    // Type and date become folder names only when they name an existing election: anything else
    // is refused before the disk is touched.
    const std::optional<core::ElectionFolder> election = core::ElectionFolder::from(Combo1.text(), txtDataEle.text());
    // The optional goes in unchecked, so a type and date that name no election also come back as
    // an outcome to refuse. The dereference further down relies on Found being given for a present
    // election.
    const PoolsElection search = searchPoolsElection(election);
    if (search.outcome != PoolsElection::Outcome::Found) {
        refuseSearch(poolsSearchRefusal(search));
        return std::nullopt;
    }
    return SearchedElection{*election, search.control};
}

bool PoolsMaintenanceForm::changedSinceSearch(std::string_view notDone, std::string_view title) {
    // An empty result means nothing changed and the save may go on. Otherwise the caller must
    // stop, because the form has been reloaded under it.
    const auto change = core::describeChangeSinceRead();
    if (!change) return false;
    msgBox(std::string(notDone) + "\r" + *change, ui::MsgButtons::Ok, ui::MsgIcon::Exclamation, std::string(title));
    reloadAfterRefusal();
    return true;
}

void PoolsMaintenanceForm::reloadAfterRefusal() {
    // Both texts are copied before the reset, whose first steps empty the boxes they come from.
    const std::string type = Combo1.text(), date = txtDataEle.text();
    cmdRiavvia_Click();
    forms_common::pickAgain(Combo1, type);
    txtDataEle.setText(date);
    cmdRicerca_Click();
}

void PoolsMaintenanceForm::refuseSearch(const core::Message& message) {
    forms_common::showMessage(*this, message);
    txtDataEle.setText("");
    txtDataEle.setFocus();
}

void PoolsMaintenanceForm::showStoredPools(const OvertimeControlRecord& pools) {
    for (std::size_t k = 0; k < 5; ++k) {
        (*current_.average)[k].setText(plain(pools.get(OvertimeControlRecord::medio[k])));
        (*current_.pool)[k].setText(plain(pools.get(OvertimeControlRecord::mensile[k])));
    }
}

void PoolsMaintenanceForm::showHoursUsed(const PoolColumns& columns, int period,
                                         std::optional<std::int64_t> leaveOut) {
    // searched_ is dereferenced unchecked, so a search must have been completed and stored. Hours
    // that cannot be given leave the box empty rather than showing a figure.
    const std::optional<long> used = periodHoursUsed(*searched_, period, leaveOut);
    (*columns.used)[static_cast<std::size_t>(period - 1)].setText(used ? plain(static_cast<double>(*used)) : "");
    // Called here because wireSearch makes the residue follow the used hours of current_ alone;
    // any other set of columns would keep its old residue.
    residue(columns, period);
}

void PoolsMaintenanceForm::residue(const PoolColumns& columns, int period) {
    // The period must be 1 to 5, as nothing checks the index. The figures are read back from the
    // boxes as shown: a pool of 100 with 130 hours used gives -30, which is not cut off at zero.
    const std::size_t k = static_cast<std::size_t>(period - 1);
    (*columns.residue)[k].setText(plain(valueOf((*columns.pool)[k]) - valueOf((*columns.used)[k])));
}

void PoolsMaintenanceForm::lockSearch() {
    cmdRicerca.setEnabled(false);
    cmdRiavvia.setEnabled(true);
    Combo1.setEnabled(false);
    txtDataEle.setEnabled(false);
    showExtraPeriodsOfBoxes();
}

void PoolsMaintenanceForm::unlockSearch() {
    cmdRiavvia.setEnabled(false);
    cmdRicerca.setEnabled(true);
    // From here until a form stores another election, showHoursUsed must not be called.
    searched_.reset();
    Combo1.setEnabled(true);
    txtDataEle.setEnabled(true);
    Combo1.setText("");
    txtDataEle.setText("");
}

}  // namespace overtime
