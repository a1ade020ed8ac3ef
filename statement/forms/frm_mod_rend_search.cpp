// The revision's search: what it reads from the election's files before it shows anything, and
// how it shows the stored statement, its side records and the fees and overtime summed again.
#include "statement/forms/frm_mod_rend.h"

#include "core/incomplete_files.h"
#include "core/numbered_file.h"
#include "core/part_record_fields.h"
#include "core/number_writers.h"
#include "platform/ui/fresh_load.h"
#include "statement/amount_box.h"
#include "statement/overtime_sums.h"
#include "statement/station_fee_sums.h"
#include "statement/statement_files.h"
#include "statement/statement_total.h"

#include <algorithm>
#include <filesystem>
#include <string_view>
#include <tuple>

namespace statement {
namespace {

constexpr int kSearchFileNumber = 2;

// What a search reads before it shows anything, so that a file it cannot read leaves no amount of
// an earlier search on screen.
struct SearchData {
    core::Currency onorari, speciali;
    OvertimeCost overtime;
    core::Currency stateShare;  // period-1 overtime, for the split of "Politiche_Comunali"
    // Of "Politiche_Regionali", the periods' overtime the entry splits between State and Region,
    // worked out only for a statement cut short, whose stored split may be lacking.
    core::Currency regionShare;
    core::StatementRecord statement;
    core::HeldRecord held;                     // what "Rendi.tvd" holds of the statement
    std::filesystem::path statementFile;
    std::optional<core::TprovRecord> tprov;   // nothing when "Tprov.tvd" holds no record
    std::optional<core::DivStRecord> divSt;
    std::size_t tprovHeld = 0, divStHeld = 0;  // of a side record cut short, its fields held whole
    std::optional<core::Message> failure;
};

// A side record cut short is stored all the same: its fields held whole are shown (`held` bytes).
template <core::OneRecordLayout Record>
std::optional<core::Message> readSideRecord(core::FileNumbers& files, const core::ElectionFolder& election,
                                            std::string_view name, Record& record, bool& stored, std::size_t& held) {
    std::string why;
    core::RecordFile* file = core::openUnderNumber(files, kStatementFileNumber, election.path(), name, Record::kSize, why);
    if (!file) return core::cannotOpenMessage(why, kStatementTitle);
    const core::HeldRecord read = core::readHeldRecordToEdit(*file, record);
    if (read.state == core::HeldRecord::State::Failed) return core::cannotReadMessage(read.failure, kStatementTitle);
    stored = read.stored();
    held = read.held;
    return std::nullopt;
}

SearchData readElection(core::FileNumbers& files, const core::ElectionFolder& election, std::string_view type) {
    SearchData data;
    const auto fail = [&data](core::Message message) {
        data.failure = std::move(message);
        return data;
    };
    std::string why;
    core::RecordFile* statement = core::openUnderNumber(files, kSearchFileNumber, election.path(), kStatementFile,
                                                        core::StatementRecord::kSize, why);
    if (!statement) return fail(core::cannotOpenMessage(why, kStatementTitle));
    // A statement cut short is still the statement entered: the amounts it holds whole are shown,
    // the others left empty for the person to type before saving it whole.
    data.held = core::readHeldRecordToEdit(*statement, data.statement);
    data.statementFile = statement->path();
    switch (data.held.state) {
    case core::HeldRecord::State::Whole:
    case core::HeldRecord::State::Part: break;
    case core::HeldRecord::State::None:
        return fail({"Il rendiconto di questa elezione non è stato inserito", std::string(kStatementTitle)});
    case core::HeldRecord::State::Failed: return fail(core::cannotReadMessage(data.held.failure, kStatementTitle));
    }
    const FeeSum normal = stationFeeSum(files, election, core::StationKind::Normal);
    if (normal.failure) return fail(*normal.failure);
    data.onorari = normal.amount.value_or(core::Currency());
    data.overtime = overtimeCost(files, election);
    if (data.overtime.failure) return fail(*data.overtime.failure);
    if (type == "Politiche_Comunali" || (type == "Politiche_Regionali" && data.held.state == core::HeldRecord::State::Part)) {
        const PeriodCost share = periodHoursCost(files, election, 1);
        if (share.failure) return fail(*share.failure);
        data.stateShare = share.amount;
    }
    if (type == "Politiche_Regionali" && data.held.state == core::HeldRecord::State::Part) {
        const PeriodCost share = periodHoursCost(files, election, 2);
        if (share.failure) return fail(*share.failure);
        data.regionShare = share.amount;
    }
    const FeeSum special = stationFeeSum(files, election, core::StationKind::Special);
    if (special.failure) return fail(*special.failure);
    data.speciali = special.amount.value_or(core::Currency());
    if (type != "Europee_Comunali") {
        core::TprovRecord tprov;
        core::DivStRecord divSt;
        bool stored = false;
        if (auto failure = readSideRecord(files, election, kTprovFile, tprov, stored, data.tprovHeld)) return fail(*failure);
        if (stored) data.tprov = tprov;
        if (auto failure = readSideRecord(files, election, kDivStFile, divSt, stored, data.divStHeld)) return fail(*failure);
        if (stored) data.divSt = divSt;
    }
    return data;
}

}  // namespace

void frmModRend::emptyAmounts() {
    clearItems();
    for (ui::TextBox* box : {&txtTotStato, &txtTotComune, &txtTotProv, &txtFraz}) box->setText("");
}

void frmModRend::formatBoxes(std::initializer_list<ui::TextBox*> boxes) {
    for (ui::TextBox* box : boxes) {
        if (box == &txtAta) box->setText(amountText(core::Currency()));
        else box->setText(core::AmountFormat::showText(box->text()));
    }
}


void frmModRend::cmdRicerca_Click() {
    // The search reads the whole statement and every file its sums rest on, and puts them all up.
    ui::FreshLoad load(*this);
    if (Combo2.text().empty()) return;
    // A type or date that names no election folder ends the search as a missing folder does.
    const auto folder = core::ElectionFolder::from(Combo1.text(), txtDataEle.text());
    if (!folder || !folder->exists()) return;
    missingItems_.clear();
    Label14.setCaption("R");
    election_.reset();
    enable({&Check1, &cmdSalva}, false);
    const std::string t = type();
    std::error_code error;
    if (!std::filesystem::exists(folder->file(kStatementFile), error)) {
        emptyAmounts();
        tell({"Il rendiconto di questa elezione non è stato inserito", std::string(kStatementTitle)});
        return;
    }
    const SearchData data = readElection(app().files(), *folder, t);
    if (data.failure) {
        emptyAmounts();
        tell(*data.failure);
        return;
    }

    // The fees and the overtime as the election's files give them now.
    txtOnorari.setText(amountText(data.onorari));
    using Control = core::OvertimeControlRecord;
    try {
        if (t == "Europee_Comunali") {
            txtCarico.setText(amountText(core::Currency()));
            txtStraordinario.setText(amountText(data.overtime.total));
            txtCarico2.setVisible(false);
        } else if (t == "Politiche_Comunali") {
            txtCarico.setText(amountText(data.stateShare + data.overtime.control.get(Control::InailPrimo)));
            txtStraordinario.setText(amountText(data.overtime.total - amountOf(txtCarico)));
        } else if (t == "Politiche_Regionali" && data.held.state == core::HeldRecord::State::Part) {
            // The split as the entry works it out, for what the cut statement lacks of it.
            txtCarico.setText(amountText(data.stateShare + data.overtime.control.get(Control::InailPrimo)));
            txtCarico2.setText(amountText(data.regionShare + data.overtime.control.get(Control::InailSecondo)));
            txtStraordinario.setText(amountText(data.overtime.total - amountOf(txtCarico) - amountOf(txtCarico2)));
        } else {
            txtCarico.setText(amountText(core::Currency()));
            txtStraordinario.setText(amountText(data.overtime.total));
        }
    } catch (const core::CurrencyOverflow&) {
        emptyAmounts();
        tell(amountsTooLargeMessage());
        return;
    }
    // An employee file short of the employees declared (an authorisation under way) is revised as
    // ever, with the overtime of the employees stored; a control record held only in part adds no
    // INAIL (overtime_sums.h).
    txtSpeciali.setText(amountText(data.speciali));

    statement_ = data.statement;
    const std::vector<std::string_view> missing = showStored(statement_, data.held.held);
    const std::initializer_list<ui::TextBox*> amounts = {
        &Text1, &txtSpeciali, &txtCarico, &txtMissioni, &txtTotale, &txtOnorari, &txtStraordinario,
        &txtIndennità, &txtAta, &txtStampanti, &txtTrasporti, &txtDisciplina, &txtAssunzioni, &txtNecessità,
        &txtAcconti, &txtDifferenza, &txtCarico2, &txtCartRegione, &txtCartStato, &txtTotStato, &txtTotComune};
    formatBoxes(amounts);
    for (std::string_view name : missing)
        for (ui::TextBox* box : amounts)
            if (box->name() == name) {
                // The fees, the overtime and its shares are worked out by the search from the
                // election's files, as the entry works them out; a box this type's statement does
                // not show is none of its items. Either keeps what the search put there: only the
                // items are typed.
                if (isWorkedOut(*box) || !box->shownOnForm()) continue;
                box->setText("");
                // The total and the balance are worked out again at the save; the items are typed.
                if (box != &txtTotale && box != &txtDifferenza) missingItems_.push_back(box);
            }
    if (data.held.state == core::HeldRecord::State::Part)
        tell(core::incompleteFileMessage(data.statementFile, kStatementTitle));
    // The amount of the five-sixths election is that of its items, each reduced on its own.
    txtTotale_Change();

    if (t != "Europee_Comunali") {
        if (t == "Provinciali_Comunali") setShown({&Label10, &Label11, &txtTotProv, &txtTotComune}, true);
        // The amounts a side record cut short lacks are left empty, and nothing is summed from them.
        using Tprov = core::TprovRecord;
        using DivSt = core::DivStRecord;
        for (const auto& [stored, held, box, field] :
             {std::tuple{data.tprov.has_value(), data.tprovHeld, &txtTotProv, core::endOf(Tprov::TotProv)},
              std::tuple{data.tprov.has_value(), data.tprovHeld, &txtMagMis, core::endOf(Tprov::MagMis)},
              std::tuple{data.divSt.has_value(), data.divStHeld, &txtTotStato, core::endOf(DivSt::TotStato)},
              std::tuple{data.divSt.has_value(), data.divStHeld, &txtTotComune, core::endOf(DivSt::TotComune)}})
            if (stored && field > held) missingItems_.push_back(box);
        VediTotProv(data.tprov);
        VediDivStamp(data.divSt);
        // A box the revision does not show (the increment never, the Province's amount outside
        // "Provinciali_Comunali") is no item to type: nothing out of reach holds the total or the
        // save, and the amount the record lacks is stored as the entry stores one nobody typed.
        std::erase_if(missingItems_, [](const ui::TextBox* box) { return !box->shownOnForm(); });
    }
    election_ = *folder;
    load.loaded();
    Check1.setEnabled(true);
    cmdRicerca.setEnabled(false);
}

bool frmModRend::isWorkedOut(const ui::TextBox& box) const {
    for (const ui::TextBox* sum : {&txtOnorari, &txtStraordinario, &txtSpeciali, &txtCarico, &txtCarico2})
        if (&box == sum) return true;
    return false;
}

std::vector<std::string_view> frmModRend::showStored(const core::StatementRecord& record, std::size_t held) {
    using R = core::StatementRecord;
    const StoredBranch branch = storedBranch(type());
    const StoredItems items = storedItems(record, type(), held);
    const auto put = [](ui::TextBox& box, const std::optional<core::Currency>& value) {
        if (value) box.setText(core::formatPlainNumber(*value));
    };
    const auto none = std::optional<core::Currency>();
    // The shares of the combined elections are shown where they are stored; one the statement
    // lacks is left for the person to type, like the items.
    std::vector<std::string_view> missing = items.missing;
    const auto putHeld = [&](ui::TextBox& box, core::CurrencyField field) {
        if (core::endOf(field) <= held) put(box, record.get(field));
        else missing.push_back(box.name());
    };
    put(txtOnorari, items.txtOnorari);
    put(txtStraordinario, items.txtStraordinario);
    put(txtSpeciali, items.txtSpeciali);
    // The State's share of "Politiche_Comunali" is the one just summed, beside the rest of the
    // overtime, so that the two still add up to the overtime.
    put(txtCarico, type() == "Politiche_Comunali" ? none : items.txtCarico);
    put(txtIndennità, items.txtIndennità);
    const bool split = branch == StoredBranch::Split;
    if (split) {
        const core::Currency zero;
        if (record.get(R::TotStato) <= zero && record.get(R::TotComune) <= zero) {
            Option1.setValue(true);
            setShown({&Label1, &Label10, &txtTotStato, &txtTotComune}, false);
        } else {
            Option2.setValue(true);
            setShown({&Label1, &Label10}, true);
            Label10.setCaption("Comune");
            setShown({&txtTotStato, &txtTotComune}, true);
            putHeld(txtTotStato, R::TotStato);
            putHeld(txtTotComune, R::TotComune);
        }
    }
    put(txtStampanti, items.txtStampanti);
    put(txtTrasporti, items.txtTrasporti);
    put(txtDisciplina, items.txtDisciplina);
    put(Text1, items.Text1);
    if (split) {
        const core::Currency zero;
        if (record.get(R::CartStato) <= zero && record.get(R::CartRegione) <= zero) {
            setShown({&Label12, &Label15, &txtCartRegione, &txtCartStato}, false);
            Option3.setValue(true);
        } else {
            setShown({&Label12, &Label15, &txtCartRegione, &txtCartStato}, true);
            Option4.setValue(true);
            putHeld(txtCartStato, R::CartStato);
            putHeld(txtCartRegione, R::CartRegione);
        }
    }
    put(txtAssunzioni, items.txtAssunzioni);
    put(txtNecessità, items.txtNecessità);
    put(txtMissioni, items.txtMissioni);
    txtAta.setText("0");
    put(txtTotale, items.txtTotale);
    put(txtAcconti, items.txtAcconti);
    put(txtDifferenza, items.txtDifferenza);
    put(txtCarico2, items.txtCarico2);
    put(txtCartRegione, items.txtCartRegione);
    put(txtCartStato, items.txtCartStato);

    const bool fiveSixthsDate = Combo2.text() == kFiveSixthsDate;
    if (branch == StoredBranch::Politiche) {
        txtFraz.setText("");
        txtFraz.setVisible(false);
        Label11.setCaption("");
        Label17.setCaption("");
        Frame14.setCaption("Acconti già corrisposti");
        Frame9.setCaption("Spese postali");
        txtAcconti.setTop(8280);
        if (fiveSixthsDate) Frame3.setCaption(std::string(kPhoneCalls));
    } else if (split) {
        enable({&txtCartStato, &txtCartRegione, &txtAssunzioni}, false);
        Label14.setCaption("");
        if (fiveSixthsDate) {
            setShown({&Option1, &Option2, &Option3, &Option4}, false);
            Frame3.setCaption(std::string(kPhoneCalls));
            Label13.setCaption("A totale carico Stato");
            Label16.setCaption("A totale carico Stato");
            txtAcconti.setTop(8520);
            txtFraz.setVisible(true);
            Label11.setCaption("di cui importo totale 5/6 Stato + Spese postali + cabine elettorali");
            Label17.setCaption("Acconti già corrisposti");
            Frame14.setCaption("");
        } else {
            txtFraz.setVisible(false);
        }
    }
    return missing;
}

void frmModRend::showSide(ui::TextBox& box, const std::string& amount) {
    const bool lacked = std::find(missingItems_.begin(), missingItems_.end(), &box) != missingItems_.end();
    box.setText(lacked ? std::string() : amount);
}

void frmModRend::VediTotProv(const std::optional<core::TprovRecord>& stored) {
    // An empty file reads as a record of zeros: nothing of an earlier election's record stays.
    tprov_ = stored.value_or(core::TprovRecord{});
    showSide(txtTotProv, stored ? core::formatPlainNumber(tprov_.get(core::TprovRecord::TotProv)) : "0");
    showSide(txtMagMis, stored ? core::formatPlainNumber(tprov_.get(core::TprovRecord::MagMis)) : "0");
    formatBoxes({&txtTotProv, &txtMagMis});
}

void frmModRend::VediDivStamp(const std::optional<core::DivStRecord>& stored) {
    divSt_ = stored.value_or(core::DivStRecord{});
    if (!stored) {
        txtTotStato.setText("0");
        txtTotComune.setText("0");
        Option1.setValue(true);
    } else {
        showSide(txtTotStato, core::formatPlainNumber(divSt_.get(core::DivStRecord::TotStato)));
        showSide(txtTotComune, core::formatPlainNumber(divSt_.get(core::DivStRecord::TotComune)));
        if (Option2.visible()) {
            Option2.setValue(true);
            setShown({&Label1, &Label10}, true);
        }
        setShown({&txtTotStato, &txtTotComune}, true);
    }
    formatBoxes({&txtTotStato, &txtTotComune});
    enable({&txtTotStato, &txtTotComune}, false);
}

void frmModRend::loadAgain() { cmdRicerca_Click(); }

}  // namespace statement
