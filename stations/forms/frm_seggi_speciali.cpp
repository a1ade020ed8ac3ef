/*
 * Drives the entry of special-station members from activation to the last save. Activation reads
 * the member file and then starts afresh, resumes inside a half-entered station or opens the next
 * one; after that each accepted save appends one record and moves the counters on. The captions
 * hold the state: Label62 is the ordinal of the station, Label3 the member being entered and
 * Label9 the grid row that member goes to. The activation must have set active_ before a save can
 * write or QualiSono can list the stations, and record_ passes from one save to the next.
 */
#include "stations/forms/frm_seggi_speciali.h"

#include "core/number_readers.h"
#include "core/number_writers.h"
#include "core/numbered_file.h"
#include "forms_common/election_pickers.h"
#include "stations/election_types.h"

namespace stations {
namespace {

using core::StationMemberRecord;

constexpr ui::Color kRest = ui::rgb(0, 128, 128);
constexpr ui::Color kHighlightFrame = ui::rgb(149, 193, 172);
constexpr ui::Color kHighlightBoxes = ui::rgb(166, 201, 160);
constexpr ui::Color kOrdinalBack = ui::rgb(255, 255, 192);
constexpr const char* kNoData = "Dati insufficienti per attivare il processo!";

// Compares the ordinal of the last stored member with the member count of its station: 5 of 5 is
// complete, 3 of 5 has to be resumed at member 4. The argument is the last record of the file, so
// the answer concerns only the station entered last.
bool stationComplete(const StationMemberRecord& last) {
    return last.get(StationMemberRecord::CompoNum) == last.get(StationMemberRecord::NumComponenti);
}

}  // namespace

frmSeggiSpeciali::frmSeggiSpeciali(ui::Application& app)
    : MemberEntryForm(app, "frmSeggiSpeciali", core::StationKind::Special) {
    // The design comes first, so that the settings below have the last word over it. The station
    // number is unlocked because it is typed here, not derived from the ordinal.
    ui::applyDesign(*this, design());
    finishSharedDesign();
    txtSonoSeggio.setLocked(false);
    Label62.setBackColor(kOrdinalBack);
    paintRest();
    // The button reaches cmdAttiva_Click through activateAfresh, whereas reloadAfterRefusal calls
    // it directly.
    cmdAttiva.onClick = [this] { activateAfresh([this] { cmdAttiva_Click(); }); };
    cmdSalva.onClick = [this] { cmdSalva_Click(); };
    Combo2.onGotFocus = [this] { Combo2_GotFocus(); };
    Label8.onClick = [this] { Label8.setCaption(""); };
    Command1.onClick = [this] { unload(); };
}

ui::FormDesign frmSeggiSpeciali::design() const {
    ui::FormDesign design{"Borvantide   Componenti dei Seggi Speciali", 13020, 9540, electionRows(),
                          {{"mnuEsci", "Esci"}}};
    const auto add = [&design](std::vector<ui::ControlDesign> rows) {
        design.controls.insert(design.controls.end(), rows.begin(), rows.end());
    };
    add(stationRows());
    add({
        // in      name            left   top  width height caption                 flags
        {"",      "lblSeggio",     6120,   150,  1300,  255, "Seggi da inserire"},
        {"",      "lblOrdinale",  10080,   150,   700,  255, "Seggio"},
        {"",      "Label62",      10800,   120,   600,  315},
        {"",      "lblSonoSeggio",  120,   690,  1650,  255, "Seggio n."},
        {"",      "lblTariffa",    6600,   690,   700,  255, "Tariffa"},
        {"",      "Combo2",        7320,   660,  2800,  315},
        {"",      "Label8",       10200,   660,  2500,  315},
    });
    add(memberRows("Check1"));
    // Label64 and Command1 name Frame2 as their container and are placed relative to it. The frame
    // starts hidden and is shown by cmdSalva_Click once the last station is complete.
    add({
        {"",      "Label9",       11820,  1500,   600,  315},
        {"",      "Frame2",        6240,  2940,  6360,  720, "",                    ui::kHidden},
        {"Frame2", "Label64",       120,   240,  4200,  315},
        {"Frame2", "Command1",     4800,   180,  1300,  435, "Esci"},
        {"",      "Label63",        120,  8220, 12660,  285},
    });
    add(gridAndHiddenRows());
    return design;
}

void frmSeggiSpeciali::Form_Load() {
    for (std::string_view type : kStationElectionTypes) Combo1.addItem(std::string(type));
    Frame2.setVisible(false);
    // Station and member controls stay shut until cmdAttiva_Click has worked out where the entry
    // starts; until then only the election can be chosen.
    for (ui::Control* c : std::initializer_list<ui::Control*>{&Combo2, &txtSonoSeggio, &txtComposto, &Label3, &Label8,
                                                             &Label9, &txtQualifica1, &txtSiNo1, &cmdSalva, &Check1})
        c->setEnabled(false);
    setMemberBoxesEnabled(false);
    MemberEntryForm::Form_Load();
}

void frmSeggiSpeciali::Form_Activate() {
    if (msgBox("Volete avviare l'inserimento?", ui::MsgButtons::YesNo, ui::MsgIcon::None,
               "INSERIMENTO COMPONENTI SEGGI SPECIALI") != ui::MsgAnswer::Yes)
        unload();
}

// Returns the form to its opening state by repeating the disabling done in Form_Load, then
// activates again. The position in the entry is not kept here: the activation works it out anew
// from the member file.
void frmSeggiSpeciali::reloadAfterRefusal() {
    // Copied before clearSharedEntry, so that the type can still be picked again at the end
    // whatever the clearing does to the list.
    const std::string type = Combo1.text();
    clearSharedEntry();
    Frame2.setVisible(false);
    Combo2.clear();
    Combo2.setText("");
    for (ui::Label* label : {&Label62, &Label63, &Label64, &Label8, &Label9}) label->setCaption("");
    for (ui::Control* c : std::initializer_list<ui::Control*>{&Combo2, &txtSonoSeggio, &txtComposto, &Label3, &Label8,
                                                             &Label9, &txtQualifica1, &txtSiNo1, &cmdSalva, &Check1})
        c->setEnabled(false);
    paintRest();
    forms_common::pickAgain(Combo1, type);
    cmdAttiva_Click();
}

// Black text is set together with the pale backgrounds because paintRest leaves white text, which
// would hardly read on them. Trecomp goes back to the resting colours after each stored member.
void frmSeggiSpeciali::highlightMember() {
    for (ui::Control* c : std::initializer_list<ui::Control*>{&Shape1, &Option1, &Option2, &Check1}) {
        c->setBackColor(kHighlightFrame);
        c->setForeColor(ui::colors::black);
    }
    for (ui::Control* c : std::initializer_list<ui::Control*>{&txtCompo1, &txtNome1, &txtIndi1, &txtQualifica1,
                                                             &txtNasco1, &txtDove1, &txtSiNo1, &txtCodFisc1, &txtOnor1}) {
        c->setBackColor(kHighlightBoxes);
        c->setForeColor(ui::colors::black);
    }
}

void frmSeggiSpeciali::paintRest() {
    // Black does not read on the dark teal: the texts are white on it.
    for (ui::Control* c : std::initializer_list<ui::Control*>{&Shape1, &txtCompo1, &txtNome1, &txtIndi1, &txtNasco1,
                                                             &txtDove1, &txtSiNo1, &txtCodFisc1, &txtOnor1, &Option1,
                                                             &Option2}) {
        c->setBackColor(kRest);
        c->setForeColor(ui::colors::white);
    }
}

// Offers the election type as the one entry of the tariff list. The entry is replaced when it
// exists, so repeated focus does not pile up duplicates and a newly chosen election type takes the
// place of the old one.
void frmSeggiSpeciali::Combo2_GotFocus() {
    if (Combo2.listCount() == 0)
        Combo2.addItem(Combo1.text());
    else
        Combo2.setList(0, Combo1.text());
}

// Checks the election, reads what is stored and picks the way on. The number of stations already
// entered and the total declared in the last record are separate figures, and the typed total is
// tested against both before the entry continues.
void frmSeggiSpeciali::cmdAttiva_Click() {
    const auto total = readCount(txtSeggio.text());
    const auto folder = election();
    if (Combo1.text().empty() || txtDataEle.text().empty() || !total || !folder) {
        msgBox(kNoData, ui::MsgButtons::Ok, ui::MsgIcon::None, "Errore!");
        Combo1.setFocus();
        return;
    }
    // Set ahead of the branches because QualiSono and cmdSalva_Click work on active_, and the
    // continuation calls QualiSono.
    active_ = folder;
    const MemberFileState stored = readMemberFile(app().files(), *folder, kind_);
    if (stored.outcome == MemberFileState::Outcome::New) {
        startOnEmptyFile();
        return;
    }
    std::string failure;
    // The runs are sought only when the file was read, so a failed read and a failed listing both
    // end as an empty result. The message below then takes its reason from whichever of the two
    // failed.
    const auto runs = stored.outcome == MemberFileState::Outcome::Stored
                          ? stationRuns(app().files(), *folder, kind_, failure)
                          : std::nullopt;
    if (!runs) {
        showFailure(core::cannotReadMessage(stored.outcome == MemberFileState::Outcome::Failed ? stored.failure
                                                                                                : failure,
                                            "Errore!")
                        .text);
        return;
    }
    record_ = stored.last;
    Label62.setCaption(std::to_string(runs->count));
    // This test must precede the lowering, because it keeps the total from falling below the
    // stations already entered. With 3 stations entered and 5 declared, typing 2 is refused here,
    // while typing 4 passes and leads to the question below.
    if (*total < runs->count) {
        msgBox("Il numero dei Seggi inserito è inferiore ai seggi speciali già inseriti (seggi n. " +
                   std::to_string(runs->count) + ")",
               ui::MsgButtons::Ok, ui::MsgIcon::None, "inserimento seggi");
        txtSeggio.setFocus();
        return;
    }
    if (*total < stored.last.get(StationMemberRecord::Seggio)) {
        if (msgBox("Il numero dei Seggi inserito è inferiore a quello già memorizzato (seggi n. " +
                       std::to_string(stored.last.get(StationMemberRecord::Seggio)) +
                       "), si desidera diminuire il numero dei seggi da inserire? ",
                   ui::MsgButtons::YesNo, ui::MsgIcon::None, "inserimento seggi") != ui::MsgAnswer::Yes)
            return;
        if (const auto failed = lowerStationCount(app().files(), *folder, kind_, *total)) {
            showFailure(cannotSaveText(*failed));
            return;
        }
        // The copy in memory gets the same total that was just written to the file, so
        // continueStoredEntry compares against the new figure without reading again. If 3 complete
        // stations were entered and the total is lowered from 5 to 3, it reports the entry as
        // finished.
        MemberFileState lowered = stored;
        lowered.last.set(StationMemberRecord::Seggio, *total);
        record_ = lowered.last;
        continueStoredEntry(lowered, runs->count, runs->list, false);
        return;
    }
    continueStoredEntry(stored, runs->count, runs->list, true);
}

// Ends at once when the stored stations reach the declared total and the last one is complete.
// Otherwise it opens the next station or resumes the last, with ask false when the person has
// already agreed to lower the total.
void frmSeggiSpeciali::continueStoredEntry(const MemberFileState& stored, int count, const std::string& list,
                                           bool ask) {
    const StationMemberRecord& last = stored.last;
    if (count == last.get(StationMemberRecord::Seggio) && stationComplete(last)) {
        msgBox("Componenti dei seggi già inseriti", ui::MsgButtons::Ok, ui::MsgIcon::None, "Inserimento");
        return;
    }
    if (ask && msgBox("Questo tipo di Elezione già è in memoria!\rSeggi Speciali inseriti n. " + std::to_string(count) +
                          " e sono i seggi: " + list +
                          "\rSe si desidera continuare ad aggiungere altri dati scegliere SI. Per questo tipo di "
                          "elezione l'ultimo seggio Speciale inserito è il n. " +
                          std::to_string(last.get(StationMemberRecord::SonoSeggio)) + " , ed è stato inserito Fino al " +
                          std::to_string(last.get(StationMemberRecord::CompoNum)) + "° componente",
                      ui::MsgButtons::YesNo, ui::MsgIcon::None, "Inserimento Componenti Seggi") != ui::MsgAnswer::Yes)
        return;
    for (ui::Control* c : std::initializer_list<ui::Control*>{&Combo1, &txtDataEle, &txtSeggio, &cmdAttiva})
        c->setEnabled(false);
    Combo2.setText(last.get(StationMemberRecord::TipoTariffa));
    if (stationComplete(last)) {
        // beginStation reads the role from Label3, so both counters must be back at 1 before the
        // call.
        Label3.setCaption("1");
        Label9.setCaption("1");
        beginStation(count);
    } else {
        resumeStation(stored, count);
    }
}

void frmSeggiSpeciali::enableMemberEntry() {
    Label3.setEnabled(true);
    setMemberBoxesEnabled(true);
    // Done after the shared call, so these two end up disabled whatever that call does with them.
    txtQualifica1.setEnabled(false);
    txtSiNo1.setEnabled(false);
}

// Freezes type, date and total for the rest of the entry, since the saves go to the folder fixed
// in active_ and the total on screen decides when the entry ends.
void frmSeggiSpeciali::closeElectionBoxes(const char* caption) {
    cmdAttiva.setCaption(caption);
    for (ui::Control* c : std::initializer_list<ui::Control*>{&cmdAttiva, &Combo1, &txtDataEle, &txtSeggio})
        c->setEnabled(false);
}

// Takes up a station whose members are only partly stored. If the last record is member 3 of 5,
// Label3 and Label9 become 4 and the grid is refilled with the 3 stored members. The ordinal stays
// at count, because this station is already among those counted.
void frmSeggiSpeciali::resumeStation(const MemberFileState& stored, int count) {
    const StationMemberRecord& last = stored.last;
    const int member = last.get(StationMemberRecord::CompoNum);
    Label3.setCaption(std::to_string(member + 1));
    Label9.setCaption(Label3.caption());
    Label62.setCaption(std::to_string(count));
    txtSonoSeggio.setText(std::to_string(last.get(StationMemberRecord::SonoSeggio)));
    showRole(member + 1);
    txtComposto.setText(std::to_string(last.get(StationMemberRecord::NumComponenti)));
    showStoredParticipation(last);
    clearMemberBoxes();
    txtCognome.setText("");
    refillGrid(stored.count, member);
    enableMemberEntry();
    closeElectionBoxes("ATTIVATO");
    // Number, member count and tariff were fixed by the members already stored, so they cannot
    // change halfway through the station.
    for (ui::Control* c : std::initializer_list<ui::Control*>{&txtSonoSeggio, &txtComposto, &Combo2})
        c->setEnabled(false);
    QualiSono();
    txtCompo1.setFocus();
}

// Opens a station that has no members yet, hence the ordinal count + 1: after 2 stored stations
// Label62 shows 3. Number and member count are left open for typing.
void frmSeggiSpeciali::beginStation(int count) {
    showRole(core::leadingNumber(Label3.caption()));
    Label62.setCaption(std::to_string(count + 1));
    enableMemberEntry();
    closeElectionBoxes("ATTIVATO");
    txtSonoSeggio.setEnabled(true);
    txtSonoSeggio.setText("");
    txtComposto.setEnabled(true);
    Combo2.setEnabled(true);
    txtSonoSeggio.setFocus();
    QualiSono();
}

// With nothing stored there is no position to recover and no question to put, so the three
// counters start at 1.
void frmSeggiSpeciali::startOnEmptyFile() {
    enableMemberEntry();
    cmdAttiva.setCaption("ATTIVO");
    Label62.setCaption("1");
    Label3.setCaption("1");
    Label9.setCaption("1");
    Label9.setEnabled(true);
    txtSiNo1.setText("SI");
    closeElectionBoxes("ATTIVO");
    for (ui::Control* c : std::initializer_list<ui::Control*>{&txtSonoSeggio, &txtComposto, &Combo2})
        c->setEnabled(true);
    txtSonoSeggio.setFocus();
}

void frmSeggiSpeciali::cmdSalva_Click() {
    if (!acceptSave(checkMemberSave(kind_, screen()), txtSonoSeggio)) return;
    if (!active_) return;
    Check1.setValue(0);
    Check1.setEnabled(false);
    fillMemberRecord(record_, screen());
    // A failed append returns before any counter moves, so the same member stays current and can
    // be saved again.
    if (const auto failure = appendMember(app().files(), *active_, kind_, record_)) {
        showFailure(cannotSaveText(*failure));
        return;
    }
    // Read before Trecomp, which advances Label3 and would make the comparisons below refer to the
    // next member.
    const double ordinal = core::leadingNumber(Label62.caption());
    const double total = core::leadingNumber(txtSeggio.text());
    const double member = core::leadingNumber(Label3.caption());
    const double members = core::leadingNumber(txtComposto.text());
    Trecomp();
    // The station goes on until the member just stored is its last. Only then does the ordinal
    // decide between the end of the entry and the next station.
    if (member != members) return;
    if (ordinal == total) {
        msgBox("Inserimento Componenti dei seggi terminato", ui::MsgButtons::Ok, ui::MsgIcon::None, "Inserimento seggi");
        Frame2.setVisible(true);
        Label64.setCaption("Inserimento Seggi Speciali Terminato");
        QualiSono();
        for (ui::Control* c : std::initializer_list<ui::Control*>{&Combo2, &cmdSalva, &txtComposto, &Label3})
            c->setEnabled(false);
        return;
    }
    // The list and the message come before the boxes are cleared, since the message quotes the
    // station number still on screen.
    QualiSono();
    msgBox("Inserimento Componenti del seggio n." + txtSonoSeggio.text() + " terminato", ui::MsgButtons::Ok,
           ui::MsgIcon::None, "Inserimento seggi Speciali");
    msgBox("Inserimento Componenti del seggio Speciale successivo", ui::MsgButtons::Ok, ui::MsgIcon::None,
           "Inserimento seggi Speciali");
    // After member 5 of 5 in station 2 of 3, the ordinal becomes 3 and both member counters return
    // to 1.
    Label62.setCaption(core::formatPlainNumber(ordinal + 1));
    Label3.setCaption("1");
    Label9.setCaption("1");
    txtSonoSeggio.setEnabled(true);
    txtSonoSeggio.setText("");
    cmdSalva.setEnabled(false);
    txtComposto.setText("");
    txtComposto.setEnabled(true);
    txtSonoSeggio.setFocus();
    // The tariff is neither cleared nor reopened, so the next station keeps the one in use.
    Combo2.setEnabled(false);
    Label3.setEnabled(true);
    // Reopens the member boxes that Trecomp shut when the station filled up.
    setMemberBoxesEnabled(true);
}

// Copies the member just saved into its grid row and prepares the next. With 5 members, row 4
// moves both counters to 5; row 5 moves only Label9, to 6, and leaves Label3 at 5.
void frmSeggiSpeciali::Trecomp() {
    paintRest();
    const int row = static_cast<int>(core::leadingNumber(Label9.caption()));
    fillGridFromScreen(row);
    Label9.setCaption(std::to_string(row + 1));
    if (core::leadingNumber(txtComposto.text()) < row + 1) {
        clearMemberBoxes();
        cmdSalva.setEnabled(false);
        // The station is full: no box may take another member of it.
        setMemberBoxesEnabled(false);
        return;
    }
    Label3.setCaption(std::to_string(row + 1));
    clearMemberBoxes();
    txtCompo1.setFocus();
}

// Rereads the member file on each call, so the list shows what is stored and not what is on
// screen. If the reading fails, the previous list stays in Label63.
void frmSeggiSpeciali::QualiSono() {
    if (!active_) return;
    std::string failure;
    const auto runs = stationRuns(app().files(), *active_, kind_, failure);
    if (!runs) {
        showFailure(core::cannotReadMessage(failure, "Errore!").text);
        return;
    }
    Label63.setCaption("Seggi inseriti: " + runs->list);
}

}  // namespace stations
