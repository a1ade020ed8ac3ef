/*
 * Lets the person choose an election, searches its files and opens only the printouts those files
 * can feed. cmdAnteprima_Click fixes election_ and header_, which the printing methods then use
 * instead of the pickers; cmdRiavvia_Click clears election_ and opens the choice again. Label7,
 * Label8 and Label9 are state as well as display: the option handlers read the search's results
 * back from them. For a member list, the rows go to the report database through Data8 and the
 * header through Data6, and a PrintoutRun then prints them.
 */
#include "printouts/forms/frm_tutte_stampe.h"

#include "core/date_field_rules.h"
#include "core/number_readers.h"
#include "core/numbered_file.h"
#include "core/paths.h"
#include "core/record_file.h"
#include "core/records/station_member_record.h"
#include "core/records/substitute_record.h"
#include "forms_common/date_box_filter.h"
#include "forms_common/election_pickers.h"
#include "forms_common/main_window_entry.h"
#include "forms_common/printout_run.h"
#include "forms_common/show_message.h"
#include "forms_common/task_date_pickers.h"
#include "platform/db/db_error.h"
#include "platform/db/report_database.h"
#include "forms_common/election_captions.h"
#include "printouts/header_texts.h"

namespace printouts {
namespace {

using core::StationKind;

// The back colour shows whether an option is in force: the second colour is given only when a
// station type and Check3 are ticked together.
constexpr ui::Color kOptionRest = ui::rgb(166, 201, 160);
constexpr ui::Color kOptionTaken = ui::rgb(192, 255, 192);

// The file comes back whether or not it could be opened, so callers test isOpen or pass it to
// unopened.
core::RecordFile openIn(const core::ElectionFolder& election, std::string_view name, std::size_t length) {
    return core::RecordFile::open(election.path(), std::string(name), length);
}

// The first of the files a list needs that could not be opened, as the reason the list is not
// printed: a member list never leaves out what it could not read.
std::optional<std::string> unopened(std::initializer_list<const core::RecordFile*> files) {
    // The first failure in the order given is the one reported, so the member file is named before
    // the substitutes.
    for (const core::RecordFile* file : files)
        if (!file->isOpen()) return core::cannotReadMessage(core::describeFailure(*file), "").text;
    return std::nullopt;
}

}  // namespace

// Any value other than 1 counts as not ticked.
bool frmTutteStampe::ticked(const ui::CheckBox& box) { return box.value() == 1; }

frmTutteStampe::frmTutteStampe(ui::Application& app) : ui::Form(app, "frmTutteStampe") {
    // Comes first, so that the styles, colours and handlers set afterwards are laid over the
    // design.
    ui::applyDesign(*this, design());
    for (ui::ComboBox* picker : {&Combo1, &Combo4}) picker->setStyle(ui::ComboBox::Style::DropdownList);
    for (ui::CheckBox* box : {&Check1, &Check2, &Check3, &Check5, &Check6, &Check7, &Check8, &Check9, &Check10})
        box->setBackColor(kOptionRest);
    // The table behind each binding matters to the station lists: Data8 must stay on "Tabella7",
    // which printAllStations names as the table to split, and Data6 carries the header row in
    // "Tabella5".
    Data1.setRecordSource("Tabella3");
    Data2.setRecordSource("Tabella4");
    Data3.setRecordSource("Tabella5");
    Data4.setRecordSource("Tabella6");
    Data5.setRecordSource("Tabella10");
    Data6.setRecordSource("Tabella5");
    Data7.setRecordSource("Tabella8");
    Data8.setRecordSource("Tabella7");
    Data9.setRecordSource("Tabella9");
    Data10.setRecordSource("Tabella11");
    wire();
}

void frmTutteStampe::wire() {
    Combo1.onClick = [this] { Combo1_Click(); };
    Combo4.onClick = [this] { Combo4_Click(); };
    txtDataEle.onChange = [this] { forms_common::filterDateCharacters(txtDataEle); };
    // Formatting happens as the box is left, not at each key, so a half-typed date is not
    // rewritten under the person's hands.
    txtDataEle.onLostFocus = [this] { txtDataEle.setText(core::DateFieldRules::formatOnLeaving(txtDataEle.text())); };
    cmdAnteprima.onClick = [this] { cmdAnteprima_Click(); };
    cmdRiavvia.onClick = [this] { cmdRiavvia_Click(); };
    Command2.onClick = [this] { Command2_Click(); };
    Command3.onClick = [this] { Command3_Click(); };
    Check1.onClick = [this] { Check1_Click(); };
    Check2.onClick = [this] { Check2_Click(); };
    Check3.onClick = [this] { Check3_Click(); };
    // The period boxes share one handler; the pointer is captured by value because the loop
    // variable is gone when the click comes.
    for (ui::CheckBox* box : periodBoxes()) box->onClick = [this, box] { period_Click(*box); };
    cmdSSeggio.onClick = [this] { cmdSSeggio_Click(); };
    cmdStampa.onClick = [this] { cmdStampa_Click(); };
    cmdStampaSpeciali.onClick = [this] { cmdStampaSpeciali_Click(); };
    cmdTSeggi.onClick = [this] { cmdTSeggi_Click(); };
    cmdDetermina.onClick = [this] { cmdDetermina_Click(); };
    cmdImpegno.onClick = [this] { cmdImpegno_Click(); };
    cmdLRendiconto.onClick = [this] { cmdLRendiconto_Click(); };
    cmdContributi.onClick = [this] { cmdContributi_Click(); };
    cmdConguaglio.onClick = [this] { cmdConguaglio_Click(); };
    cmdCongA.onClick = [this] { cmdCongA_Click(); };
    mnuEsci.onClick = [this] { mnuEsci_Click(); };
    cmdRendiconto.onClick = [this] { cmdRendiconto_Click(); };
    cmdCongRend.onClick = [this] { cmdCongRend_Click(); };
}

// Both the wiring and the mutual exclusion in period_Click go through this list, so a new period
// box has to be added here to take part in either.
std::vector<ui::CheckBox*> frmTutteStampe::periodBoxes() { return {&Check5, &Check6, &Check7, &Check8, &Check9, &Check10}; }

// --- the choice of the election ---

void frmTutteStampe::Form_Load() {
    // The report database the main window publishes; without the main window, the data root's own.
    std::string database = forms_common::publishedReportDatabase(app());
    if (database.empty()) database = db::reportDatabasePath(core::stampeDir()).string();
    // The bindings get one and the same database; the batch in printAllStations relies on this, as
    // it is opened through Data8 but also has to cover the header written through Data6.
    for (db::Binding* binding : {&Data1, &Data2, &Data3, &Data4, &Data5, &Data6, &Data7, &Data8, &Data9, &Data10})
        binding->setDatabaseName(database);

    txtSpeciali.setVisible(false);
    for (ui::Control* c : std::initializer_list<ui::Control*>{&Check1, &Check2, &Check3, &Check5, &Check6, &Check7,
                                                              &Check8, &txtSeggiSu, &cmdRiavvia, &cmdTSeggi,
                                                              &cmdSSeggio, &cmdImpegno, &cmdDetermina, &cmdLRendiconto,
                                                              &cmdRendiconto, &cmdContributi})
        c->setEnabled(false);
    for (ui::Control* c : std::initializer_list<ui::Control*>{&Check9, &Frame1, &Frame2, &cmdConguaglio, &cmdCongA})
        c->setVisible(false);
    forms_common::TipoElezioni(Combo1);
}

void frmTutteStampe::Form_Activate() { forms_common::refreshElectionPickers(Combo1, Combo4); }

void frmTutteStampe::Combo1_Click() {
    lblElezione.setCaption(forms_common::electionCaption(Combo1.text()));
    // The dates of the type picked before go, in the list and in the box, before Elezioni lists
    // those of the new type.
    Combo4.clear();
    txtDataEle.setText("");
    Elezioni();
}

void frmTutteStampe::Elezioni() {
    // This form's own picker lists the dates of the type picked here.
    forms_common::DataEle(Combo1.text(), {&Combo4});

    // The task forms' pickers take the dates of the type of the first task form on the screen.
    forms_common::appendTaskFormDates(app(), forms_common::taskFormType(app(), Combo1.text()));
}

void frmTutteStampe::Combo4_Click() {
    const std::string picked = Combo4.text();
    // A date that cannot be put into words leaves the captions as they were; the date box still
    // takes the picked text.
    if (const auto words = forms_common::dateCaption(picked)) {
        lbldata.setCaption(*words);
        lblAggio.setCaption(std::string(kBanner));
    }
    // The search reads this box and not the picker, so the pick has to be copied here.
    txtDataEle.setText(picked);
}

// Runs in a fixed order: check the choice, withdraw the old offers, fix the election and its
// header, search, open what was found, and lock the choice only if the search was completed.
void frmTutteStampe::cmdAnteprima_Click() {
    const auto election = core::ElectionFolder::from(Combo1.text(), txtDataEle.text());
    if (!election) {
        msgBox("dati insufficienti per la ricerca", ui::MsgButtons::Ok, ui::MsgIcon::None, "Errore");
        Combo1.setFocus();
        return;
    }
    // A search that ended early left its offers and the choice open: a new search offers only what
    // its own election allows.
    withdrawOffers();
    // The election searched is the one every printout prints, with the header texts of its date.
    election_ = *election;
    // If the date has no wording, the header keeps the caption already on the form instead of an
    // empty text.
    header_ = {forms_common::electionCaption(election->type()), forms_common::dateCaption(election->date()).value_or(lbldata.caption()),
               std::string(kBanner)};
    lblElezione.setCaption(header_.elezione);
    lbldata.setCaption(header_.data);
    lblAggio.setCaption(header_.databall);

    const int year = electionYear(election->date());
    // The type is taken from the picker as it stands, since the period rule compares it exactly,
    // blanks included.
    const PeriodBoxesShown periods = periodBoxesShown(Combo1.text(), year);
    extraPeriods_ = {periods.fourth, periods.fifth};
    for (auto [box, shown] : {std::pair{&Check9, periods.fourth}, std::pair{&Check10, periods.fifth}}) {
        box->setVisible(shown);
        // A box that is shown starts disabled and waits for the employee file: the period choice
        // is of use only when there are employees to print.
        if (shown || year >= 14) box->setEnabled(false);
    }

    const SearchFindings found = searchElection(*election);
    if (found.employees) {
        cmdImpegno.setEnabled(true);
        cmdDetermina.setEnabled(true);
        for (ui::CheckBox* box : {&Check5, &Check6, &Check7, &Check8}) box->setEnabled(true);
        // Both boxes are enabled together, whichever is shown; for "Provinciali" in year 13
        // Check10 is enabled too but stays hidden by the loop above.
        if (year < 14)
            for (ui::CheckBox* box : {&Check9, &Check10}) box->setEnabled(true);
        // One period is chosen from the start, so the liquidation is not offered without one.
        Check5.setValue(1);
        cmdLRendiconto.setEnabled(true);
    }
    // Can be true only together with employees, because the search looks at the adjustment file
    // only then.
    if (found.adjustment) {
        cmdConguaglio.setVisible(true);
        cmdCongA.setVisible(true);
        // Needs both adjustment records and a fitting date: for "26-05-19" the other two buttons
        // appear and this one stays hidden.
        if (offersAdjustedStatement(election->date())) cmdCongRend.setVisible(true);
    }
    if (found.normalStations) {
        // Set before the boxes below are ticked, because the handlers of Check1 and Check3 copy
        // this caption into txtSeggiSu.
        Label8.setCaption(std::to_string(*found.normalStations));
        cmdTSeggi.setEnabled(true);
        cmdSSeggio.setEnabled(true);
        Check1.setEnabled(true);
        Check1.setValue(1);
        Check3.setEnabled(true);
        // With Check1 and Check3 both ticked, the station buttons can be used at once for the
        // normal stations.
        Check3.setValue(1);
    }
    if (found.statement) cmdRendiconto.setEnabled(true);
    if (found.payments) cmdContributi.setEnabled(true);
    // A file that is there but cannot be read is named: what it would offer is not offered.
    for (const std::string& failure : found.unreadable)
        forms_common::showMessage(*this, core::cannotReadMessage(failure, "Errore"));
    // After a search that ended early the type, the date and this button stay usable, so the
    // person can search again without restarting.
    if (!found.completed) return;
    if (found.specialStations) {
        Label9.setCaption(std::to_string(*found.specialStations));
        // Label7 serves as a flag: "0" means there are special stations and "1" that there are
        // none. Command2_Click reads it to decide whether Check2 may be enabled again.
        Label7.setCaption("0");
        Check2.setEnabled(true);
    } else {
        Label7.setCaption("1");
    }

    // The choice is locked because the printouts use election_: a type or date changed now would
    // show one election and print another.
    Combo1.setEnabled(false);
    txtDataEle.setEnabled(false);
    cmdRiavvia.setEnabled(true);
    cmdAnteprima.setEnabled(false);
    Combo4.setEnabled(false);
}

void frmTutteStampe::cmdRiavvia_Click() {
    withdrawOffers();
    Combo1.setEnabled(true);
    txtDataEle.setEnabled(true);
    cmdRiavvia.setEnabled(false);
    cmdAnteprima.setEnabled(true);
    Combo4.setEnabled(true);
    // The picker takes the focus only after it has been enabled again, since a disabled control
    // cannot hold it.
    Combo4.setFocus();
    // With no election the station printing methods return before they open a file.
    election_.reset();
}

// Starts over with the same election: the restart empties the offers, the picks are made again,
// and a new search reads the files as they now are.
void frmTutteStampe::reloadAfterRefusal() {
    // Copied before anything else, because picking a type again empties the date box through
    // Combo1_Click.
    const std::string type = Combo1.text(), date = txtDataEle.text();
    cmdRiavvia_Click();
    // The restart does not clear the station lists, and ElencaSeggi only appends to them, so old
    // numbers would stay.
    for (ui::ComboBox* stations : {&Combo2, &Combo3}) stations->clear();
    txtSpeciali.setEnabled(true);  // the special stations' option locks it while it shows their count
    // If the election can no longer be picked, the date is emptied and no search is started.
    if (!forms_common::pickElectionAgain(Combo1, Combo4, type, date)) {
        txtDataEle.setText("");
        return;
    }
    // Written back after the pick, so that the search gets the date exactly as it stood before.
    txtDataEle.setText(date);
    cmdAnteprima_Click();
}

// Takes back what a search offered but touches neither election_ nor the pickers, so that both a
// new search and a restart can use it and set those themselves.
void frmTutteStampe::withdrawOffers() {
    for (ui::Label* label : {&Label7, &Label8, &Label9}) label->setCaption("");
    for (ui::CheckBox* box : {&Check1, &Check2, &Check3, &Check5, &Check6, &Check7, &Check8, &Check9, &Check10}) {
        box->setValue(0);
        box->setEnabled(false);
    }
    txtSeggio.setText("");
    txtSeggiSu.setText("");
    // Offers that depend on the election's kind or on an adjustment are hidden; the ones further
    // down stay in view and are only disabled.
    for (ui::Control* c : std::initializer_list<ui::Control*>{&Frame1, &Frame2, &txtSpeciali, &cmdConguaglio, &cmdCongA,
                                                              &cmdCongRend})
        c->setVisible(false);
    for (ui::Control* c : std::initializer_list<ui::Control*>{&cmdTSeggi, &cmdSSeggio, &cmdImpegno, &cmdDetermina,
                                                              &cmdLRendiconto, &cmdRendiconto, &cmdContributi})
        c->setEnabled(false);
}

void frmTutteStampe::Command2_Click() {
    Frame1.setVisible(false);
    Check1.setEnabled(true);
    // Check2 comes back only if the search found special stations, which it left as "0" in Label7.
    if (core::leadingNumber(Label7.caption()) == 0) Check2.setEnabled(true);
    Check3.setEnabled(true);
    // Emptied on closing, because the next opening appends the station numbers again and would
    // list them twice.
    Combo3.clear();
}

void frmTutteStampe::Command3_Click() {
    Frame2.setVisible(false);
    Combo2.clear();
    // Check2 needs no test of Label7 here: this frame is opened only from the branch for special
    // stations, so there are some.
    for (ui::CheckBox* box : {&Check1, &Check2, &Check3}) box->setEnabled(true);
}

void frmTutteStampe::mnuEsci_Click() {
    unload();
    // There may be no main form; then this form just closes.
    if (ui::Form* main = app().mainForm()) main->show();
}

// --- the options ---

void frmTutteStampe::Check1_Click() {
    // A station type counts only together with Check3; either box alone leaves the option at rest
    // and the number of stations empty.
    if (ticked(Check1) && ticked(Check3)) {
        Check1.setBackColor(kOptionTaken);
        // Normal and special stations exclude each other, so taking one unticks the other;
        // Check2_Click does the same the other way round.
        Check2.setValue(0);
        txtSeggiSu.setText(Label8.caption());
    } else {
        txtSeggiSu.setText("");
        Check1.setBackColor(kOptionRest);
    }
}

void frmTutteStampe::Check2_Click() {
    if (ticked(Check2) && ticked(Check3)) {
        Check2.setBackColor(kOptionTaken);
        Check1.setValue(0);
        txtSpeciali.setVisible(true);
        txtSpeciali.setText(Label9.caption());
        // The box only shows the count found by the search, so it is locked against typing.
        txtSpeciali.setEnabled(false);
    } else {
        Check2.setBackColor(kOptionRest);
        txtSpeciali.setText("");
        txtSpeciali.setVisible(false);
    }
}

void frmTutteStampe::Check3_Click() {
    // The same pairs are tested here as in the two handlers above, so the order in which the boxes
    // are ticked does not matter for the count; normal stations are looked at first.
    if (ticked(Check3) && ticked(Check1)) {
        txtSeggiSu.setText(Label8.caption());
        Check3.setBackColor(kOptionTaken);
    } else if (ticked(Check3) && ticked(Check2)) {
        txtSpeciali.setText(Label9.caption());
        Check3.setBackColor(kOptionTaken);
    } else {
        Check3.setBackColor(kOptionRest);
    }
}

void frmTutteStampe::period_Click(ui::CheckBox& box) {
    // Only a tick clears the other boxes. An unticked box returns at once, so clearing the others
    // cannot set off a chain, and having no period ticked stays possible.
    if (!ticked(box)) return;
    for (ui::CheckBox* other : periodBoxes())
        if (other != &box) other->setValue(0);
}

// --- the member list of one station ---

void frmTutteStampe::cmdSSeggio_Click() {
    // Asks for a station type and for Check3 as well; one without the other gets the message.
    if ((!ticked(Check1) && !ticked(Check2)) || !ticked(Check3)) {
        msgBox("Selezionare il tipo di seggi da stampare", ui::MsgButtons::Ok, ui::MsgIcon::None, "Stampa Seggi");
        return;
    }
    if (ticked(Check1)) {
        Frame1.setVisible(true);
        cmdStampa.setEnabled(true);
        ElencaSeggi(StationKind::Normal);
    } else {
        txtSpeciali.setVisible(true);
        txtSpeciali.setEnabled(false);
        ElencaSeggi(StationKind::Special);
        Frame2.setVisible(true);
        Combo2.setFocus();
    }
    // The options stay locked while a station frame is open, because unticking Check1 would empty
    // txtSeggiSu, against which cmdStampa_Click checks the number. Command2_Click and
    // Command3_Click release them.
    for (ui::CheckBox* box : {&Check1, &Check2, &Check3}) box->setEnabled(false);
}

// Appends the station numbers to the picker of the given kind without clearing it, so the picker
// has to be empty beforehand; the handlers that close the frames see to that.
void frmTutteStampe::ElencaSeggi(StationKind kind) {
    if (!election_) return;
    const bool normal = kind == StationKind::Normal;
    core::RecordFile members = openIn(*election_, stationFiles(kind).members, core::StationMemberRecord::kSize);
    const StationNumbers found = stationNumbers(members);
    ui::ComboBox& picker = normal ? Combo3 : Combo2;
    for (int number : found.numbers) picker.addItem(std::to_string(number));
    // The count is written only when the list is complete; otherwise the numbers found can still
    // be picked, but no total is shown.
    if (found.complete) (normal ? txtSeggio : txtSpeciali).setText(std::to_string(found.numbers.size()));
}

// Checks the text first, then the number against the declared stations, and only then opens the
// member file to see how far the entry got.
void frmTutteStampe::cmdStampa_Click() {
    const std::string typed = Combo3.text();
    if (typed.empty()) {
        msgBox("Non è stato inserito in numero di seggio da stampare", ui::MsgButtons::Ok, ui::MsgIcon::None, "Errore!");
        Combo3.setFocus();
        return;
    }
    if (typed == "0") {
        msgBox("E' stato inserito un numero di seggio errato", ui::MsgButtons::Ok, ui::MsgIcon::None, "Errore!");
        Combo3.setText("");
        Combo3.setFocus();
        return;
    }
    const double station = core::leadingNumber(typed);
    // With 12 stations declared, 12 passes and 13 is refused; the refused number is cleared so
    // that another can be entered.
    if (core::leadingNumber(txtSeggiSu.text()) < station) {
        msgBox("E' stato inserito un numero superiore a quello dei seggi!", ui::MsgButtons::Ok, ui::MsgIcon::None, "Errore");
        Combo3.setText("");
        Combo3.setFocus();
        return;
    }
    if (!election_) return;
    // The last station entered: an entry stopped early has fewer stations than it declared.
    core::RecordFile members = openIn(*election_, stationFiles(StationKind::Normal).members, core::StationMemberRecord::kSize);
    core::StationMemberRecord last;
    const std::int64_t lastRecord = members.recordCount();
    // Record numbers start at 1, so an empty file is not read; it is no read failure and falls
    // through to the message that the station is not entered yet.
    if (!members.isOpen() || (lastRecord >= 1 && members.read(lastRecord, last) == core::ReadResult::Failed)) {
        forms_common::showMessage(*this, core::cannotReadMessage(core::describeFailure(members), "Anteprima stampa seggi"));
        return;
    }
    // If 12 stations were declared but the last record belongs to station 8, station 9 passes the
    // check against 12 and is refused here.
    if (lastRecord < 1 || station > last.get(core::StationMemberRecord::SonoSeggio)) {
        msgBox("Seggio non ancora inserito", ui::MsgButtons::Ok, ui::MsgIcon::None, "Anteprima stampa seggi");
        return;
    }
    txtSeggiSu.setText(std::to_string(last.get(core::StationMemberRecord::Seggio)));
    printStation(StationKind::Normal, station);
}

void frmTutteStampe::cmdStampaSpeciali_Click() {
    const std::string typed = Combo2.text();
    if (typed.empty()) {
        msgBox("Non è stato inserito in numero di seggio da stampare", ui::MsgButtons::Ok, ui::MsgIcon::None, "Errore!");
        Combo2.setFocus();
        return;
    }
    if (typed == "0") {
        msgBox("E' stato inserito un numero di seggio errato", ui::MsgButtons::Ok, ui::MsgIcon::None, "Errore!");
        Combo2.setText("");
        Combo2.setFocus();
        return;
    }
    // The number goes to the same printing method as a normal station; the kind selects the files
    // and the report.
    printStation(StationKind::Special, core::leadingNumber(typed));
}

// Shows one station's list in a window. Both files are opened before the rows are built, and if
// either fails its reason is told and nothing is printed.
void frmTutteStampe::printStation(StationKind kind, double station) {
    if (!election_) return;
    const StationFiles files = stationFiles(kind);
    core::RecordFile members = openIn(*election_, files.members, core::StationMemberRecord::kSize);
    core::RecordFile substitutes = openIn(*election_, files.substitutes, core::SubstituteRecord::kSize);
    // The report depends on the election's type as well as on the kind of station.
    const std::string_view report = oneStationReport(kind, election_->type());
    if (const auto failure = unopened({&members, &substitutes})) {
        tellFailure(std::string(report), *failure, "Anteprima stampa seggi");
        Cancella5();
        return;
    }
    const std::vector<ReportRow> rows = oneStationRows(members, substitutes, station);
    const std::string failure = runStation(rows, report, "COMPONENTI SEGGIO", false);
    if (!failure.empty()) tellFailure(std::string(report), failure, "Anteprima stampa seggi");
    // Reached after success and failure alike, as the early return above calls it too.
    Cancella5();
}

// Clears only the count of the station list; election_ and the pickers stay, so another station
// can be printed next.
void frmTutteStampe::Cancella5() {
    cmdAnteprima.setEnabled(false);
    txtSeggio.setText("");
}

// Returns an empty text on success and otherwise the reason, which the caller shows; nothing is
// told from here.
std::string frmTutteStampe::runStation(const std::vector<ReportRow>& rows, std::string_view reportFile,
                                       std::string_view title, bool toPrinter) {
    printout::PrintoutRun run(app().reportEngine());
    try {
        // Station rows go to "Tabella7" and the header to "Tabella5"; the report is started only
        // after both are written.
        run.add(Data8.recordset(), rows);
        run.add(Data6.recordset(), ReportHeaderRow(header_));
    } catch (const db::DbError& error) {
        // Takes back what this run had already added when a later write failed, so that no
        // half-filled printout is left behind.
        run.discard();
        return error.description();
    }
    return run.run({std::string(reportFile), std::string(title),
                    toPrinter ? report::Destination::Printer : report::Destination::Window});
}

// --- the member lists of all stations ---

void frmTutteStampe::cmdTSeggi_Click() {
    if ((!ticked(Check1) && !ticked(Check2)) || !ticked(Check3)) {
        msgBox("Selezionare il tipo di seggi da stampare", ui::MsgButtons::Ok, ui::MsgIcon::None, "Stampa Seggi");
        return;
    }
    // Check2 decides; if it is not ticked, the test above has already made sure that Check1 is.
    if (ticked(Check2)) StampAllSpec();
    else printAllStations(StationKind::Normal);
}

void frmTutteStampe::StampAllSpec() { printAllStations(StationKind::Special); }

void frmTutteStampe::printAllStations(StationKind kind) {
    const bool normal = kind == StationKind::Normal;
    const std::string title = normal ? "Stampa seggi normali - 1° turno" : "Stampa seggi SPECIALI - 1° turno";
    // Asked before a file is opened or a row written, so any answer but Yes leaves nothing to
    // undo.
    if (msgBox(normal ? "Volete stampare i componenti di tutti i seggi?"
                      : "Volete stampare i componenti di tutti i seggi SPECIALI?",
               ui::MsgButtons::YesNo, ui::MsgIcon::None, title) != ui::MsgAnswer::Yes)
        return;
    if (!election_) return;
    const StationFiles files = stationFiles(kind);
    core::RecordFile members = openIn(*election_, files.members, core::StationMemberRecord::kSize);
    core::RecordFile substitutes = openIn(*election_, files.substitutes, core::SubstituteRecord::kSize);
    const std::string_view report = allStationsReport(kind);
    if (const auto failure = unopened({&members, &substitutes})) return tellFailure(std::string(report), *failure, title);
    // Every station's rows in one transaction and one run, a report per station in one document.
    std::vector<ReportRow> rows;
    // The rows are moved out of each list, which is not used again, and keep the order in which
    // the stations were listed.
    for (StationList& list : allStationLists(kind, members, substitutes))
        rows.insert(rows.end(), std::make_move_iterator(list.rows.begin()), std::make_move_iterator(list.rows.end()));
    printout::PrintoutRun run(app().reportEngine());
    try {
        // The batch lives inside the try block, so when a write throws it is destroyed uncommitted
        // before the handler calls discard. The commit has to come after both adds, or the header
        // would fall outside it.
        db::WriteBatch batch(Data8.recordset().database());
        run.add(Data8.recordset(), rows);
        run.add(Data6.recordset(), ReportHeaderRow(header_));
        batch.commit();
    } catch (const db::DbError& error) {
        run.discard();
        return tellFailure(std::string(report), error.description(), title);
    }
    printout::PrintoutRequest request;
    request.reportFile = report;
    request.destination = report::Destination::Printer;
    // One run prints a separate report for each value of the split field: rows of stations 1, 2
    // and 3 give three reports. The table has to be the one Data8 writes to.
    request.splitTable = "Tabella7";
    request.splitField = "SonoSeggio";
    request.splitSteps = "Seggi stampati";
    const std::string failure = run.run(request);
    if (!failure.empty()) tellFailure(std::string(report), failure, title);
}

// Only tells the person; it stops nothing, so a caller has to return by itself when it must not go
// on.
void frmTutteStampe::tellFailure(const std::string& what, const std::string& reason, const std::string& title) {
    msgBox("La stampa di " + what + " non è riuscita.\n" + reason, ui::MsgButtons::Ok, ui::MsgIcon::Exclamation, title);
}

}  // namespace printouts
