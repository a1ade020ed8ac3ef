#include "overtime/forms/frm_elimina.h"

#include "core/blanks.h"
#include "core/date_field_rules.h"
#include "core/hour_pool_rules.h"
#include "core/number_readers.h"
#include "core/number_writers.h"
#include "core/record_file.h"
#include "core/records/employee_overtime_record.h"
#include "core/records/extra_period_record.h"
#include "core/records/overtime_control_record.h"
#include "forms_common/date_box_filter.h"
#include "forms_common/show_message.h"
#include "overtime/authorisation_files.h"
#include "overtime/employee_deletion.h"
#include "overtime/extra_periods.h"
#include "overtime/period_files.h"
#include "platform/ui/form_design.h"

#include <algorithm>
#include <string>

namespace overtime {
namespace {

using core::EmployeeOvertimeRecord;
using core::OvertimeControlRecord;

constexpr ui::Color kProblemRed = ui::rgb(192, 0, 0);
constexpr ui::Color kNoProblemYellow = ui::rgb(255, 255, 128);
constexpr int kFiveEmployees = 5;
constexpr int kYearWithoutExtraPeriods = 14;

std::string plain(double value) { return core::formatPlainNumber(value); }
double valueOf(const ui::TextBox& box) { return core::leadingNumber(box.text()); }

}  // namespace

frmElimina::frmElimina(ui::Application& app) : ui::Form(app, "frmElimina") {
    ui::applyDesign(*this, design());
    Label10.setForeColor(kProblemRed);
    Combo1.setStyle(ui::ComboBox::Style::DropdownCombo);
    for (std::string_view type : kPoolsMaintenanceTypes) Combo1.addItem(std::string(type));

    cmdElimina.onClick = [this] { cmdElimina_Click(); };
    cmdRiavvia.onClick = [this] { cmdRiavvia_Click(); };
    cmdRicerca.onClick = [this] { cmdRicerca_Click(); };
    List1.onClick = [this] { List1_Click(); };
    mnuEsci.onClick = [this] { unload(); };
    txtDataEle.onChange = [this] { forms_common::filterDateCharacters(txtDataEle); };
    txtDataEle.onLostFocus = [this] { txtDataEle_LostFocus(); };
    txtDipendente.onChange = [this] { txtDipendente_Change(); };
    for (int k = 1; k <= 5; ++k) {
        txtUti[k - 1].onChange = [this, k] { residue(k); };
        txtUtiD[k - 1].onChange = [this, k] { residueD(k); };
    }
}

void frmElimina::Form_Load() {
    showExtraPeriods(false, false);
    for (auto* family : {&txtIndi, &txtMens, &txtUti, &txtRes, &txtIndiD, &txtMensD, &txtUtiD, &txtResD})
        for (ui::TextBox& box : *family) box.setEnabled(false);
    for (ui::Control* c : std::initializer_list<ui::Control*>{&txtNumDip, &txtNumDipD, &txtDipendente, &cmdRiavvia,
                                                              &cmdElimina})
        c->setEnabled(false);
}

void frmElimina::showExtraPeriods(bool fourth, bool fifth) {
    for (auto [index, shown] : {std::pair{3, fourth}, std::pair{4, fifth}}) {
        for (auto* labels : {&lblPeriodo, &lblPeriodoD}) (*labels)[index].setVisible(shown);
        for (auto* family : {&txtIndi, &txtMens, &txtUti, &txtRes, &txtIndiD, &txtMensD, &txtUtiD, &txtResD})
            (*family)[index].setVisible(shown);
    }
}

void frmElimina::txtDataEle_LostFocus() {
    txtDataEle.setText(core::DateFieldRules::formatOnLeaving(txtDataEle.text()));
    const ExtraPeriods periods = deletionExtraPeriods(Combo1.text(), txtDataEle.text());
    showExtraPeriods(periods.fourth, periods.fifth);
}

void frmElimina::cmdRicerca_Click() {
    const auto incomplete = [this](ui::Control& focus) {
        msgBox("Dati incompleti per la ricerca", ui::MsgButtons::Ok, ui::MsgIcon::Exclamation, "Errore");
        Combo1.setEnabled(true);
        txtDataEle.setEnabled(true);
        focus.setFocus();
    };
    if (Combo1.text().empty()) return incomplete(Combo1);
    if (txtDataEle.text().empty()) return incomplete(txtDataEle);

    // Type and date become folder names only when they name an existing election: anything else
    // is refused before the disk is touched.
    const std::optional<core::ElectionFolder> election = core::ElectionFolder::from(Combo1.text(), txtDataEle.text());
    const PoolsElection search = searchPoolsElection(election);
    if (search.outcome != PoolsElection::Outcome::Found) {
        forms_common::showMessage(*this, poolsSearchRefusal(search));
        txtDataEle.setEnabled(true);
        txtDataEle.setText("");
        txtDataEle.setFocus();
        return;
    }
    const OvertimeControlRecord& pools = search.control;

    for (int k = 1; k <= 5; ++k) {
        txtIndi[k - 1].setText(plain(pools.get(OvertimeControlRecord::medio[k - 1])));
        txtMens[k - 1].setText(plain(pools.get(OvertimeControlRecord::mensile[k - 1])));
    }
    core::RecordFile employees =
        core::RecordFile::open(election->path(), employeeFileName(election->date()), EmployeeOvertimeRecord::kSize);
    EmployeeOvertimeRecord record;
    bool torn = false;
    employees.forEachRecord(1, employees.recordCount(), [&](std::int64_t, core::ConstBytes bytes, core::ReadResult read) {
        std::copy(bytes.begin(), bytes.end(), record.bytes.begin());
        torn = read == core::ReadResult::PastEnd;
        if (!torn) List1.addItem(deletionListEntry(record));
        return !torn;
    });
    if (torn) return;  // a torn last record: the search stops there
    txtNumDip.setText(plain(record.get(EmployeeOvertimeRecord::Dipendenti)));
    employees.close();
    // What is shown and what a deletion writes must belong to the election searched.
    searched_ = election;
    for (int k = 1; k <= 5; ++k) Utili(k);

    cmdRicerca.setEnabled(false);
    cmdRiavvia.setEnabled(true);
    Combo1.setEnabled(false);
    txtDataEle.setEnabled(false);
    const ExtraPeriods periods = deletionExtraPeriods(Combo1.text(), txtDataEle.text());
    showExtraPeriods(periods.fourth, periods.fifth);
}

void frmElimina::Utili(int period) {
    if (!searched_) return;
    const std::optional<long> used = periodHoursUsed(*searched_, period);
    txtUti[period - 1].setText(used ? plain(static_cast<double>(*used)) : "");
    residue(period);
}

void frmElimina::UtiliD(int period) {
    if (!searched_) return;
    const std::optional<long> used =
        periodHoursUsed(*searched_, period, static_cast<std::int64_t>(core::leadingNumber(Label9.caption())));
    txtUtiD[period - 1].setText(used ? plain(static_cast<double>(*used)) : "");
    residueD(period);
}

void frmElimina::residue(int period) {
    const std::size_t k = static_cast<std::size_t>(period - 1);
    txtRes[k].setText(plain(valueOf(txtMens[k]) - valueOf(txtUti[k])));
}

void frmElimina::residueD(int period) {
    const std::size_t k = static_cast<std::size_t>(period - 1);
    txtResD[k].setText(plain(valueOf(txtMensD[k]) - valueOf(txtUtiD[k])));
}

void frmElimina::Monte(int period) {
    const std::size_t k = static_cast<std::size_t>(period - 1);
    core::RecordFile file =
        core::RecordFile::open(searched_->path(), periodFileName(*searched_, period), periodRecordLength(period));
    std::string start, end;
    if (period <= 3) {
        EmployeeOvertimeRecord first;
        file.read(1, first);
        start = first.get(EmployeeOvertimeRecord::periods[k].start);
        end = first.get(EmployeeOvertimeRecord::periods[k].end);
    } else {
        core::ExtraPeriodRecord first;
        file.read(1, first);
        start = first.get(core::ExtraPeriodRecord::period.start);
        end = first.get(core::ExtraPeriodRecord::period.end);
    }
    const DeletionLimits limits = deletionLimits(period, start, end, core::HourPoolRules::electionYear(searched_->date()),
                                                 valueOf(txtNumDipD));
    if (limits.excluded) {
        for (ui::TextBox* box : {&txtIndiD[k], &txtMensD[k], &txtUtiD[k], &txtResD[k]}) box->setText("0");
        return;
    }
    txtIndiD[k].setText(limits.individual);
    txtMensD[k].setText(limits.pool);
}

void frmElimina::List1_Click() {
    if (List1.listIndex() < 0 || !searched_) return;
    const std::int64_t number = employeeNumberOfEntry(List1.text());
    core::RecordFile employees =
        core::RecordFile::open(searched_->path(), employeeFileName(searched_->date()), EmployeeOvertimeRecord::kSize);
    std::optional<std::int64_t> found;
    std::string name;
    employees.forEachRecord(1, employees.recordCount(), [&](std::int64_t r, core::ConstBytes record, core::ReadResult read) {
        if (read != core::ReadResult::Failed && core::getInt16(record, EmployeeOvertimeRecord::NDip.offset) == number) {
            found = r;
            name = core::getText(record, EmployeeOvertimeRecord::Nome.offset, EmployeeOvertimeRecord::Nome.width);
        }
        return read != core::ReadResult::PastEnd;
    });
    employees.close();
    if (!found) return;
    Label9.setCaption(std::to_string(*found));
    // Two employees of the same name are two picks: the figures follow the record, not the text.
    const bool sameName = txtDipendente.text() == name;
    txtDipendente.setText(name);
    if (sameName) txtDipendente_Change();
}

void frmElimina::txtDipendente_Change() {
    if (txtDipendente.text().empty() || !searched_) {
        txtNumDipD.setText("");
        Label10.setCaption("");
        return;
    }
    txtNumDipD.setText(plain(valueOf(txtNumDip) - 1));
    const bool extraPeriods = core::HourPoolRules::electionYear(searched_->date()) < kYearWithoutExtraPeriods;
    const int lastPeriod = extraPeriods ? 5 : 3;

    core::RecordFile control = core::RecordFile::open(searched_->path(), kControlFile, OvertimeControlRecord::kSize);
    OvertimeControlRecord pools;
    if (control.isOpen() && control.read(1, pools) != core::ReadResult::Failed) {
        if (valueOf(txtNumDipD) == kFiveEmployees) {
            for (int k = 1; k <= lastPeriod; ++k) Monte(k);
        } else {
            // The pool loses one employee's share, the stored average limit; the limit stays.
            for (std::size_t k = 0; k < static_cast<std::size_t>(lastPeriod); ++k) {
                const std::int16_t medio = pools.get(OvertimeControlRecord::medio[k]);
                txtIndiD[k].setText(plain(medio));
                txtMensD[k].setText(plain(pools.get(OvertimeControlRecord::mensile[k]) - medio));
            }
        }
        for (int k = 1; k <= lastPeriod; ++k) UtiliD(k);
    }
    control.close();
    verdict();
}

void frmElimina::verdict() {
    bool problems = false;
    for (const ui::TextBox& box : txtResD) problems = problems || valueOf(box) < 0;
    if (problems) {
        Label10.setForeColor(kProblemRed);
        Label10.setCaption(
            "Si rilevano problemi, per dei periodi si supera il  monteore mensile, modificare le ore autorizzate");
        cmdElimina.setEnabled(false);
    } else {
        Label10.setForeColor(kNoProblemYellow);
        Label10.setCaption("Non si rilevano problemi");
        cmdElimina.setEnabled(true);
    }
}

void frmElimina::cmdElimina_Click() {
    if (!searched_) return;
    if (msgBox("Siete sicuri di voler Cancellare il dipendente  " +
                   std::string(core::trimBlanks(txtDipendente.text())) + " ?",
               ui::MsgButtons::YesNo, ui::MsgIcon::None, "Cancellazione dipendente") != ui::MsgAnswer::Yes)
        return;
    DeletionRequest request;
    request.removed = static_cast<std::int64_t>(core::leadingNumber(Label9.caption()));
    request.countAfter = txtNumDipD.text();
    for (std::size_t k = 0; k < 5; ++k) {
        request.averageAfter[k] = txtIndiD[k].text();
        request.poolAfter[k] = txtMensD[k].text();
    }
    if (const std::optional<core::Message> failure = deleteEmployee(*searched_, request)) {
        forms_common::showMessage(*this, *failure);
        return;
    }
    msgBox("Operazione terminata", ui::MsgButtons::Ok, ui::MsgIcon::Information, "Cancellazione Dipendente");
    cmdRiavvia_Click();
}

void frmElimina::cmdRiavvia_Click() {
    cmdRiavvia.setEnabled(false);
    cmdRicerca.setEnabled(true);
    searched_.reset();
    Combo1.setEnabled(true);
    txtDataEle.setEnabled(true);
    Combo1.setText("");
    txtDataEle.setText("");
    txtNumDip.setText("");
    txtNumDipD.setText("");
    for (auto* family : {&txtIndi, &txtMens, &txtUti, &txtRes, &txtIndiD, &txtMensD, &txtUtiD, &txtResD})
        for (ui::TextBox& box : *family) box.setText("");
    Label9.setCaption("");
    Label10.setCaption("");
    txtDipendente.setText("");
    cmdElimina.setEnabled(false);
    Combo1.setFocus();
    List1.clear();
}

}  // namespace overtime
