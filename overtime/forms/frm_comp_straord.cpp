#include "overtime/forms/frm_comp_straord.h"

#include "core/blanks.h"
#include "core/date.h"
#include "core/date_field_rules.h"
#include "core/election_folder.h"
#include "core/hour_pool_rules.h"
#include "core/number_readers.h"
#include "core/number_writers.h"
#include "core/save_journal.h"
#include "core/records/contribution_rates.h"
#include "core/records/employee_tariff_table.h"
#include "core/text_case.h"
#include "overtime/authorised_hours_check.h"
#include "overtime/decree_dates.h"
#include "overtime/election_activation.h"
#include "overtime/election_records.h"
#include "overtime/employee_names.h"
#include "overtime/employee_save.h"
#include "overtime/entry_pool_figures.h"
#include "overtime/forms/tariff_grid.h"
#include "overtime/hour_box.h"
#include "overtime/tariff_pick.h"
#include "forms_common/date_box_filter.h"
#include "forms_common/incomplete_record.h"
#include "forms_common/show_message.h"

#include <algorithm>
#include <cctype>

namespace overtime {
namespace {

using Record = core::EmployeeOvertimeRecord;

constexpr ui::Color kFocus = ui::rgb(255, 224, 192);
constexpr ui::Color kRest = ui::rgb(203, 226, 201);
constexpr ui::Color kButtonFocus = ui::rgb(192, 255, 192);
constexpr ui::Color kButtonRest = ui::rgb(166, 201, 160);

bool isEmpty(const ui::TextBox& box) { return box.text().empty(); }

Message countNotStored(const std::string& failure) {
    return {"Il numero dei dipendenti non è stato aggiornato: " + failure, "Errore"};
}

}  // namespace

frmCompStraord::frmCompStraord(ui::Application& app) : ui::Form(app, "frmCompStraord"), files_(app.files()) {
    periods_ = {{
        {&txtPrimoDal, &txtPrimoAl, &Frame2, {&txtAutFer1Per, &txtAutFes1Per, &txtNf1Per}, &txtTotAut1, &Label26,
         &Label45, &Label56, &Label52, &Label29},
        {&txtSecDal, &txtSecAl, &Frame6, {&txtAutFer2Per, &txtAutFes2Per, &txtNf2Per}, &txtTotAut2, &Label27,
         &Label46, &Label65, &Label53, &Label32},
        {&txtTerDal, &txtTerAl, &Frame8, {&txtAutFer3Per, &txtAutFes3Per, &txtNf3Per}, &txtTotAut3, &Label28,
         &Label48, &Label66, &Label54, &Label33},
        {&txtQuartusDal, &txtQuartusAl, &Frame14, {&txtAutFer4Per, &txtAutFes4Per, &txtNf4Per}, &txtTotAut4,
         &Label104, &Label100, &Label106, &Label108, &Label103},
        {&txtPentiumDal, &txtPentiumAl, &Frame19, {&txtAutFer5Per, &txtAutFes5Per, &txtNf5Per}, &txtTotAut5,
         &Label127, &Label131, &Label125, &Label123, &Label128},
    }};
    calendar_ = {{{&txtUnodal, &txtUnoal, &Check4}, {&txtDuedal, &txtDueal, &Check5}, {&txtTredal, &txtTreal, &Check6}}};
    ui::applyDesign(*this, design());
    cboDipendenti.setStyle(ui::ComboBox::Style::DropdownList);
    cboDipendenti.setToolTipText("Selezionare il nominativo in elenco. Se non presente in elenco inserire il nuovo "
                                 "nominativo nella casella sottostante");
    // A name is stored in 60 characters: a longer one would be cut without a word, and then no
    // longer be found among the names already kept.
    txtNameDip.setMaxLength(60);
    Text4.setMaxLength(60);
    List1.setToolTipText("Selezionare il nominativo se lo si deve modificare");
    for (ui::Control* control : controls())
        if (control->kind() == ui::ControlKind::TextBox) control->setBackColor(kRest);
    wireEvents();
}

std::string frmCompStraord::type() const { return std::string(core::trimBlanks(Combo1.text())); }

ui::MsgAnswer frmCompStraord::tell(const Message& message) {
    return forms_common::showMessage(*this, message);
}

void frmCompStraord::wireEvents() {
    const auto colours = [](ui::Control& c, ui::Color focus, ui::Color rest) {
        c.onGotFocus = [&c, focus] { c.setBackColor(focus); };
        c.onLostFocus = [&c, rest] { c.setBackColor(rest); };
    };
    for (ui::Control* button : std::initializer_list<ui::Control*>{&cmdAttiva, &cmdAggiungi, &CmdRiepilogo, &cmdSalva})
        colours(*button, kButtonFocus, kButtonRest);
    colours(cmdTariffe, kButtonRest, kButtonRest);
    colours(Command1, kButtonFocus, ui::rgb(221, 218, 147));
    colours(Combo1, kFocus, kRest);

    cmdAttiva.onClick = [this] { cmdAttiva_Click(); };
    cmdConferma.onClick = [this] { cmdConferma_Click(); };
    cmdAnnulla.onClick = [this] { cmdAnnulla_Click(); };
    cmdDisattiva.onClick = [this] { cmdDisattiva_Click(); };
    Command1.onClick = [this] { Command1_Click(); };
    CmdRiepilogo.onClick = [this] { CmdRiepilogo_Click(); };
    cmdTariffe.onClick = [this] { cmdTariffe_Click(); };
    MSFlexGrid1.onClick = [this] { MSFlexGrid1_Click(); };
    Frame3.onClick = [this] { Frame3_Click(); };
    cmdSalva.onClick = [this] { cmdSalva_Click(); };
    cmdAggiungi.onClick = [this] { cmdAggiungi_Click(); };
    cmdStampe.onClick = [this] { cmdStampe_Click(); };
    cboDipendenti.onClick = [this] { cboDipendenti_Click(); };
    cboDipendenti.onGotFocus = [this] { mnuDipendenti.setEnabled(true); };
    txtNameDip.onGotFocus = [this] { txtNameDip_GotFocus(); };
    txtNameDip.onLostFocus = [this] { txtNameDip_LostFocus(); };
    List1.onClick = [this] { List1_Click(); };
    Command2.onClick = [this] { Command2_Click(); };
    Command3.onClick = [this] { Command3_Click(); };
    mnuEsci.onClick = [this] { mnuEsci_Click(); };
    mnuDate.onClick = [this] { mnuDate_Click(); };
    mnuNome.onClick = [this] { mnuNome_Click(); };
    mnuNumero.onClick = [this] { mnuNumero_Click(); };
    mnuDipendenti.onClick = [this] { mnuDipendenti_Click(); };

    txtDataEle.onGotFocus = [this] { txtDataEle.setBackColor(kFocus); };
    txtDataEle.onChange = [this] { txtDataEle_Change(); };
    txtDataEle.onLostFocus = [this] {
        txtDataEle.setBackColor(kRest);
        txtDataEle.setText(core::DateFieldRules::formatOnLeaving(txtDataEle.text()));
    };
    for (ui::TextBox* box : {&txtDataDecreto, &txtDataDetermina})
        box->onLostFocus = [box] { box->setText(core::DateFieldRules::formatOnLeaving(box->text())); };

    txtNumDip.onGotFocus = [this] { txtNumDip.setBackColor(kFocus); };
    txtNumDip.onLostFocus = [this] { txtNumDip_LostFocus(); };
    txtMonteOre.onChange = [this] { txtMoGlob.setText(moGlobText(txtNumDip.text(), txtMonteOre.text())); };
    txtGlobo.onChange = [this] { txtGlobo_Change(); };
    txtMoUtil.onChange = [this] { txtMoUtil_Change(); };

    for (int p = 0; p < 3; ++p) {
        wireCalendarBox(*calendar_[p].start, p + 1, 1);
        wireCalendarBox(*calendar_[p].end, p + 1, 2);
        calendar_[p].exclude->onClick = [this, p] { checkExclude_Click(p + 1); };
        wirePeriod(p + 1);
    }
}

void frmCompStraord::wirePeriod(int period) {
    PeriodControls& c = periods_[period - 1];
    c.end->onChange = [this, period] { periodEnd_Change(period); };
    c.used->onChange = [this, period] { residue_Change(period); };
    c.pool->onChange = [this, period] { residue_Change(period); };
    for (int kind = 0; kind < 3; ++kind) {
        c.hours[kind]->onGotFocus = [this, period, kind] { hourBox_GotFocus(period, kind); };
        if (kind < 2)
            c.hours[kind]->onLostFocus = [this, period, kind] { hourBox_LostFocus(period, kind); };
        else
            c.hours[kind]->onLostFocus = [this, period] { AuthorisedHoursCheck(period); };
    }
}

void frmCompStraord::wireCalendarBox(ui::TextBox& box, int period, int side) {
    box.onGotFocus = [this, &box, period, side] { calendarBox_GotFocus(box, period, side); };
    box.onChange = [this, &box, period] { calendarBox_Change(box, period); };
    box.onLostFocus = [this, &box, period, side] { calendarBox_LostFocus(box, period, side); };
}

// --- load and activation ---

void frmCompStraord::Form_Load() {
    for (std::string_view electionType : core::kElectionTypes) Combo1.addItem(std::string(electionType));
    for (ui::Control* c : std::initializer_list<ui::Control*>{&Label91, &Label92, &Label93, &Label94, &Frame20,
                                                              &Frame3, &Frame9, &Frame13, &Frame18, &MSFlexGrid1,
                                                              &cmdCalcola, &cmdDisattiva, &List1, &Frame16,
                                                              &cboDipendenti})
        c->setVisible(false);
    for (ui::Control* c : std::initializer_list<ui::Control*>{
             &txtSonoDip, &txtNameDip, &txtMonteOre, &txtMoGlob, &txtGlobo, &txtMoUtil, &txtRestante, &txtTotAut,
             &CmdRiepilogo, &cmdTariffe, &Check1, &Check2, &txtCompDf, &txtCompNof, &txtCompNef, &cmdSalva,
             &cmdAggiungi, &cmdCalcola, &cmdStampe, &cboDipendenti})
        c->setEnabled(false);
    for (PeriodControls& period : periods_) {
        period.start->setEnabled(false);
        period.end->setEnabled(false);
        for (ui::TextBox* box : period.hours) box->setEnabled(false);
        period.total->setEnabled(false);
    }
}

void frmCompStraord::Form_Activate() {
    if (files_.On6()) Dipendenti();
    core::RecordFile* rates = files_.On2();
    if (rates && rates->holdsData()) {
        core::ContributionRates record;
        if (rates->read(1, record) != core::ReadResult::Failed) {
            if (forms_common::recordCutShort(*rates)) tell(forms_common::incompleteFileMessage(*rates, "Attenzione!"));
            Label37.setCaption(core::formatPlainNumber(record.get(core::ContributionRates::ContrPrev)));
            Label38.setCaption(core::formatPlainNumber(record.get(core::ContributionRates::IrapEnte)));
            Label43.setCaption(core::formatPlainNumber(record.get(core::ContributionRates::ContrDip)));
            Label47.setCaption(core::formatPlainNumber(record.get(core::ContributionRates::foncred)));
        }
    } else {
        tell({"Mancano i parametri per le ritenute previdenziali ed assistenziali per il calcolo", "Attenzione!"});
    }
    mnuModifica.setEnabled(false);
    mnuDipendenti.setEnabled(false);
}

// --- procedures ---

void frmCompStraord::Dipendenti() {
    cboDipendenti.clear();
    core::RecordFile* names = files_.get(kNamesFileNumber);
    if (!names || !names->holdsData()) return;
    cboDipendenti.setVisible(true);
    for (NameItem& item : nameItems(*names)) {
        cboDipendenti.addItem(std::move(item.text));
        cboDipendenti.setItemData(cboDipendenti.newIndex(), static_cast<long>(item.recordNumber));
    }
}

bool frmCompStraord::adding() {
    core::RecordFile* employees = On3();
    if (!employees) {
        tell(countNotStored(files_.lastFailure()));
        return false;
    }
    if (const std::error_code error = overtime::adding(
            *employees, {txtNumDip.text(), txtMonteOre.text(), txtMoUtil.text(), txtMoGlob.text(), txtGlobo.text()},
            record_)) {
        tell(countNotStored(describeFailure(employees->path(), error)));
        return false;
    }
    return true;
}

bool frmCompStraord::SalvaMeirin() {
    core::RecordFile* control = files_.On4(type(), txtDataEle.text());
    const ControlFigures figures{{Label52.caption(), Label53.caption(), Label54.caption(), Label108.caption(),
                                  Label123.caption()},
                                 {Label56.caption(), Label65.caption(), Label66.caption(), Label106.caption(),
                                  Label125.caption()}};
    if (control && overtime::SalvaMeirin(*control, figures)) return true;
    tell({"Impossibile salvare il file \"Meirin.tvd\" dell'elezione.", "Errore"});
    return false;
}

// A change of the employee count: the figures of every employee record and, when asked, the
// control record are one save, stored together or not at all.
bool frmCompStraord::storeCountChange(bool withControl) {
    const Record before = record_;
    core::SaveTransaction save;
    bool stored = adding() && (!withControl || SalvaMeirin());
    if (stored) {
        if (const std::error_code error = save.commit()) {
            tell(countNotStored(describeFailure(save.failedFile(), error)));
            stored = false;
        }
    }
    if (!stored) record_ = before;
    return stored;
}

void frmCompStraord::Addata() {
    core::RecordFile* employees = On3();
    // The boxes show the dates as they are stored, periods 2 and 3 first as the form always did.
    showPeriodDatesAsStored({1, 2, 0});
    std::array<std::string, 6> dates;
    for (int p = 0; p < 3; ++p) {
        dates[2 * p] = periods_[p].start->text();
        dates[2 * p + 1] = periods_[p].end->text();
    }
    // With no employee saved yet the election has no folder, and nothing to rewrite.
    const auto election = electionOf(type(), txtDataEle.text());
    const bool nothingStored = !employees && !(election && election->exists());
    if (nothingStored) return;
    std::string failure = employees ? "" : files_.lastFailure();
    if (employees)
        if (const std::error_code error = rewritePeriodDates(*employees, dates, record_))
            failure = describeFailure(employees->path(), error);
    if (!failure.empty())
        tell({"Le nuove date dei periodi non sono state scritte nei record dei dipendenti: " + failure, "Errore"});
}

// The period boxes rewritten as "dd-mm-yy", the form the records keep. An end date typed with "/"
// (left as typed while its start box was empty) is the same date once rewritten: the period's
// figures stand. Recomputed alone, period 2 or 3 would add its pool to txtGlobo a second time,
// and the save would store that global pool.
void frmCompStraord::showPeriodDatesAsStored(std::initializer_list<int> order) {
    rewritingDates_ = true;
    for (int p : order) {
        periods_[p].start->setText(core::formatDateText(periods_[p].start->text()));
        periods_[p].end->setText(core::formatDateText(periods_[p].end->text()));
    }
    rewritingDates_ = false;
}

void frmCompStraord::closeFiles() { files_.closeAll(); }

// --- activation of an election ---

void frmCompStraord::cmdAttiva_Click() {
    Label81.setCaption("0");
    Label82.setCaption("0");
    Label83.setCaption("0");
    if (Combo1.text().empty() || txtDataEle.text().empty() || txtNumDip.text().empty() ||
        !electionOf(type(), txtDataEle.text())) {
        tell(insufficientDataMessage());
        Combo1.setFocus();
        return;
    }
    const DeclaredCount declared = readDeclaredCount(txtNumDip.text());
    if (!declared.value) {
        tell(*declared.refusal);
        txtNumDip.setFocus();
        return;
    }
    txtNumDip_LostFocus();
    core::ElectionFolder::createElectionRoot();

    const auto election = electionOf(type(), txtDataEle.text());
    core::RecordFile* employees = On3();
    const StoredElection stored = readStoredElection(employees, election && election->exists(), files_.lastFailure());
    if (stored.state == StoredElection::State::Unreadable) {
        tell(*stored.failure);
        return;
    }
    if (stored.state == StoredElection::State::New) {
        newElectionSetup();
        return;
    }
    record_ = stored.last;
    if (tell(resumeQuestion(stored.count, record_)) != ui::MsgAnswer::Yes) return;

    txtSonoDip.setText(std::to_string(record_.get(Record::NDip)));
    txtGlobo.setText(std::to_string(record_.get(Record::globo)));
    txtMoUtil.setText(std::to_string(record_.get(Record::MoUtil)));
    const CountDecision decision = decideDeclaredCount(stored.count, *declared.value, record_.get(Record::Dipendenti));
    using Kind = CountDecision::Kind;
    if (decision.kind == Kind::RefuseFewerThanStored || decision.kind == Kind::RefuseEqual) {
        tell(*decision.message);
        return;
    }
    if (decision.message && tell(*decision.message) != ui::MsgAnswer::Yes) return;

    // The reload: the stored periods recomputed with the number now declared.
    const Record last = record_;
    mnuModifica.setEnabled(true);
    txtGlobo.setText("");
    for (int p = 0; p < 3; ++p) {
        periods_[p].start->setEnabled(true);
        periods_[p].end->setEnabled(true);
        periods_[p].start->setText(last.get(Record::periods[p].start));
        periods_[p].end->setText(last.get(Record::periods[p].end));
    }
    switch (decision.kind) {
    case Kind::Closing:
        if (!storeCountChange(true)) return;
        for (int p = 0; p < 3; ++p) {
            periods_[p].start->setEnabled(false);
            periods_[p].end->setEnabled(false);
        }
        tell(closingReport(record_.get(Record::Dipendenti), stored.count));
        return;
    case Kind::Raising:
        if (!storeCountChange(true)) return;
        break;
    case Kind::Lowering:
        if (!storeCountChange(false)) return;
        break;
    default:
        break;
    }
    finishResumedElection();
}

void frmCompStraord::newElectionSetup() {
    cmdAttiva.setCaption("ATTIVATO");
    cmdAttiva.setEnabled(false);
    Combo1.setEnabled(false);
    txtDataEle.setEnabled(false);
    txtNumDip.setEnabled(false);
    Frame9.setVisible(true);
    const std::string electionType = type();
    Label89.setCaption(electionType == "Provinciali" || electionType == "Provinciali_Comunali"
                           ? "Data affisione manifesti"
                           : "Data decreto di pubblicazione");
    txtDataDecreto.setFocus();
}

void frmCompStraord::finishResumedElection() {
    for (int p = 0; p < 3; ++p) {
        periods_[p].start->setEnabled(false);
        periods_[p].end->setEnabled(false);
    }
    txtQuartusDal.setEnabled(false);
    txtQuartusAl.setEnabled(false);
    cmdAttiva.setCaption("ATTIVATO");
    cmdAttiva.setEnabled(false);
    Combo1.setEnabled(false);
    txtDataEle.setEnabled(false);
    txtNumDip.setEnabled(false);
    // The hour boxes are locked before the name step opens: the name box taking the focus opens
    // those of the first included period, and locking them afterwards would leave the person with
    // no way to the hours once the name is given.
    for (int p = 0; p < 3; ++p)
        for (ui::TextBox* box : periods_[p].hours) box->setEnabled(false);
    openNameStep();
    txtSonoDip.setText(core::formatPlainNumber(core::leadingNumber(txtSonoDip.text()) + 1));
    std::optional<AuthorisationDates> dates;
    if (core::RecordFile* file = files_.On8(type(), txtDataEle.text())) dates = readAuthorisationDates(*file);
    for (ui::Label* label : {&Label91, &Label92, &Label93, &Label94}) label->setVisible(true);
    Label93.setCaption(dates ? dates->decree : "");
    Label94.setCaption(dates ? dates->determination : "");
}

// The name step: the list of known names when there is one, else the name box.
void frmCompStraord::openNameStep() {
    if (cboDipendenti.visible()) {
        cboDipendenti.setEnabled(true);
        txtNameDip.setEnabled(true);
        cboDipendenti.setFocus();
    } else {
        txtNameDip.setEnabled(true);
        txtNameDip.setFocus();
    }
}

// --- decree and determination, the period calendar ---

void frmCompStraord::cmdConferma_Click() {
    const DecreeDecision decision =
        decideDecreeDates(type(), txtDataEle.text(), txtDataDecreto.text(), txtDataDetermina.text());
    if (decision.message) tell(*decision.message);
    if (decision.kind == DecreeDecision::Kind::Refused) return;
    Frame9.setVisible(false);
    Frame20.setVisible(true);
    cmdDisattiva.setVisible(true);
    for (ui::Label* label : {&Label91, &Label92, &Label93, &Label94}) label->setVisible(true);
    Label93.setCaption(txtDataDecreto.text());
    Label94.setCaption(txtDataDetermina.text());
    if (decision.kind == DecreeDecision::Kind::Accepted) Check6.setValue(1);
    txtUnodal.setFocus();
}

void frmCompStraord::cmdAnnulla_Click() {
    Frame9.setVisible(false);
    Label93.setCaption("");
    Label94.setCaption("");
    for (ui::Label* label : {&Label91, &Label92, &Label93, &Label94}) label->setVisible(false);
    Combo1.setEnabled(true);
    txtDataEle.setEnabled(true);
    txtNumDip.setEnabled(true);
    cmdAttiva.setEnabled(true);
    cmdAttiva.setCaption("Attiva");
}

void frmCompStraord::cmdDisattiva_Click() {
    if (Label58.caption() == "D") {
        // A cancelled revision puts back the dates, the pools and the global pool it found.
        if (beforeRevision_) {
            txtGlobo.setText("");
            for (int p = 0; p < 3; ++p) periods_[p].end->setText(beforeRevision_->ends[p]);
            txtGlobo.setText(beforeRevision_->globo);
            for (int p = 0; p < 3; ++p) periods_[p].used->setCaption(beforeRevision_->used[p]);
            beforeRevision_.reset();
        }
        Label58.setCaption("");
        Frame20.setVisible(false);
        cmdDisattiva.setVisible(false);
        txtNameDip.setEnabled(true);
        txtNameDip.setFocus();
        return;
    }
    Frame20.setVisible(false);
    cmdDisattiva.setVisible(false);
    Frame9.setVisible(true);
    Label93.setCaption("");
    Label94.setCaption("");
    for (ui::Label* label : {&Label91, &Label92, &Label93, &Label94}) label->setVisible(false);
}

void frmCompStraord::checkExclude_Click(int period) {
    const CalendarPeriod& c = calendar_[period - 1];
    const bool excluded = c.exclude->value() == 1;
    for (ui::TextBox* box : {c.start, c.end}) {
        box->setText(excluded ? std::string(core::kExcludedMark) : std::string());
        box->setEnabled(!excluded);
    }
}

void frmCompStraord::calendarBox_GotFocus(ui::TextBox& box, int period, int side) {
    box.setBackColor(kFocus);
    Label78.setCaption(std::to_string(period));
    Label79.setCaption(std::to_string(side));
}

void frmCompStraord::calendarBox_Change(ui::TextBox& box, int period) {
    const auto change = core::DateFieldRules::periodBoxChange(box.text(), period);
    if (change.valueWarning) tell(*change.valueWarning);
    if (change.cancelHint) {
        tell(*change.cancelHint);
        calendar_[period - 1].start->setFocus();
        return;
    }
    if (change.runFilter && calendar_[period - 1].exclude->value() != 1) signum();
}

// The character filter on the calendar box that last had the focus.
void frmCompStraord::signum() {
    const int period = static_cast<int>(core::leadingNumber(Label78.caption()));
    if (period < 1 || period > 3) return;
    forms_common::filterDateCharacters(Label79.caption() == "2" ? *calendar_[period - 1].end : *calendar_[period - 1].start);
}

void frmCompStraord::calendarBox_LostFocus(ui::TextBox& box, int period, int side) {
    const CalendarPeriod& c = calendar_[period - 1];
    const auto leave = side == 1 ? core::DateFieldRules::periodStartBoxLeave(box.text())
                                 : core::DateFieldRules::periodEndBoxLeave(c.start->text(), box.text());
    // Only a formatted date is set again: an incomplete one stays as typed, caret included, for
    // the person to complete.
    if (leave.formatted) box.setText(leave.text);
    if (leave.incomplete) {
        tell(*leave.incomplete);
        box.setFocus();
    } else if (leave.formatted && &box == &txtUnodal) {
        if (const auto refusal =
                core::DateFieldRules::authorisationStartCheck(box.text(), Label93.caption(), Label94.caption())) {
            tell(*refusal);
            box.setFocus();
        }
    }
    box.setBackColor(kRest);
}

void frmCompStraord::txtDataEle_Change() { forms_common::filterDateCharacters(txtDataEle); }

void frmCompStraord::Command1_Click() {
    std::array<std::string, 6> boxes;
    for (int p = 0; p < 3; ++p) {
        boxes[2 * p] = calendar_[p].start->text();
        boxes[2 * p + 1] = calendar_[p].end->text();
    }
    if (const auto refusal = checkCalendar(boxes)) {
        tell(refusal->message);
        calendar_[refusal->firstIncompletePeriod - 1].start->setFocus();
        return;
    }
    for (int p = 0; p < 3; ++p) {
        periods_[p].start->setText(calendar_[p].start->text());
        periods_[p].end->setText(calendar_[p].end->text());
    }
    Frame20.setVisible(false);
    cmdDisattiva.setVisible(false);
    openNameStep();
    if (Label58.caption() == "D") {
        Addata();
        Label58.setCaption("");
        beforeRevision_.reset();
    } else {
        txtSonoDip.setText("1");
    }
    mnuModifica.setEnabled(true);
    Label81.setCaption("0");
    Label82.setCaption("0");
    Label83.setCaption("0");
}

void frmCompStraord::mnuDate_Click() {
    // Chosen again while a revision is open, the menu finds the end boxes it emptied: what a
    // cancel puts back stays what the first choice found.
    const bool revising = Label58.caption() == "D" && beforeRevision_;
    Frame20.setVisible(true);
    cmdDisattiva.setVisible(true);
    txtUnodal.setFocus();
    for (int p = 0; p < 3; ++p) {
        calendar_[p].start->setText(periods_[p].start->text());
        calendar_[p].end->setText(periods_[p].end->text());
    }
    if (!revising)
        beforeRevision_ = DatesSnapshot{{txtPrimoAl.text(), txtSecAl.text(), txtTerAl.text()},
                                        txtGlobo.text(),
                                        {Label26.caption(), Label27.caption(), Label28.caption()}};
    txtPrimoAl.setText("");
    txtSecAl.setText("");
    txtTerAl.setText("");
    txtGlobo.setText("");
    Label58.setCaption("D");
}

// --- pools ---

void frmCompStraord::txtNumDip_LostFocus() {
    if (isEmpty(txtNumDip)) return;
    txtNumDip.setBackColor(kRest);
    txtMonteOre.setText(monteOreText(txtNumDip.text()));
    txtMoGlob.setText(moGlobText(txtNumDip.text(), txtMonteOre.text()));
}

void frmCompStraord::periodEnd_Change(int period) {
    if (rewritingDates_) return;
    PeriodControls& c = periods_[period - 1];
    if (core::isExcludedPeriod(c.start->text(), c.end->text())) {
        for (ui::TextBox* box : c.hours) {
            box->setText("0");
            box->setEnabled(false);
        }
        c.total->setText("0");
        c.average->setCaption("0");
        c.pool->setCaption("0");
        return;
    }
    std::optional<long> stored;
    if (core::RecordFile* employees = On3())
        stored = core::HourPoolRules::hoursUsed(*employees, core::HourPoolRules::authorisedHoursLayout(period));
    c.used->setCaption(hoursUsedText(stored));
    const PeriodPoolTexts texts =
        entryPeriodTexts(c.start->text(), c.end->text(), txtMonteOre.text(), txtNumDip.text());
    c.maximum->setCaption(texts.maximum);
    c.pool->setCaption(texts.pool);
    c.average->setCaption(texts.average);
    txtGlobo.setText(globoAfterPeriod(period, txtGlobo.text(), c.pool->caption()));
}

void frmCompStraord::residue_Change(int period) {
    const PeriodControls& c = periods_[period - 1];
    c.residue->setCaption(residueText(period, c.pool->caption(), c.used->caption()));
}

void frmCompStraord::txtGlobo_Change() { txtRestante.setText(remainingText(txtGlobo.text(), txtMoUtil.text())); }

void frmCompStraord::txtMoUtil_Change() {
    txtRestante.setText(remainingText(txtGlobo.text(), txtMoUtil.text()));
    if (const auto warning = hoursUsedWarning(txtGlobo.text(), txtMoUtil.text())) tell(*warning);
}

// --- authorised hours ---

void frmCompStraord::hourBox_GotFocus(int period, int kind) {
    PeriodControls& c = periods_[period - 1];
    if (kind == 0 && period == 1 && isEmpty(txtNameDip)) {
        tell({"Inserire il nominativo", "Errore"});
        cboDipendenti.setEnabled(true);
        txtNameDip.setEnabled(true);
        if (cboDipendenti.visible()) cboDipendenti.setFocus();
        else txtNameDip.setFocus();
        return;
    }
    if (kind == 0) c.frame->setBackColor(ui::rgb(182, 208, 172));
    c.hours[kind]->setBackColor(kFocus);
}

// One reading of the box: a box that does not hold whole hours keeps the focus.
void frmCompStraord::hourBox_LostFocus(int period, int kind) {
    ui::TextBox& box = *periods_[period - 1].hours[kind];
    if (!readHourBox(box.text())) {
        tell(hourBoxRefusal(box.text()));
        box.setFocus();
        return;
    }
    box.setBackColor(kRest);
    if (isEmpty(box)) box.setText("0");
}

void frmCompStraord::AuthorisedHoursCheck(int period) {
    PeriodControls& c = periods_[period - 1];
    for (int kind = 0; kind < 3; ++kind) {
        // A box left some other way than by its own LostFocus is read here again.
        if (!readHourBox(c.hours[kind]->text())) {
            tell(hourBoxRefusal(c.hours[kind]->text()));
            c.hours[kind]->setEnabled(true);
            c.hours[kind]->setFocus();
            return;
        }
    }
    hourBox_LostFocus(period, 2);
    HoursCheckInput input{*readHourBox(c.hours[0]->text()), *readHourBox(c.hours[1]->text()),
                          *readHourBox(c.hours[2]->text()), std::nullopt, c.pool->caption(), c.maximum->caption(),
                          c.average->caption()};
    if (core::RecordFile* employees = On3())
        input.storedHours = core::HourPoolRules::hoursUsed(*employees, core::HourPoolRules::authorisedHoursLayout(period));
    const HoursCheckResult result = authorisedHoursCheck(input);
    c.used->setCaption(result.usedText);
    if (!result.passed) {
        tell(*result.message);
        for (ui::TextBox* box : c.hours) box->setEnabled(true);
        c.hours[0]->setFocus();
    } else {
        for (ui::TextBox* box : c.hours) box->setEnabled(false);
        if (result.message) tell(*result.message);
        openNextPeriod(period);
    }
    c.total->setText(result.totalText);
    c.frame->setBackColor(ui::rgb(196, 221, 206));
}

// After a period passes: the next included period, or "Calcola" after the last.
void frmCompStraord::openNextPeriod(int period) {
    const auto excluded = [this](int p) {
        return core::isExcludedMark(std::string(core::trimBlanks(periods_[p - 1].start->text())));
    };
    const auto open = [this](int p) {
        for (ui::TextBox* box : periods_[p - 1].hours) box->setEnabled(true);
        periods_[p - 1].hours[0]->setFocus();
    };
    const auto calcola = [this] {
        CmdRiepilogo.setEnabled(true);
        CmdRiepilogo.setFocus();
    };
    for (int next = period + 1; next <= 3; ++next) {
        if (!excluded(next)) {
            open(next);
            return;
        }
        for (ui::TextBox* box : periods_[next - 1].hours) box->setEnabled(false);
    }
    calcola();
}

void frmCompStraord::CmdRiepilogo_Click() {
    long total = 0;
    for (const PeriodControls& c : periods_)
        for (const ui::TextBox* box : c.hours) total += readHourBox(box->text()).value_or(0);
    txtTotAut.setText(totalAuthorisedText(total));
    CmdRiepilogo.setEnabled(false);
    cmdTariffe.setEnabled(true);
}

// --- tariffs ---

void frmCompStraord::cmdTariffe_Click() {
    Frame3.setCaption("Tariffe Dipendenti compenso lavoro straordinario");
    Label87.setCaption("Dipendente: " + core::upperCase(txtNameDip.text()));
    core::RecordFile* tariffs = files_.On1();
    if (tariffs && tariffs->holdsData()) {
        core::EmployeeTariffTable table;
        tariffs->read(1, table);
        if (forms_common::recordCutShort(*tariffs)) tell(forms_common::incompleteFileMessage(*tariffs, "Tariffe"));
        fillTariffGrid(MSFlexGrid1, table);
        MSFlexGrid1.setVisible(true);
        Frame3.setVisible(true);
    }
    cmdSalva.setEnabled(false);
}

void frmCompStraord::MSFlexGrid1_Click() {
    if (MSFlexGrid1.col() > 0) return;
    Text1.setText(MSFlexGrid1.text());
    core::RecordFile* tariffs = files_.On1();
    if (!tariffs || !tariffs->holdsData()) return;
    core::EmployeeTariffTable table;
    tariffs->read(1, table);
    const std::optional<TariffPick> pick = tariffPicked(table, Text1.text());
    if (pick) {
        txtCompDf.setText(pick->tariffs[0]);
        txtCompNof.setText(pick->tariffs[1]);
        txtCompNef.setText(pick->tariffs[2]);
        lblCat.setCaption(pick->category);
        lblCat2.setCaption("-");
    }
    MSFlexGrid1.setVisible(false);
    Frame3.setVisible(false);
    // A pick that no longer matches the table leaves nothing to save.
    if (pick) cmdSalva.setEnabled(true);
}

void frmCompStraord::Frame3_Click() {
    Frame3.setVisible(false);
    MSFlexGrid1.setVisible(false);
}

// --- saving and the next employee ---

void frmCompStraord::cmdSalva_Click() {
    showPeriodDatesAsStored({0, 1, 2, 3, 4});
    for (ui::TextBox* box : {&txtCompDf, &txtCompNof, &txtCompNef}) box->setText(tariffShown(box->text()));
    Label37.setCaption(rateShown(Label37.caption()));
    Label38.setCaption(rateShown(Label38.caption()));
    Label43.setCaption(rateShown(Label43.caption()));
    Label47.setCaption(creditFundRateShown(Label47.caption()));

    SaveRequest request;
    request.type = type();
    request.date = txtDataEle.text();
    EmployeeEntry& e = request.entry;
    e.declaredCount = txtNumDip.text();
    e.employeeNumber = txtSonoDip.text();
    e.name = txtNameDip.text();
    e.monteOre = txtMonteOre.text();
    e.moGlob = txtMoGlob.text();
    e.globo = txtGlobo.text();
    for (int p = 0; p < 3; ++p) {
        const PeriodControls& c = periods_[p];
        e.periods[p] = {c.start->text(), c.end->text(), c.hours[0]->text(), c.hours[1]->text(), c.hours[2]->text()};
    }
    e.totalAuthorised = txtTotAut.text();
    e.category = lblCat.caption();
    e.level = lblCat2.caption();
    e.tariffs = {txtCompDf.text(), txtCompNof.text(), txtCompNef.text()};
    e.rates = {Label37.caption(), Label38.caption(), Label43.caption(), Label47.caption()};
    if (!Label88.caption().empty())
        request.pickedNameRecord = static_cast<std::int64_t>(core::leadingNumber(Label88.caption()));
    request.controlFigures = {{Label52.caption(), Label53.caption(), Label54.caption(), Label108.caption(),
                               Label123.caption()},
                              {Label56.caption(), Label65.caption(), Label66.caption(), Label106.caption(),
                               Label125.caption()}};
    request.decree = Label93.caption();
    request.determination = Label94.caption();

    const SaveOutcome outcome = saveEmployee(files_, request);
    if (!outcome.stored) {
        tell(*outcome.message);
        return;
    }
    if (core::RecordFile* employees = files_.get(kEmployeeFileNumber))
        employees->read(outcome.recordNumber, record_);

    txtNameDip.setEnabled(false);
    if (txtSonoDip.text() == txtNumDip.text()) {
        cmdAggiungi.setEnabled(false);
        Label64.setCaption("Calcolo Terminato");
        cmdSalva.setEnabled(false);
        cmdStampe.setEnabled(true);
    } else {
        cmdAggiungi.setEnabled(true);
    }
    Label57.setCaption("");
    Label58.setCaption("");
    if (outcome.name == NameStored::Corrected ||
        (outcome.name == NameStored::Appended && cboDipendenti.visible()))
        Dipendenti();
    Label88.setCaption("");
    cmdTariffe.setEnabled(false);
    cmdSalva.setEnabled(false);
    if (outcome.message) tell(*outcome.message);
}

// The printouts form asks for its own election.
void frmCompStraord::cmdStampe_Click() {
    unload();
    closeFiles();
    if (ui::Form* printouts = app().form("frmTutteStampe")) printouts->show();
}

void frmCompStraord::cmdAggiungi_Click() {
    if (txtNumDip.text() == txtSonoDip.text()) {
        cmdAggiungi.setEnabled(false);
        Label64.setCaption("Calcolo Terminato");
        return;
    }
    if (const auto election = electionOf(type(), txtDataEle.text())) election->createTypeFolder();
    if (core::RecordFile* employees = On3()) {
        const std::int64_t last = employees->recordCount();
        if (last > 0) employees->read(last, record_);
    }
    txtSonoDip.setText(std::to_string(record_.get(Record::NDip) + 1));
    if (core::leadingNumber(txtNumDip.text()) < core::leadingNumber(txtSonoDip.text()) &&
        tell({"Si vuole aggiungere un altro dipendente oltre il limite prefissato?", "Inserimento Dipendenti",
              Message::Buttons::YesNo}) != ui::MsgAnswer::Yes) {
        txtSonoDip.setText(core::formatPlainNumber(core::leadingNumber(txtSonoDip.text()) - 1));
        return;
    }
    if (cboDipendenti.visible()) {
        cboDipendenti.setEnabled(true);
        txtNameDip.setEnabled(true);
        txtNameDip.setText("");
        cboDipendenti.setFocus();
    } else {
        txtNameDip.setEnabled(true);
        txtNameDip.setText("");
    }
    for (int p = 0; p < 3; ++p) {
        if (core::isExcludedMark(std::string(core::trimBlanks(periods_[p].start->text())))) continue;
        for (ui::TextBox* box : periods_[p].hours) box->setText("");
        periods_[p].total->setText("");
    }
    txtTotAut.setText("");
    lblCat.setCaption("");
    lblCat2.setCaption("");
    for (ui::TextBox* box : {&txtCompDf, &txtCompNof, &txtCompNef}) box->setText("");
    cmdAggiungi.setEnabled(false);
}

// --- names ---

void frmCompStraord::cboDipendenti_Click() {
    const int index = cboDipendenti.listIndex();
    if (index < 0) return;  // the list emptied by a refusal
    txtNameDip.setText("");
    const NameItem item{cboDipendenti.list(index), cboDipendenti.itemData(index)};
    Label88.setCaption(pickedRecordText(item));
    const std::string name = nameOfItem(item);
    core::RecordFile* employees = On3();
    if (employees && employees->holdsData() && electionHoldsName(*employees, name)) {
        cboDipendenti.setFocus();
        cboDipendenti.setListIndex(-1);
        Label88.setCaption("");
        return;
    }
    txtNameDip.setText(name);
    txtNameDip.setEnabled(true);
    txtNameDip.setFocus();
}

void frmCompStraord::txtNameDip_GotFocus() {
    txtNameDip.setBackColor(kFocus);
    mnuDipendenti.setEnabled(true);
    for (int p = 0; p < 3; ++p) {
        const bool cancelled = core::isExcludedMark(periods_[p].start->text());
        for (ui::TextBox* box : periods_[p].hours) box->setEnabled(!cancelled);
        if (!cancelled) return;
    }
}

void frmCompStraord::txtNameDip_LostFocus() {
    if (isEmpty(txtNameDip)) {
        if (cboDipendenti.visible()) {
            cboDipendenti.setEnabled(true);
            cboDipendenti.setFocus();
        } else {
            txtNameDip.setFocus();
        }
        return;
    }
    if (Label67.caption() == "N") {
        Label67.setCaption("");
        for (int p = 0; p < 3; ++p) {
            for (ui::TextBox* box : periods_[p].hours) box->setEnabled(false);
            periods_[p].total->setEnabled(false);
        }
        mnuDipendenti.setEnabled(false);
        return;
    }
    txtNameDip.setBackColor(kRest);
    txtNameDip.setEnabled(false);
    if (cboDipendenti.visible()) cboDipendenti.setEnabled(false);
}

void frmCompStraord::mnuDipendenti_Click() {
    if (mnuDipendenti.caption() == "Chiudi elenco") {
        List1.clear();
        List1.setVisible(false);
        mnuDipendenti.setCaption("Dipendenti inseriti");
        return;
    }
    List1.clear();
    core::RecordFile* employees = On3();
    if (!employees) return;
    const std::int64_t count = employees->recordCount();
    if (count == 0) {
        files_.close(kEmployeeFileNumber);
        return;
    }
    List1.setVisible(true);
    List1.setHeight(static_cast<int>(std::min<std::int64_t>(count * 216, 7344)));
    employees->forEachRecord(1, count, [&](std::int64_t, core::ConstBytes employee, core::ReadResult read) {
        if (read == core::ReadResult::Failed) return false;
        List1.addItem(core::getText(employee, Record::Nome.offset, Record::Nome.width));
        return true;
    });
    files_.close(kEmployeeFileNumber);
    mnuDipendenti.setCaption("Chiudi elenco");
}

void frmCompStraord::List1_Click() {
    const int index = List1.listIndex();
    if (index < 0) return;
    const std::string oldName = List1.list(index);
    cboDipendenti.setVisible(true);
    Dipendenti();
    Label113.setCaption(std::to_string(index + 1));
    cboDipendenti.setListIndex(-1);
    txtNameDip.setText("");
    Frame16.setVisible(true);
    Text3.setText(oldName);
    mnuDipendenti_Click();
    mnuDipendenti.setEnabled(false);
}

void frmCompStraord::Command2_Click() {
    if (core::trimBlanks(Text4.text()).empty()) {
        tell({"Inserire il nominativo", "Errore"});
        Text4.setFocus();
        return;
    }
    // The employee's record and the names list are one save: corrected together or not at all.
    const auto recordNumber = static_cast<std::int64_t>(core::leadingNumber(Label113.caption()));
    Renamed renamed = Renamed::NotListed;
    const std::optional<std::string> failure = [&]() -> std::optional<std::string> {
        core::SaveTransaction save;
        core::RecordFile* employees = On3();
        if (!employees) return files_.lastFailure();
        Record corrected;
        if (!core::patchRecord<Record>(*employees, recordNumber, [&](Record& r) {
                r.set(Record::Nome, Text4.text());
                corrected = r;
            }))
            return describeFailure(*employees);
        if (core::RecordFile* names = files_.get(kNamesFileNumber)) {
            renamed = renameEmployee(*names, Text3.text(), Text4.text());
            if (renamed == Renamed::Failed) return describeFailure(*names);
        }
        if (const std::error_code error = save.commit()) return describeFailure(save.failedFile(), error);
        record_ = corrected;
        return std::nullopt;
    }();
    if (failure)
        tell({"Il nominativo non è stato corretto nell'archivio dei dipendenti: " + *failure, "Errore"});
    else if (renamed == Renamed::Done)
        Dipendenti();
    Command3_Click();
}

void frmCompStraord::Command3_Click() {
    Frame16.setVisible(false);
    Text3.setText("");
    Text4.setText("");
    Label113.setCaption("");
    mnuDipendenti.setEnabled(true);
    cboDipendenti.setEnabled(true);
    cboDipendenti.setFocus();
}

// --- menus ---

void frmCompStraord::mnuEsci_Click() {
    unload();
    closeFiles();
}

void frmCompStraord::mnuNome_Click() { openNameStep(); }

void frmCompStraord::mnuNumero_Click() {
    txtNumDip.setEnabled(true);
    txtNumDip.setFocus();
    cmdAttiva.setEnabled(true);
    cmdAttiva.setCaption("Attiva");
    Label67.setCaption("N");
    txtNameDip.setEnabled(false);
    for (ui::TextBox* box : {&txtGlobo, &txtMoGlob, &txtMonteOre, &txtPrimoAl, &txtSecAl, &txtTerAl}) box->setText("");
}

}  // namespace overtime
