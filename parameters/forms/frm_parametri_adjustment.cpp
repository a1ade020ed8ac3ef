// The adjustment panel of the parameters form: the choice of an election and of the date the new
// tariffs apply from, the dated tariff sets in the page's boxes, and the adjustment of the
// election's overtime at the tariffs the page shows.
#include "parameters/forms/frm_parametri.h"

#include "core/date.h"
#include "core/election_folder.h"
#include "core/file_numbers.h"
#include "core/incomplete_files.h"
#include "core/numbered_file.h"
#include "core/paths.h"
#include "forms_common/election_pickers.h"
#include "forms_common/show_message.h"
#include "parameters/dated_tariff_sets.h"
#include "parameters/election_year_window.h"
#include "platform/ui/click_reading_afresh.h"
#include "forms_common/date_box_leave.h"

#include <filesystem>

namespace parameters {

namespace {

constexpr int kParameterFile = 1;
constexpr const char* kAdjustmentTitle = "Conguaglio";
constexpr std::string_view kNewTariffFile = "NewPmDip.dat";

enum class NewSet { Stored, None, Part };

// Whether "NewPmDip.dat" holds a set, without making the file: a set cut short is none, as a set
// some of whose tariffs would be stored as the set in use. A file that cannot be looked at counts
// as holding one, so that the reading of it tells the person.
NewSet newSetStored() {
    const std::filesystem::path path = core::resolveName(core::paramsDir(), kNewTariffFile);
    std::error_code error;
    if (!std::filesystem::exists(path, error)) return error ? NewSet::Stored : NewSet::None;
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    if (error) return NewSet::Stored;
    if (size == 0) return NewSet::None;
    return size < core::EmployeeTariffTable::kSize ? NewSet::Part : NewSet::Stored;
}

}  // namespace

void frmParametri::Check46_Click() {
    if (Check46.value() != 1) {
        closeAdjustmentPanel();
        return;
    }
    Check45.setValue(0);
    Combo1.setEnabled(true);
    Combo2.setEnabled(true);
    lblDeco.setVisible(true);
    lblDeco.setCaption("");
    cmdCrea.setVisible(true);
    cmdAggTar.setVisible(false);
    cmdTarVecchie.setEnabled(false);
    cmdTarNuove.setEnabled(false);
    Check20.setEnabled(false);
    cmdStampa.setEnabled(false);
    for (ui::Control* picker : {static_cast<ui::Control*>(&Combo1), static_cast<ui::Control*>(&Combo2),
                                static_cast<ui::Control*>(&cboDeco)})
        picker->setVisible(true);
}

void frmParametri::closeAdjustmentPanel() {
    Combo1.setEnabled(false);
    Combo2.setEnabled(false);
    lblDeco.setVisible(false);
    cmdCrea.setVisible(false);
    cmdTarVecchie.setEnabled(true);
    cmdTarNuove.setEnabled(true);
    Check20.setEnabled(true);
    cmdStampa.setEnabled(true);
    // Empty picks, so that "Nuove tariffe" below works without an election.
    Combo1.setText("");
    Combo2.setText("");
    for (ui::Control* picker : {static_cast<ui::Control*>(&Combo1), static_cast<ui::Control*>(&Combo2),
                                static_cast<ui::Control*>(&cboDeco)})
        picker->setVisible(false);
    // The new set becomes the set in use again. Without one the page may still show a dated set,
    // which must never be stored as the set in use: the page shows the set in use instead.
    // Either way the status line names that set again, no longer the dated one.
    Label26.setCaption("");
    const NewSet newSet = newSetStored();
    if (newSet == NewSet::Stored) {
        cmdTarNuove_Click();
    } else {
        if (newSet == NewSet::Part)
            forms_common::showMessage(
                *this, core::incompleteFileMessage(core::resolveName(core::paramsDir(), kNewTariffFile), kParametersTitle));
        loadTariffPage();
    }
    Label31_Change();
}

void frmParametri::Combo1_Click() {
    Combo2.clear();
    forms_common::DataEle(Combo1.text(), {&Combo2});
    const std::string thisYear = currentTwoDigitYear();
    const int listed = Combo2.listCount();
    int i = 0;
    // Each date is picked in turn, as a person would, before it is kept or dropped.
    for (int k = 0; k < listed; ++k) {
        Combo2.setListIndex(i);
        if (keptInYearWindow(Combo2.text(), Check45.value() == 1, thisYear)) ++i;
        else Combo2.removeItem(i);
    }
}

void frmParametri::Combo2_Click() {
    if (Combo2.text().empty()) {
        lblDeco.setCaption("");
        return;
    }
    txtDataEle.setText(Combo2.text());
    Conguaglia();
}

void frmParametri::cboDeco_Click() {
    lblDeco.setCaption(cboDeco.text());
    Conguaglia();
}

void frmParametri::txtDataEle_LostFocus() { forms_common::leaveDateBox(*this, txtDataEle); }

void frmParametri::Conguagli() {
    const std::optional<std::string> date = effectiveDate(cboDeco.text());
    if (!date) {
        msgBox("Inserire la decorrenza delle tariffe", ui::MsgButtons::Ok, ui::MsgIcon::None, "Tariffe");
        cboDeco.setFocus();
        return;
    }
    const std::optional<core::EmployeeTariffTable> table = readTariffPage("");
    if (!table) return;
    // The file is replaced whole; no number may stay open on the old one.
    app().files().close(kParameterFile);
    if (const auto failure = storeDatedSet(*table, *date, "Tariffe")) {
        forms_common::showMessage(*this, *failure);
        return;
    }
    msgBox("FATTO!!", ui::MsgButtons::Ok, ui::MsgIcon::None, "SALVATAGGIO");
}

void frmParametri::Conguaglia() {
    app().files().close(kParameterFile);
    core::RecordFile* file = openParameterFile(kDatedTariffFile, core::DatedTariffRecord::kSize);
    if (!file) return;
    std::vector<core::DatedTariffRecord> records;
    if (!readDatedRecords(*file, records)) {
        forms_common::showMessage(*this, core::cannotReadMessage(core::describeFailure(*file), "Tariffe"));
        return;
    }
    const std::optional<DatedSet> set = findDatedSet(records, lblDeco.caption());
    if (!set) {
        lblDeco.setCaption("");
        return;
    }
    lblDeco.setCaption(set->decorrenza);
    // A set cut short by the end of the file: the rows it lacks are left empty and named, so that
    // no adjustment prices them from a tariff the set does not hold.
    if (set->rows < core::kTariffRows) forms_common::showMessage(*this, missingRowsMessage(*file, set->rows));
    showTariffs(set->tariffs, set->rows < core::kTariffRows ? core::EmployeeTariffTable::rows[set->rows].caption.offset
                                                            : core::EmployeeTariffTable::kSize);
}

void frmParametri::cmdCrea_Click() {
    const std::string type = Combo1.text();
    const std::string date = txtDataEle.text();
    if (type.empty() || date.empty()) {
        msgBox("Dati incompleti per il conguaglio");
        return;
    }
    const std::optional<core::ElectionFolder> election = core::ElectionFolder::from(type, date);
    if (!election || !election->exists()) {
        msgBox("Per questo tipo di elezione non sono stati inseriti dati", ui::MsgButtons::Ok, ui::MsgIcon::Exclamation,
               kAdjustmentTitle);
        return;
    }
    const std::optional<core::EmployeeTariffTable> grid = readTariffPage("");
    if (!grid) return;
    const std::string question = "State per effettuare il conguaglio delle competenze liquidate\rper Elezioni : " +
                                 type + "  del " + date + "\rVolete continuare?";
    if (msgBox(question, ui::MsgButtons::YesNo, ui::MsgIcon::None, kAdjustmentTitle) != ui::MsgAnswer::Yes) return;

    // The run reads the election's employees afresh and stores what it works out from them and from
    // the tariffs on show: nothing it stores rests on an earlier read, so a change another window
    // made since the last run does not refuse this one, and nothing on show rests on what it read.
    ui::ClickReadingAfresh click(*this);
    AdjustmentRun run(*election, *grid);
    if (type == "Politiche_Comunali") Conguaglio1(run);
    if (type == "Europee_Comunali") Conguaglio1(run);
    run.add(AdjustmentFile::AllPeriods);
    if (const auto failure = run.write()) {
        forms_common::showMessage(*this, *failure);
        return;
    }
    if (!run.unpriced().empty()) forms_common::showMessage(*this, unpricedEmployeesMessage(run.unpriced()));
    msgBox("Calcolo conguaglio effettuato", ui::MsgButtons::Ok, ui::MsgIcon::None, kAdjustmentTitle);
}

// Period 1 of the combined elections gets an adjustment of its own, written with the other.
void frmParametri::Conguaglio1(AdjustmentRun& run) { run.add(AdjustmentFile::PeriodOne); }

}  // namespace parameters
