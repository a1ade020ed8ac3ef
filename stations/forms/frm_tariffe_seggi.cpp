/*
 * Shows and stores, for each election type, the fees of station members and the State's share of
 * them. Normal and special stations each have a Panel that gathers their controls, files and
 * record fields, so one set of handlers serves both. Choosing a type loads its amounts, ticking a
 * check opens a box, and saving writes the fee record and the share record as one transaction. The
 * type is locked while amounts are being entered, because the save files them under the type
 * selected at that moment.
 */
#include "stations/forms/frm_tariffe_seggi.h"

#include "core/blanks.h"
#include "core/numbered_file.h"
#include "core/number_writers.h"
#include "core/paths.h"
#include "core/records/station_fee_tariff.h"
#include "core/records/station_state_share.h"
#include "core/save_journal.h"
#include "core/text_case.h"
#include "forms_common/election_pickers.h"
#include "forms_common/incomplete_record.h"
#include "forms_common/show_message.h"
#include "stations/election_types.h"
#include "stations/member_file.h"
#include "stations/tariff_records.h"

namespace stations {
namespace {

using NormalFee = core::StationFeeTariff<core::StationKind::Normal>;
using SpecialFee = core::StationFeeTariff<core::StationKind::Special>;
using NormalShare = core::StationStateShare<core::StationKind::Normal>;
using SpecialShare = core::StationStateShare<core::StationKind::Special>;

constexpr ui::Color kHeadingHover = ui::rgb(255, 255, 0);
constexpr ui::Color kHeadingRest = ui::rgb(0, 0, 128);
constexpr const char* kTitle = "TARIFFE ";

}  // namespace

frmTariffeSeggi::frmTariffeSeggi(ui::Application& app) : ui::Form(app, "frmTariffeSeggi") {
    ui::applyDesign(*this, design());
    for (ui::Label* heading : {&Label11, &Label10}) heading->setForeColor(kHeadingRest);
    for (ui::ComboBox* types : {&Combo1, &Combo2}) types->setStyle(ui::ComboBox::Style::DropdownList);
    // Each amount ties a text box to its check and to its field in the record, which is what lets
    // showRecord and save_Click run without knowing the panel. The special panel has no separate
    // secretary fee.
    normal_ = {&Combo1,
               &Frame1,
               &Label11,
               std::string(NormalFee::kFileName),
               NormalFee::kSize,
               std::string(NormalShare::kFileName),
               NormalShare::kSize,
               {{&txtPresOne, &Check1, NormalFee::presidente},
                {&txtSegrOne, &Check2, NormalFee::segretario},
                {&txtScrutOne, &Check3, NormalFee::scrutatore}},
               {{&txtMagPres, &Check11, NormalShare::presidenti},
                {&txtMagSesc, &Check12, NormalShare::segretariScrutatori}},
               &Check7,
               &cmdSalva,
               {&Check7, &Check1, &Check2, &Check3}};
    special_ = {&Combo2,
                &Frame3,
                &Label10,
                std::string(SpecialFee::kFileName),
                SpecialFee::kSize,
                std::string(SpecialShare::kFileName),
                SpecialShare::kSize,
                {{&txtPresSpecOne, &Check9, SpecialFee::presidente}, {&txtScrutSpecOne, &Check8, SpecialFee::scrutatore}},
                {{&txtMagPresSp, &Check14, SpecialShare::presidenti},
                 {&txtMagSescSp, &Check13, SpecialShare::segretariScrutatori}},
                &Check10,
                &cmdSalva2,
                {&Check10, &Check8, &Check9}};
    // The panels must be filled before they are wired, because wire copies the amounts and control
    // pointers it finds into the handlers.
    wire(normal_);
    wire(special_);
    mnuEsci.onClick = [this] { mnuEsci_Click(); };
}

// The handlers hold the panel by reference but each AmountBox by value. The panel therefore has to
// outlive its controls' handlers, and an amount changed in it afterwards would not reach a handler
// already set.
void frmTariffeSeggi::wire(Panel& panel) {
    panel.types->onClick = [this, &panel] { types_Click(panel); };
    for (auto* amounts : {&panel.tariffs, &panel.shares})
        for (const AmountBox& amount : *amounts) {
            amount.check->onClick = [this, &panel, amount] { single_Click(panel, amount); };
            amount.box->onLostFocus = [this, box = amount.box] { amount_LostFocus(*box); };
        }
    panel.all->onClick = [this, &panel] { all_Click(panel); };
    panel.save->onClick = [this, &panel] { save_Click(panel); };
    // The frame lights its own heading, and Form_MouseMove puts both back to rest once the pointer
    // is over the form itself.
    panel.frame->onMouseMove = [heading = panel.heading](int, int, int, int) { heading->setForeColor(kHeadingHover); };
}

void frmTariffeSeggi::Form_Load() {
    for (Panel* panel : {&normal_, &special_})
        for (std::string_view type : kStationElectionTypes) panel->types->addItem(std::string(type));
}

void frmTariffeSeggi::Form_MouseMove(int, int, int, int) {
    Label11.setForeColor(kHeadingRest);
    Label10.setForeColor(kHeadingRest);
}

// The trimmed text serves as the search key, as the key of the saved record and in the test for a
// referendum, so all three agree on the type.
std::string frmTariffeSeggi::chosenType(const Panel& panel) const {
    return std::string(core::trimBlanks(panel.types->text()));
}

// A referendum has no State's share on this form: the share boxes are not loaded, checked or
// written for it.
bool frmTariffeSeggi::isReferendum(const Panel& panel) const { return chosenType(panel) == kReferendum; }

// Finds the record of the type and puts its amounts in the boxes. Record number 0 means that the
// type is not stored; the boxes are then left as they were, and clearing them is up to the caller.
frmTariffeSeggi::Lookup frmTariffeSeggi::showRecord(const std::string& fileName, std::size_t length,
                                                   const std::string& type, const std::vector<AmountBox>& boxes) {
    core::RecordFile file = core::RecordFile::open(core::paramsDir(), fileName, length);
    std::vector<std::uint8_t> record(length);
    // A file that did not open counts as a failed search, so it gives the failure message and is
    // not mistaken for a type without a record.
    const TariffLookup found = file.isOpen() ? FindTariffRecord(file, type) : TariffLookup{0, true};
    if (found.failed || (found.record > 0 && file.read(found.record, record) == core::ReadResult::Failed)) {
        forms_common::showMessage(*this, core::cannotReadMessage(core::describeFailure(file), "Tariffe"));
        return Lookup::Failed;
    }
    if (found.record == 0) return Lookup::None;
    // A record cut short is reported, but what was read is still shown and the lookup counts as
    // found.
    if (forms_common::recordCutShort(file, found.record))
        forms_common::showMessage(*this, forms_common::incompleteFileMessage(file, "Tariffe"));
    for (const AmountBox& amount : boxes)
        amount.box->setText(core::AmountFormat::show(core::getCurrency(record, amount.field.offset)));
    return Lookup::Found;
}

// Loads the fees first and the share afterwards, asking whether to enter whichever is absent. A
// failed reading or a refusal returns early, so the frame gets the type in its caption only when
// the whole path has been followed.
void frmTariffeSeggi::types_Click(Panel& panel) {
    const std::string type = chosenType(panel);
    const std::string title = kTitle + type;
    for (const AmountBox& share : panel.shares) {
        // Undoes the disabling left by a referendum chosen earlier, and empties the shares so that
        // those of the previous type do not remain.
        share.check->setEnabled(true);
        share.box->setText("");
    }

    const Lookup tariff = showRecord(panel.tariffFile, panel.tariffLength, type, panel.tariffs);
    if (tariff == Lookup::Failed) return;
    if (tariff == Lookup::None) {
        // showRecord left these boxes alone, so they may still hold the fees of the type chosen
        // before.
        for (const AmountBox& amount : panel.tariffs) amount.box->setText("");
        panel.frame->setCaption("TARIFFE");
        if (msgBox("Bisogna inserire le tariffe. Attivare l'inserimento?", ui::MsgButtons::YesNo, ui::MsgIcon::None,
                   title) != ui::MsgAnswer::Yes)
            return;
        panel.all->setValue(1);
        // A stored share is shown, so that the save does not write zeros over it.
        if (!isReferendum(panel) &&
            showRecord(panel.shareFile, panel.shareLength, type, panel.shares) == Lookup::Failed)
            return;
    } else {
        panel.save->setEnabled(false);
        if (isReferendum(panel)) {
            for (const AmountBox& share : panel.shares) {
                share.box->setText("");
                share.box->setEnabled(false);
                share.check->setEnabled(false);
            }
        } else {
            const Lookup share = showRecord(panel.shareFile, panel.shareLength, type, panel.shares);
            if (share == Lookup::Failed) return;
            if (share == Lookup::None) {
                for (const AmountBox& amount : panel.shares) amount.box->setText("");
                if (msgBox("Bisogna inserire la quota a carico dello Stato. Attivare l'inserimento?",
                           ui::MsgButtons::YesNo, ui::MsgIcon::None, title) != ui::MsgAnswer::Yes)
                    return;
                // The fees exist and only the share is absent, so just the share checks are ticked
                // and the focus goes to the first share box.
                for (const AmountBox& amount : panel.shares) amount.check->setValue(1);
                panel.shares.front().box->setFocus();
            } else {
                panel.save->setEnabled(false);
            }
        }
    }
    panel.frame->setCaption(core::upperCase("tariffe " + type));
}

// Both panels lose their ticks and typed amounts, and a type that was selected is picked again.
// Picking comes last, so none of the clearing here follows it.
void frmTariffeSeggi::reloadAfterRefusal() {
    for (Panel* panel : {&normal_, &special_}) {
        const std::string type = panel->types->text();
        panel->all->setValue(0);
        for (auto* amounts : {&panel->tariffs, &panel->shares})
            for (const AmountBox& amount : *amounts) {
                amount.check->setValue(0);
                amount.box->setEnabled(false);
                amount.box->setText("");
            }
        panel->save->setEnabled(false);
        panel->types->setEnabled(true);
        if (!type.empty()) forms_common::pickAgain(*panel->types, type);
    }
}

// While an amount is open the type list is locked; otherwise a change of type would let the save
// file the typed amounts under another election.
void frmTariffeSeggi::single_Click(Panel& panel, const AmountBox& amount) {
    if (amount.check->value() == 1) {
        panel.types->setEnabled(false);
        amount.box->setEnabled(true);
        amount.box->setFocus();
        panel.save->setEnabled(true);
    } else {
        panel.types->setEnabled(true);
        panel.save->setEnabled(false);
        amount.box->setEnabled(false);
        panel.types->setFocus();
    }
}

void frmTariffeSeggi::all_Click(Panel& panel) {
    if (panel.all->value() == 1) {
        // Without a type there is no record to enter amounts for, so the tick is taken back.
        if (chosenType(panel).empty()) {
            panel.all->setValue(0);
            return;
        }
        for (const AmountBox& amount : panel.tariffs) amount.check->setValue(1);
        // For a referendum the share checks are cleared even while all the fees are being ticked.
        for (const AmountBox& amount : panel.shares) amount.check->setValue(isReferendum(panel) ? 0 : 1);
        panel.types->setEnabled(false);
        panel.save->setEnabled(true);
        panel.tariffs.front().box->setFocus();
    } else {
        for (auto* amounts : {&panel.tariffs, &panel.shares})
            for (const AmountBox& amount : *amounts) amount.check->setValue(0);
        panel.save->setEnabled(false);
        panel.types->setEnabled(true);
    }
}

// Checks and converts the amounts, writes both records in one transaction and only then closes the
// panel. Every return on an error comes before the panel is closed, so the typed amounts remain on
// screen.
void frmTariffeSeggi::save_Click(Panel& panel) {
    const std::string type = chosenType(panel);
    if (type.empty()) {
        msgBox("Scegliere il tipo di elezione prima di salvare", ui::MsgButtons::Ok, ui::MsgIcon::None, "TARIFFE");
        panel.types->setEnabled(true);
        return;
    }
    // Every box is read before anything is written: a box that holds no amount stops the save whole.
    const auto read = [this](const std::vector<AmountBox>& boxes, std::vector<TariffAmount>& amounts) {
        for (const AmountBox& amount : boxes) {
            const std::string& text = amount.box->text();
            // An empty box is stored as zero, whereas text that cannot be read as an amount stops
            // the save and receives the focus. All the boxes are read, ticked or not, so an amount
            // that was not touched is written back as shown.
            const auto value = text.empty() ? core::Currency() : core::AmountFormat::readBack(text);
            if (!value) {
                msgBox("L'importo \"" + text + "\" non è valido", ui::MsgButtons::Ok, ui::MsgIcon::None, "TARIFFE");
                amount.box->setFocus();
                return false;
            }
            amounts.push_back({amount.field, *value});
        }
        return true;
    };
    std::vector<TariffAmount> tariffs, shares;
    if (!read(panel.tariffs, tariffs)) return;
    if (!isReferendum(panel) && !read(panel.shares, shares)) return;

    // The tariffs and the State's share of a type are one save.
    {
        // The commit is reached only when every store succeeded. If the share cannot be stored,
        // the fees written just before it are not committed either. A failing commit is reported
        // with the file that caused it.
        core::SaveTransaction save;
        auto failure = StoreTariffRecord(core::paramsDir(), panel.tariffFile, panel.tariffLength, type, tariffs);
        if (!failure && !isReferendum(panel))
            failure = StoreTariffRecord(core::paramsDir(), panel.shareFile, panel.shareLength, type, shares);
        if (!failure)
            if (const std::error_code error = save.commit()) failure = core::describeFailure(save.failedFile(), error);
        if (failure) {
            msgBox(cannotSaveText(*failure), ui::MsgButtons::Ok, ui::MsgIcon::Critical, "TARIFFE");
            return;
        }
    }

    panel.save->setEnabled(false);
    bool unticked = false;
    // Stops at the first ticked check, and the one for all amounts is tested first. The share
    // checks are looked at only when nothing in this list was ticked, as after entering the share
    // alone.
    for (ui::CheckBox* check : panel.untickedBySave)
        if (check->value() == 1) {
            check->setValue(0);
            unticked = true;
            break;
        }
    if (!unticked)
        for (const AmountBox& amount : panel.shares)
            if (amount.check->value() == 1) amount.check->setValue(0);
    panel.types->setEnabled(true);
}

// An empty box becomes 0 before the formatting, so leaving it blank shows a zero amount in the
// same form as the others.
void frmTariffeSeggi::amount_LostFocus(ui::TextBox& box) {
    if (box.text().empty()) box.setText("0");
    box.setText(core::AmountFormat::showText(box.text()));
}

// The main form is shown and enabled again here, provided the application has one.
void frmTariffeSeggi::mnuEsci_Click() {
    unload();
    if (ui::Form* main = app().mainForm()) {
        main->show();
        main->setEnabled(true);
    }
}

}  // namespace stations
