/*
 * Enters the members of the normal polling stations one by one and corrects those already stored.
 * cmdAttiva_Click fixes the election in active_ and judges from the last stored record whether
 * entry starts, goes on within a station or opens the next. cmdSalva_Click appends the member on
 * screen and Trecomp moves on to the following one until the station is full, when cmdInserisci
 * offers the next station. Ticking Check1 turns to correction: a grid click loads a stored member,
 * the save rewrites him and riprendi takes the entry up again. Without active_ nothing is saved;
 * record_ is the record each new member is filled into.
 */
#include "stations/forms/frm_seggi.h"

#include "core/form_reads.h"
#include "core/number_readers.h"
#include "core/number_writers.h"
#include "core/numbered_file.h"
#include "forms_common/election_pickers.h"
#include "forms_common/stored_text_box.h"
#include "stations/election_types.h"
#include "stations/member_roles.h"

namespace stations {
namespace {

using core::StationMemberRecord;

constexpr ui::Color kDesignBack = ui::rgb(255, 224, 192);
constexpr ui::Color kHighlight = ui::rgb(255, 192, 192);
constexpr ui::Color kCorrectionFore = ui::rgb(255, 0, 0);
// Besides marking correction mode, this colour is its sign for the grid's tool tip, which compares
// the back colour with it. It therefore has to differ from kDesignBack, the colour the grid gets
// when correction ends.
constexpr ui::Color kCorrectionBack = ui::rgb(182, 208, 172);
constexpr ui::Color kEntryFore = ui::rgb(192, 0, 0);
constexpr const char* kNoData = "Dati insufficienti per attivare il processo!";
constexpr const char* kNoMemberPicked = "Modifica non eseguita: selezionare il cognome del componente da modificare";

std::string number(double value) { return core::formatPlainNumber(value); }

// Judges a station by its last stored member: number 5 of 5 means complete, while 3 of 5 leaves
// members 4 and 5 to be entered.
bool stationComplete(const StationMemberRecord& last) {
    return last.get(StationMemberRecord::CompoNum) == last.get(StationMemberRecord::NumComponenti);
}

}  // namespace

frmSeggi::frmSeggi(ui::Application& app) : MemberEntryForm(app, "frmSeggi", core::StationKind::Normal) {
    ui::applyDesign(*this, design());
    finishSharedDesign();
    txtProvincia.setLocked(true);
    // Only shown: the member's path goes from the birthplace on to the fiscal code.
    txtProvincia.setTabStop(false);
    for (ui::Control* c : std::initializer_list<ui::Control*>{&Shape1, &txtCompo1, &txtNome1, &txtIndi1, &txtQualifica1,
                                                             &Option1, &Option2, &txtNasco1, &txtDove1, &txtSiNo1,
                                                             &txtCodFisc1, &txtOnor1, &Check2})
        c->setBackColor(kDesignBack);
    // The tariff starts out equal to the election type, whether that is typed or picked from the
    // list; the tariff box can still be changed afterwards, once the entry is active.
    Combo1.onChange = [this] { txtTariffe.setText(Combo1.text()); };
    Combo1.onClick = [this] { txtTariffe.setText(Combo1.text()); };
    cmdAttiva.onClick = [this] { activateAfresh([this] { cmdAttiva_Click(); }); };
    cmdSalva.onClick = [this] { cmdSalva_Click(); };
    cmdInserisci.onClick = [this] { cmdInserisci_Click(); };
    cmdAnnulla.onClick = [this] { cmdAnnulla_Click(); };
    Check1.onClick = [this] { Check1_Click(); };
    Check1.onMouseMove = [this](int, int, int, int) {
        Check1.setToolTipText(Check1.value() == 1 ? "Togliere la selezione per annullare"
                                                  : "Selezionare se si deve modificare i dati di un componente");
    };
    MSFlexGrid1.onClick = [this] { MSFlexGrid1_Click(); };
    MSFlexGrid1.onMouseMove = [this](int, int, int, int) {
        MSFlexGrid1.setToolTipText(MSFlexGrid1.backColor() == kCorrectionBack
                                       ? "SELEZIONARE IL COGNOME DEL COMPONENTE PER LE MODIFICHE"
                                       : "");
    };
}

ui::FormDesign frmSeggi::design() const {
    ui::FormDesign design{"Borvantide   Componenti dei Seggi", 13020, 9060, electionRows(), {{"mnuEsci", "Esci"}}};
    const auto add = [&design](std::vector<ui::ControlDesign> rows) {
        design.controls.insert(design.controls.end(), rows.begin(), rows.end());
    };
    add({
        // in  name            left   top  width height caption                 flags
        {"",  "lblSeggio",     6180,   150,  1200,  255, "Seggi n."},
        {"",  "cmdAnnulla",   10080,    60,  1500,  435, "Annulla"},
    });
    add(stationRows());
    add({
        {"",  "lblSonoSeggio",  120,   690,  1650,  255, "Componenti Seggio n."},
        {"",  "lblTariffa",    6600,   690,   700,  255, "Tariffa"},
        {"",  "txtTariffe",    7320,   660,  2800,  315},
    });
    add(memberRows("Check2"));
    add({
        {"",  "txtProvincia",  6780,  2400,   600,  315},
        {"",  "Label64",      11820,  1500,   600,  315, "", ui::kHidden},  // the next member's number
        {"",  "cmdInserisci",  6240,  3060,  2600,  435, "Inserisci",           ui::kHidden},
        {"",  "Check1",        9000,  3120,  1500,  315, "Modifica"},
    });
    add(gridAndHiddenRows());
    return design;
}

// Leaves just the election's own boxes to be filled in: the station, member, save and correction
// controls stay closed until cmdAttiva_Click knows where the entry stands.
void frmSeggi::Form_Load() {
    for (std::string_view type : kStationElectionTypes) Combo1.addItem(std::string(type));
    for (ui::Control* c : std::initializer_list<ui::Control*>{&txtTariffe, &txtSonoSeggio, &txtComposto, &Label3,
                                                             &cmdSalva, &txtQualifica1, &txtSiNo1, &Check1, &Check2})
        c->setEnabled(false);
    setMemberBoxesEnabled(false);
    MemberEntryForm::Form_Load();
}

void frmSeggi::highlightMember() {
    // cmdAnnulla_Click paints these back to the design colour.
    for (ui::Control* c : std::initializer_list<ui::Control*>{&Shape1, &Option1, &Option2, &Check2})
        c->setBackColor(kHighlight);
}

// Works out how the entry goes on by comparing the number of stations typed with the last stored
// record, which carries both the station reached and the number of stations planned.
void frmSeggi::cmdAttiva_Click() {
    const auto stations = readCount(txtSeggio.text());
    const auto folder = election();
    if (Combo1.text().empty() || txtDataEle.text().empty() || !stations || !folder) {
        msgBox(kNoData, ui::MsgButtons::Ok, ui::MsgIcon::None, "Errore!");
        Combo1.setFocus();
        return;
    }
    active_ = folder;
    core::ElectionFolder::createElectionRoot();  // the first save reports a folder it cannot make
    const MemberFileState stored = readMemberFile(app().files(), *folder, kind_);
    switch (stored.outcome) {
        case MemberFileState::Outcome::New: startNewElection(); return;
        case MemberFileState::Outcome::Failed:
            showFailure(core::cannotReadMessage(stored.failure, "Errore!").text);
            return;
        case MemberFileState::Outcome::Stored: break;
    }
    // The next member is filled into this record before being appended, so it has to start from
    // the last one stored.
    record_ = stored.last;
    const StationMemberRecord& last = stored.last;
    // Stations already entered cannot be cut off: with members stored up to station 7, a count of
    // 5 is refused and 7 is accepted.
    if (*stations < last.get(StationMemberRecord::SonoSeggio)) {
        msgBox("Il numero dei Seggi inserito è inferiore all'ultimo seggio già inserito (seggio n. " +
                   std::to_string(last.get(StationMemberRecord::SonoSeggio)) + ")",
               ui::MsgButtons::Ok, ui::MsgIcon::None, "inserimento seggi");
        txtSeggio.setFocus();
        return;
    }
    // Here the count is below the plan but not below the station reached. With 10 planned and
    // station 7 reached, typing 8 asks whether to lower the plan to 8.
    if (*stations < last.get(StationMemberRecord::Seggio)) {
        if (msgBox("Il numero dei Seggi inserito è inferiore a quello già memorizzato (seggi n. " +
                       std::to_string(last.get(StationMemberRecord::Seggio)) +
                       "), si desidera diminuire il numero dei seggi da inserire? ",
                   ui::MsgButtons::YesNo, ui::MsgIcon::None, "inserimento seggi") != ui::MsgAnswer::Yes)
            return;
        // The file is changed before anything on the form, so a failure leaves the entry where it
        // was.
        if (const auto failure = lowerStationCount(app().files(), *folder, kind_, *stations)) {
            showFailure(cannotSaveText(*failure));
            return;
        }
        // The record in hand still has the old count, so a copy is corrected to agree with the
        // file without reading it again. The last argument is false because the person has just
        // agreed to go on.
        MemberFileState lowered = stored;
        lowered.last.set(StationMemberRecord::Seggio, *stations);
        record_ = lowered.last;
        continueStoredEntry(lowered, *stations, false);
        return;
    }
    continueStoredEntry(stored, *stations, true);
}

// Expects a count not below the last stored station, which both calls in cmdAttiva_Click have made
// sure of. ask is false when a question has already been answered.
void frmSeggi::continueStoredEntry(const MemberFileState& stored, std::int16_t stations, bool ask) {
    const StationMemberRecord& last = stored.last;
    const std::int16_t lastStation = last.get(StationMemberRecord::SonoSeggio);
    // The last planned station has its last member, so there is nobody left to enter.
    if (stations == lastStation && stationComplete(last)) {
        msgBox("Componenti dei seggi già inseriti", ui::MsgButtons::Ok, ui::MsgIcon::None, "Inserimento");
        return;
    }
    if (ask && msgBox("Questo tipo di Elezione già è in memoria! Se si desidera continuare ad aggiungere altri dati "
                      "scegliere SI. Per questo tipo di elezione l'ultimo seggio inserito è il n. " +
                          std::to_string(lastStation) + " , ed è stato inserito Fino al " +
                          std::to_string(last.get(StationMemberRecord::CompoNum)) + "° componente",
                      ui::MsgButtons::YesNo, ui::MsgIcon::None, "Inserimento Componenti Seggi") != ui::MsgAnswer::Yes)
        return;
    setEntryBoxesEnabled();
    // The election and its number of stations are locked while members are entered, since the
    // saves and the end-of-entry test rely on them.
    for (ui::Control* c : std::initializer_list<ui::Control*>{&Combo1, &txtDataEle, &txtSeggio, &cmdAttiva})
        c->setEnabled(false);
    // With 8 stations planned, a last record of station 3, member 5 of 5, opens station 4 at
    // member 1; member 2 of 5 goes on in station 3 with member 3.
    if (stationComplete(last) && stations > lastStation)
        nextStation(last);
    else
        resumeWithinStation(stored);
}

void frmSeggi::setEntryBoxesEnabled() {
    for (ui::Control* c : std::initializer_list<ui::Control*>{&Label3, &txtComposto, &txtTariffe}) c->setEnabled(true);
    setMemberBoxesEnabled(true);
}

void frmSeggi::nextStation(const StationMemberRecord& last) {
    txtSonoSeggio.setText(std::to_string(last.get(StationMemberRecord::SonoSeggio) + 1));
    // The new station has no stored member yet, so there is nothing to correct; Trecomp allows it
    // after the first save.
    Check1.setEnabled(false);
    txtTariffe.setText(last.get(StationMemberRecord::TipoTariffa));
    Label3.setCaption("1");
    // The two labels agree during entry, but a correction puts the picked member's number in
    // Label3 alone. Label64 keeps the place in the station.
    Label64.setCaption(Label3.caption());
    // How many members a station has is asked anew for each one.
    txtComposto.setText("");
    txtComposto.setFocus();
}

// Takes the station up after its last stored member: with member 3 of 5 stored, the labels and the
// role are set for member 4, and the grid gets back the three already entered.
void frmSeggi::resumeWithinStation(const MemberFileState& stored) {
    const StationMemberRecord& last = stored.last;
    const int member = last.get(StationMemberRecord::CompoNum);
    txtTariffe.setText(last.get(StationMemberRecord::TipoTariffa));
    Label3.setCaption(std::to_string(member + 1));
    Label64.setCaption(Label3.caption());
    showRole(member + 1);
    txtComposto.setText(std::to_string(last.get(StationMemberRecord::NumComponenti)));
    txtSonoSeggio.setText(std::to_string(last.get(StationMemberRecord::SonoSeggio)));
    clearMemberBoxes();
    txtCognome.setText("");
    showStoredParticipation(last);
    txtCompo1.setFocus();
    refillGrid(stored.count, member);
    Check1.setEnabled(true);
}

void frmSeggi::startNewElection() {
    Label3.setEnabled(true);
    Label3.setCaption("1");
    Label64.setCaption("1");
    setMemberBoxesEnabled(true);
    txtQualifica1.setEnabled(false);
    txtSiNo1.setEnabled(false);
    txtSiNo1.setText("SI");
    cmdAttiva.setCaption("ATTIVATO");
    for (ui::Control* c : std::initializer_list<ui::Control*>{&cmdAttiva, &Combo1, &txtDataEle, &txtSeggio})
        c->setEnabled(false);
    // With the box empty, as cmdAnnulla_Click leaves it, 0 + 1 opens station 1.
    txtSonoSeggio.setText(number(core::leadingNumber(txtSonoSeggio.text()) + 1));
    txtComposto.setEnabled(true);
    txtTariffe.setEnabled(true);
    txtComposto.setFocus();
}

void frmSeggi::cmdSalva_Click() {
    // Nothing is written or moved on until the member on screen has passed the checks.
    if (!acceptSave(checkMemberSave(kind_, screen()), txtSonoSeggio)) return;
    Check2.setValue(0);
    Check2.setEnabled(false);
    if (Check1.value() == 1) {
        // A correction that was not written returns with its member still on screen, unless
        // SalvaModifica has reloaded the whole entry.
        if (!SalvaModifica()) return;
        // Unticking runs Check1_Click, which empties the boxes and lets riprendi bring the entry
        // back to where it had stopped.
        Check1.setValue(0);
        Check2.setValue(0);
        return;
    }

    if (!active_) return;
    fillMemberRecord(record_, screen());
    // The form advances only after the append has succeeded, so after a failure the same member
    // can be saved again.
    if (const auto failure = appendMember(app().files(), *active_, kind_, record_)) {
        showFailure(cannotSaveText(*failure));
        return;
    }
    // These are read before Trecomp, which moves Label3 on to the next member. In a station of 3,
    // saving member 2 turns Label3 into 3; read afterwards, it would announce the station as
    // finished one member too early.
    const double stations = core::leadingNumber(txtSeggio.text());
    const double station = core::leadingNumber(txtSonoSeggio.text());
    const double members = core::leadingNumber(txtComposto.text());
    const double member = core::leadingNumber(Label3.caption());
    Trecomp();
    if (member != members) return;
    // Reached only with the station's last member: if it is also the last station the entry is
    // closed, otherwise cmdInserisci appears and the form waits for it.
    if (station == stations) {
        msgBox("INSERIMENTO SEGGI TERMINATO", ui::MsgButtons::Ok, ui::MsgIcon::None, "Seggi normali 1° turno");
        for (ui::Control* c : std::initializer_list<ui::Control*>{&txtTariffe, &cmdSalva, &txtComposto, &Check1, &Label3})
            c->setEnabled(false);
        Label64.setCaption("0");
        return;
    }
    msgBox("Inserimento Componenti del seggio n." + txtSonoSeggio.text() + " terminato", ui::MsgButtons::Ok,
           ui::MsgIcon::None, "Inserimento seggi");
    cmdInserisci.setVisible(true);
    cmdInserisci.setCaption("inserisci Seggio n. " + number(station + 1));
    cmdInserisci.setFocus();
}

// Puts the saved member in the grid row of his number and prepares the next one, or closes the
// member boxes when the station is full.
void frmSeggi::Trecomp() {
    const int row = static_cast<int>(core::leadingNumber(Label64.caption()));
    fillGridFromScreen(row);
    Label64.setCaption(std::to_string(row + 1));
    // row + 1 is the member to come. In a station of 5, saving member 4 gives 5 < 5 and entry goes
    // on with member 5; saving member 5 gives 5 < 6 and the station is full.
    if (core::leadingNumber(txtComposto.text()) < row + 1) {
        clearMemberBoxes();
        txtProvincia.setText("");
        cmdSalva.setEnabled(false);
        // The station is full: no box may take another member of it.
        setMemberBoxesEnabled(false);
        return;
    }
    Check1.setEnabled(true);
    Label3.setCaption(Label64.caption());
    clearMemberBoxes();
    txtProvincia.setText("");
    txtCompo1.setFocus();
}

// Opens the station after the one just completed, counting its members from 1 again. The number of
// members is emptied and gets the focus, while the tariff stays as it was and can be changed.
void frmSeggi::cmdInserisci_Click() {
    const double station = core::leadingNumber(txtSonoSeggio.text());
    msgBox("Inserimento Componenti del seggio n. " + number(station + 1), ui::MsgButtons::Ok, ui::MsgIcon::None,
           "Inserimento seggi");
    txtSonoSeggio.setText(number(station + 1));
    Label64.setCaption("1");
    Label3.setCaption("1");
    cmdSalva.setEnabled(false);
    txtComposto.setText("");
    txtComposto.setEnabled(true);
    txtTariffe.setEnabled(true);
    Label3.setEnabled(true);
    setMemberBoxesEnabled(true);
    // Correction looks for members of the station on screen, and this one has none stored yet.
    Check1.setEnabled(false);
    cmdInserisci.setVisible(false);
    txtComposto.setFocus();
}

void frmSeggi::cmdAnnulla_Click() {
    // Nothing of the entry is resumed while it is put away, and no correction stays ticked: after
    // the next "Attiva" the member typed would be taken for the correction of none, and its save
    // would store nothing.
    active_.reset();
    Check1.setValue(0);
    cmdAttiva.setCaption("Attiva");
    for (ui::Control* c : std::initializer_list<ui::Control*>{&cmdAttiva, &Combo1, &txtDataEle, &txtSeggio})
        c->setEnabled(true);
    txtSonoSeggio.setText("");
    Label64.setCaption("");
    txtComposto.setText("");
    for (ui::Control* c : std::initializer_list<ui::Control*>{&Shape1, &txtCompo1, &txtNome1, &txtIndi1, &txtQualifica1,
                                                             &Option1, &Option2, &txtNasco1, &txtDove1, &txtSiNo1,
                                                             &txtCodFisc1, &txtOnor1, &Check2})
        c->setBackColor(kDesignBack);
    Label3.setCaption("");
    Label3.setEnabled(false);
    Check1.setEnabled(false);
    setMemberBoxesEnabled(false);
    for (ui::Control* c : std::initializer_list<ui::Control*>{&txtComposto, &txtTariffe, &txtQualifica1, &txtSiNo1})
        c->setEnabled(false);
    // Nothing may be saved, nor a station opened, for an election no longer active.
    cmdSalva.setEnabled(false);
    cmdInserisci.setVisible(false);
    active_.reset();
}

// Loads the entry again from the file when a correction was refused because stored data had
// changed. cmdAnnulla_Click comes first so that the correction tick is gone and activation starts
// as an ordinary entry.
void frmSeggi::reloadAfterRefusal() {
    const std::string type = Combo1.text();
    cmdAnnulla_Click();
    clearSharedEntry();
    txtProvincia.setText("");
    Label64.setCaption("");
    for (ui::Control* c : std::initializer_list<ui::Control*>{&txtTariffe, &txtSonoSeggio, &txtComposto, &Label3,
                                                             &cmdSalva, &txtQualifica1, &txtSiNo1, &Check1, &Check2})
        c->setEnabled(false);
    // cmdAttiva_Click refuses an empty election type, so the type noted at the start is picked
    // again before it runs.
    forms_common::pickAgain(Combo1, type);
    cmdAttiva_Click();
}

void frmSeggi::Check1_Click() {
    // Ticking only prepares the choice of a row: no new station can be opened and the member count
    // is locked until the tick is taken away. The member boxes are filled later, by the grid
    // click.
    if (Check1.value() == 1) {
        MSFlexGrid1.setForeColor(kCorrectionFore);
        MSFlexGrid1.setBackColor(kCorrectionBack);
        cmdInserisci.setEnabled(false);
        txtComposto.setEnabled(false);
        return;
    }
    cmdInserisci.setEnabled(true);
    MSFlexGrid1.setForeColor(kEntryFore);
    MSFlexGrid1.setBackColor(kDesignBack);
    // What is on screen may belong to the member corrected, so all of it is emptied and riprendi
    // sets it again from the file.
    Label3.setCaption("");
    for (ui::TextBox* box : {&txtCompo1, &txtNome1, &txtIndi1, &txtComposto, &txtNasco1, &txtDove1, &txtTariffe,
                             &txtCodFisc1, &txtOnor1})
        box->setText("");
    cmdSalva.setEnabled(false);
    riprendi();
}

// Loads the member of the clicked row for correction. The details come from the member file and
// not from the grid, and if no record matches, the screen stays as it is.
void frmSeggi::MSFlexGrid1_Click() {
    if (Check1.value() != 1 || !active_) return;
    const MemberFileState stored = readMemberFile(app().files(), *active_, kind_);
    if (stored.outcome == MemberFileState::Outcome::Failed) {
        showFailure(core::cannotReadMessage(stored.failure, "Errore!").text);
        return;
    }
    if (stored.outcome != MemberFileState::Outcome::Stored) return;
    std::string failure;
    const auto records = readMemberRecords(app().files(), *active_, kind_, 1, stored.count, failure);
    if (!records) {
        showFailure(core::cannotReadMessage(failure, "Errore!").text);
        return;
    }
    const double station = core::leadingNumber(txtSonoSeggio.text());
    const int member = MSFlexGrid1.row();
    for (const StationMemberRecord& record : *records) {
        // The row number is the member number within the station on screen: row 2 with station 3
        // looks for SonoSeggio 3 and CompoNum 2.
        if (record.get(StationMemberRecord::SonoSeggio) != station || record.get(StationMemberRecord::CompoNum) != member)
            continue;
        // record_ leaves the end of the file for the time of the correction; riprendi sets it back
        // to the last record before entry goes on.
        record_ = record;
        Label3.setEnabled(true);
        // SalvaModifica finds the member by this number. Label64 is left alone because it belongs
        // to the entry that is waiting.
        Label3.setCaption(std::to_string(member));
        setMemberBoxesEnabled(true);
        txtTariffe.setEnabled(true);
        forms_common::showStoredText(txtCompo1, record, StationMemberRecord::Cognome);
        forms_common::showStoredText(txtNome1, record, StationMemberRecord::Nome);
        forms_common::showStoredText(txtIndi1, record, StationMemberRecord::Indirizzo);
        // The count stays locked while a member is corrected: it belongs to the whole station.
        txtComposto.setText(std::to_string(record.get(StationMemberRecord::NumComponenti)));
        txtTariffe.setText(record.get(StationMemberRecord::TipoTariffa));
        forms_common::showStoredText(txtCodFisc1, record, StationMemberRecord::CodiceFiscale);
        txtOnor1.setText(core::AmountFormat::show(record.get(StationMemberRecord::onorario)));
        forms_common::showStoredText(txtSiNo1, record, StationMemberRecord::Partecipazione);
        cmdSalva.setEnabled(true);
        txtCompo1.setFocus();
        return;
    }
}

// Returns true only when the member has been rewritten, which is what lets cmdSalva_Click untick
// Check1. On false that tick is left to this method, which keeps it except when the entry is
// loaded again.
bool frmSeggi::SalvaModifica() {
    if (!active_) return false;
    // The member is found again by his station and number, which a change in another window may
    // have given to someone else or to nobody: then nothing is written, and the entry loads again.
    if (const auto change = core::describeChangeSinceRead()) {
        showFailure(cannotSaveText(*change));
        reloadAfterRefusal();
        return false;
    }
    std::string failure;
    // The screen is read once beforehand, and rewriteMember applies those values to the record it
    // finds for this station and member number.
    const MemberScreen values = screen();
    const RewriteOutcome outcome =
        rewriteMember(app().files(), *active_, kind_, core::leadingNumber(txtSonoSeggio.text()),
                      core::leadingNumber(Label3.caption()),
                      [&](StationMemberRecord& record) { fillMemberRecord(record, values); }, failure);
    if (outcome == RewriteOutcome::Failed) {
        showFailure(cannotSaveText(failure));
        return false;
    }
    if (outcome == RewriteOutcome::NotFound) {
        // No row was picked: the boxes hold a member being typed, whom no record holds. He stays on
        // screen, and so does correction mode, for the person to pick the member meant.
        msgBox(kNoMemberPicked, ui::MsgButtons::Ok, ui::MsgIcon::None, "Modifica");
        MSFlexGrid1.setFocus();
        return false;
    }
    return true;
}

// Brings the entry back after a correction by the state of the file, not by what the screen showed
// before. It also runs when cmdAnnulla_Click unticks Check1, and then the empty active_ makes it
// return at once.
void frmSeggi::riprendi() {
    if (!active_) return;
    const MemberFileState stored = readMemberFile(app().files(), *active_, kind_);
    if (stored.outcome == MemberFileState::Outcome::Failed) {
        showFailure(core::cannotReadMessage(stored.failure, "Errore!").text);
        return;
    }
    if (stored.outcome != MemberFileState::Outcome::Stored) return;
    std::string failure;
    const auto first = readMemberRecords(app().files(), *active_, kind_, 1, 1, failure);
    if (!first) {
        showFailure(core::cannotReadMessage(failure, "Errore!").text);
        return;
    }
    const std::string firstTariff = first->front().get(StationMemberRecord::TipoTariffa);
    const StationMemberRecord& last = stored.last;
    // The record corrected may be an earlier one, so the base for the next member goes back to the
    // last stored.
    record_ = last;
    const int member = last.get(StationMemberRecord::CompoNum);
    const int lastStation = last.get(StationMemberRecord::SonoSeggio);
    const double stations = core::leadingNumber(txtSeggio.text());
    setEntryBoxesEnabled();

    // A visible cmdInserisci means that the station is complete and the next one not yet asked
    // for. This has to be tested before the case below, which the same file would also satisfy and
    // which would open the next station without the button being pressed.
    if (cmdInserisci.visible()) {
        txtComposto.setText(std::to_string(last.get(StationMemberRecord::NumComponenti)));
        // The grid is filled again so that it shows the corrected member.
        refillGrid(stored.count, member);
        // The station is complete: its member boxes stay closed until the next station opens.
        setMemberBoxesEnabled(false);
        return;
    }
    // With station 3 complete and 8 planned, this sets station 4, member 1, and leaves the number
    // of members to be typed.
    if (stationComplete(last) && stations > lastStation) {
        txtSonoSeggio.setText(std::to_string(lastStation + 1));
        txtTariffe.setText(last.get(StationMemberRecord::TipoTariffa));
        Label3.setCaption("1");
        Label64.setCaption(Label3.caption());
        txtComposto.setText("");
        txtCompo1.setFocus();
        return;
    }
    for (ui::Control* c : std::initializer_list<ui::Control*>{&Combo1, &txtDataEle, &txtSeggio, &cmdAttiva})
        c->setEnabled(false);
    // The station is still open: with member 3 stored last, entry goes on with member 4, whatever
    // member was corrected meanwhile.
    Label3.setCaption(std::to_string(member + 1));
    Label64.setCaption(Label3.caption());
    showRole(member + 1);
    txtComposto.setText(std::to_string(last.get(StationMemberRecord::NumComponenti)));
    txtSonoSeggio.setText(std::to_string(lastStation));
    txtTariffe.setText(firstTariff);
    clearMemberBoxes();
    txtCognome.setText("");
    showStoredParticipation(last);
    refillGrid(stored.count, member);
    txtCompo1.setFocus();
}

}  // namespace stations
