/*
 * Changes, adds or deletes stored members of the normal polling stations, on top of the search,
 * grid and member panel of MemberRevisionForm. cmdAttiva opens edit mode and frees three tick
 * boxes that exclude one another: Check3 changes a member, Check4 adds a Scrutatore through
 * Frame2, Check5 deletes a member through Frame3. The ticked box decides whether a grid click
 * counts and, in saveOwnKind, which routine takes the save; a change of an existing member is left
 * to the base class. A finished addition, like a deletion, puts its panel away first and then
 * toggles edit mode off.
 */
#include "stations/forms/frm_mod_seggi.h"

#include "core/blanks.h"
#include "core/number_readers.h"
#include "core/number_writers.h"
#include "core/numbered_file.h"
#include "core/text_case.h"
#include "forms_common/show_message.h"
#include "stations/fiscal_code_input.h"
#include "stations/member_fee_lookup.h"
#include "stations/member_file.h"
#include "stations/member_roles.h"
#include "stations/member_roster.h"
#include "stations/member_screen.h"
#include "stations/station_search.h"

namespace stations {
namespace {

using core::StationMemberRecord;

constexpr ui::Color kTicked = ui::rgb(255, 255, 128);
constexpr ui::Color kCleared = ui::rgb(90, 194, 224);
// The caption doubles as the state of edit mode: cmdAttiva_Click starts editing only while the
// button shows exactly these words, so the designed caption has to match them.
constexpr const char* kAttiva = "Attiva modifiche";

}  // namespace

frmModSeggi::frmModSeggi(ui::Application& app) : MemberRevisionForm(app, "frmModSeggi", core::StationKind::Normal) {
    ui::applyDesign(*this, design());
    finishSharedDesign();
    // kindClicked paints a box only when its tick changes, so the plain colour for the start is
    // given here.
    for (ui::CheckBox* box : {&Check3, &Check4, &Check5}) box->setBackColor(kCleared);
    Text9.setMaxLength(static_cast<int>(kFiscalCodeLength));
    for (ui::TextBox* address : {&Text6, &Text14}) address->setMultiLine(true);
    cmdAttiva.onClick = [this] { cmdAttiva_Click(); };
    Check3.onClick = [this] { kindClicked(Check3); };
    Check4.onClick = [this] { kindClicked(Check4); };
    Check5.onClick = [this] { kindClicked(Check5); };
    Text8.onGotFocus = [this] { Text8_GotFocus(); };
    // The fee is the last box of the add panel, so leaving it goes on to the save button.
    Text8.onLostFocus = [this] { cmdSalva.setFocus(); };
    Text9.onGotFocus = [this] { fiscalBoxGotFocus("0"); };
    Text9.onLostFocus = [this] { fiscalBoxLostFocus(Text9); };
    mnuCodFisc.onClick = [this] { mnuCodFisc_Click(); };
}

void frmModSeggi::dateChosen(const core::ElectionFolder& election) {
    const MemberFileState stored = readMemberFile(app().files(), election, kind_);
    switch (stored.outcome) {
        case MemberFileState::Outcome::New: notInArchive(); return;
        case MemberFileState::Outcome::Failed:
            showFailure(core::cannotReadMessage(stored.failure, "Errore!").text);
            return;
        case MemberFileState::Outcome::Stored: break;
    }
    // Seggio holds how many stations the election has, SonoSeggio the station a record belongs to:
    // a last record with Seggio 12 and SonoSeggio 7 shows 12. AggiungiReverse reads the count back
    // from this box.
    txtSeggiSu.setText(std::to_string(stored.last.get(StationMemberRecord::Seggio)));
    txtSeggio.setFocus();
}

// One button both opens and closes edit mode, told apart by its caption. On closing, the ticks are
// cleared as well as disabled, so that no kind of change is still chosen when editing starts
// again.
void frmModSeggi::cmdAttiva_Click() {
    if (cmdAttiva.caption() == kAttiva) {
        startEditing();
        for (ui::CheckBox* box : {&Check3, &Check4, &Check5}) box->setEnabled(true);
        cmdAttiva.setCaption("Disattiva modifiche");
        return;
    }
    leaveEditMode();
    for (ui::CheckBox* box : {&Check3, &Check4, &Check5}) {
        box->setValue(0);
        box->setEnabled(false);
    }
    cmdAttiva.setCaption(kAttiva);
}

// "Disattiva modifiche" is the same button as "Attiva modifiche"; the hidden one stays unused.
void frmModSeggi::leaveEditing() {
    // The toggle closes edit mode only while the button reads "Disattiva modifiche"; called
    // outside edit mode it would open it instead.
    cmdAttiva_Click();
    cmdDisattiva.setEnabled(false);
}

// Runs when a tick is set and also when it is taken away, whether by the person or by setValue.
// Only Check4 has something to close on unticking, since its panel opens with the tick itself and
// not with a grid click.
void frmModSeggi::kindClicked(ui::CheckBox& box) {
    if (box.value() != 1) {
        if (&box == &Check4) {
            cmdSalva.setEnabled(false);
            cmdAnnulla1.setEnabled(false);
            Frame2.setVisible(false);
        }
        box.setBackColor(kCleared);
        return;
    }
    // Clearing a ticked box runs its own click, whose unticked branch gives back the plain colour
    // and, for Check4, hides the add panel. Moving from adding to deleting therefore needs no
    // further tidying here.
    for (ui::CheckBox* other : {&Check3, &Check4, &Check5})
        if (other != &box) other->setValue(0);
    box.setBackColor(kTicked);
    if (&box == &Check3) {
        msgBox("Dopo la spunta selezionare il nominativo da modificare");
    } else if (&box == &Check4) {
        Frame2.setVisible(true);
        cmdSalva.setEnabled(true);
        cmdAnnulla1.setEnabled(true);
        // Aggiungi ends by putting the focus in Text7, which lies in Frame2, so it comes after the
        // panel is shown.
        Aggiungi();
    } else {
        msgBox("SELEZIONARE IL COMPONENTE SCRUTATORE DA ELIMINARE", ui::MsgButtons::Ok, ui::MsgIcon::None,
               "Cancella componente");
    }
}

bool frmModSeggi::gridClickAllowed(bool substituteRow) {
    if (Check3.value() != 1 && Check4.value() != 1 && Check5.value() != 1) {
        msgBox("Selezionare il tipo di modifica", ui::MsgButtons::Ok, ui::MsgIcon::None, "Modifica");
        return false;
    }
    // Adding picks nobody from the grid, so the click is dropped without a message.
    if (Check4.value() == 1) return false;
    // A substitute is not deleted as a member of his own: he is removed while the member he stands
    // in for is being changed, which is what the message sends the person to do.
    if (substituteRow && Check5.value() == 1) {
        msgBox("Per cancellare il sostituto selezionare modifica componente", ui::MsgButtons::Ok, ui::MsgIcon::None,
               "Cencella sostituto");
        return false;
    }
    return true;
}

void frmModSeggi::fillDeletePanel(const StationMemberRecord& member) {
    // The boxes go in as surname, first name, address, role, participation, fiscal code, fee and
    // number, not in the order the design lays them out. A box out of place would show the wrong
    // field under its label.
    showMemberIn({Text15, Text10, Text14, Text13, Text12, Text17, Text16, Text11}, member);
}

void frmModSeggi::memberPicked() {
    if (Frame3.visible())
        Text15.setFocus();
    else
        txtComponente.setFocus();
    // With a member open, neither the kind of change nor edit mode may be switched, or the save
    // would be routed by another tick than the one he was picked under. afterMemberAbandoned frees
    // these controls again.
    for (ui::Control* c : std::initializer_list<ui::Control*>{&Check3, &Check4, &Check5, &cmdAttiva})
        c->setEnabled(false);
}

void frmModSeggi::emptyOwnPanels() {
    for (ui::TextBox* box : {&Text3, &Text5, &Text4, &Text7, &Text2, &Text6, &Text9, &Text8, &Text11, &Text13, &Text12,
                             &Text15, &Text10, &Text14, &Text17, &Text16})
        box->setText("");
}

void frmModSeggi::afterMemberAbandoned() {
    for (ui::CheckBox* box : {&Check3, &Check4, &Check5}) {
        box->setValue(0);
        box->setEnabled(true);
    }
    cmdAttiva.setEnabled(true);
}

void frmModSeggi::afterMemberWritten() {
    cmdRicerca.setEnabled(true);
    // The search is run again so that the list comes from the file as just written; its button is
    // enabled for this call alone.
    cmdRicerca_Click();
    cmdRicerca.setEnabled(false);
}

// Returns true when the save has been dealt with here, even if it was refused or declined, and
// false when the base class is to save the changed member.
bool frmModSeggi::saveOwnKind() {
    if (Check5.value() == 1) {
        EliminaComp();
        // EliminaComp reports nothing back, so the panel closes and edit mode ends after a
        // declined question or a failure just as after a deletion.
        cmdAnnulla1_Click();
        cmdAttiva_Click();
        return true;
    }
    if (Check4.value() == 1) {
        AggiungiReverse();
        return true;
    }
    return false;
}

std::string frmModSeggi::removalQuestion() const {
    return "Volete cancellare il sostituto \r" + core::upperCase(txtSostituto.text());
}

void frmModSeggi::Aggiungi() {
    const auto folder = core::ElectionFolder::from(Combo1.text(), txtDataEle.text());
    if (!folder) return;
    std::string failure;
    const auto next = nextMemberNumber(*folder, searchedStation(txtSeggio.text()), failure);
    // The failure text is tested before the number, because a missing number without a failure
    // only means that there is none to offer.
    if (!failure.empty()) {
        showFailure(core::cannotReadMessage(failure, "Errore!").text);
        return;
    }
    if (!next) return;
    Text3.setText(std::to_string(*next));
    // Number, role and participation are disabled boxes in the design, so what is set here is what
    // AggiungiReverse will store.
    Text4.setText("SI");
    Text5.setText(std::string(kScrutatore));
    Text7.setFocus();
}

// Checks the add panel, builds the record and has addScrutatore put it into the roster. Each early
// return leaves the panel open with what was typed, so that the person can correct it and save
// again.
void frmModSeggi::AggiungiReverse() {
    const auto fee = core::AmountFormat::readBack(Text8.text());
    // An empty box, an amount whose leading number is 0 and a text that readBack rejects all stop
    // here, which is also what makes *fee valid further down.
    if (Text8.text().empty() || core::leadingNumber(Text8.text()) == 0 || !fee) {
        msgBox("inserire l'importo della tariffa", ui::MsgButtons::Ok, ui::MsgIcon::None, "Tariffa componente");
        Text8.setFocus();
        return;
    }
    const auto stations = readCount(txtSeggiSu.text());
    if (!stations) {
        msgBox("Il numero dei seggi costituiti deve essere un numero intero da 1 a 32767", ui::MsgButtons::Ok,
               ui::MsgIcon::None, "Errore!");
        return;
    }
    const auto folder = chosenElection();
    if (!folder) return;
    const auto station = core::toWholeNumber16(searchedStation(txtSeggio.text()));
    StationMemberRecord added;
    added.set(StationMemberRecord::Elezione, core::trimBlanks(Combo1.text()));
    added.set(StationMemberRecord::Data, core::trimBlanks(txtDataEle.text()));
    // Seggio takes the number of stations and SonoSeggio the station the member joins: for station
    // 3 of 12 they are 12 and 3.
    added.set(StationMemberRecord::Seggio, *stations);
    added.set(StationMemberRecord::SonoSeggio, station.value_or(std::int16_t{0}));
    added.set(StationMemberRecord::TipoTariffa, core::trimBlanks(Combo2.text()));
    added.set(StationMemberRecord::CompoNum,
              core::toWholeNumber16(core::leadingNumber(Text3.text())).value_or(std::int16_t{0}));
    added.set(StationMemberRecord::Cognome, Text7.text());
    added.set(StationMemberRecord::Nome, core::trimBlanks(Text2.text()));
    added.set(StationMemberRecord::Indirizzo, core::trimBlanks(Text6.text()));
    added.set(StationMemberRecord::Qualifica, core::trimBlanks(Text5.text()));
    added.set(StationMemberRecord::Partecipazione, core::trimBlanks(Text4.text()));
    added.set(StationMemberRecord::CodiceFiscale, core::trimBlanks(Text9.text()));
    added.set(StationMemberRecord::onorario, *fee);
    const ElectionStamp stamp{std::string(core::trimBlanks(Combo1.text())),
                              std::string(core::trimBlanks(txtDataEle.text())), *stations, Combo2.text()};
    const RosterChange change = addScrutatore(*folder, station.value_or(std::int16_t{0}), stamp, added);
    switch (change.outcome) {
        case RosterChange::Outcome::Done: break;
        case RosterChange::Outcome::Failed: showFailure(cannotSaveText(change.failure)); return;
        default:
            msgBox("Il seggio non ha un ultimo componente dopo il quale aggiungere lo scrutatore",
                   ui::MsgButtons::Ok, ui::MsgIcon::None, "Aggiungi componente");
            return;
    }
    msgBox("FATTO!", ui::MsgButtons::Ok, ui::MsgIcon::None, "Aggiungi componente");
    cmdAnnulla1_Click();
    cmdAttiva_Click();
}

void frmModSeggi::EliminaComp() {
    // Any answer but Yes leaves before the file is touched.
    if (msgBox("Volete cancellare il componente \r" + core::upperCase(Text15.text()), ui::MsgButtons::YesNo,
               ui::MsgIcon::Question, "Componente") != ui::MsgAnswer::Yes)
        return;
    const auto folder = chosenElection();
    if (!folder) return;
    const RosterChange change = deleteMember(*folder, label9_);
    switch (change.outcome) {
        case RosterChange::Outcome::Done:
            msgBox("Cancellazione componente\reseguita con successo!", ui::MsgButtons::Ok, ui::MsgIcon::None,
                   "Cancella componente");
            return;
        case RosterChange::Outcome::HasSubstitute:
            msgBox("Il componente ha un sostituto: rimuovere prima il sostituto", ui::MsgButtons::Ok,
                   ui::MsgIcon::None, "Cancella componente");
            return;
        case RosterChange::Outcome::Failed: showFailure(cannotSaveText(change.failure)); return;
        default: return;
    }
}

void frmModSeggi::Text8_GotFocus() {
    // The fee comes from the tariff chosen in Combo2 for the role of Scrutatore, the one role this
    // panel adds. It is looked up each time the box gets the focus, and when none is found the box
    // keeps its text.
    const MemberFee found = MemberFeeLookup(kind_, Combo2.text(), kScrutatore);
    if (found.incomplete) forms_common::showMessage(*this, *found.incomplete);
    if (found.outcome == MemberFee::Outcome::Fee) Text8.setText(core::AmountFormat::show(found.fee));
}

MemberRevisionForm::CodeTakenBy frmModSeggi::takeFiscalCode(const std::string& code) {
    // The visible add panel decides who the code is for, and the returned value tells the caller
    // which of the two took it.
    if (!Frame2.visible()) return MemberRevisionForm::takeFiscalCode(code);
    Text9.setText(code);
    return CodeTakenBy::ScrutatoreBeingAdded;
}

void frmModSeggi::mnuCodFisc_Click() {
    // The calculator starts from the names in the panel that will receive the code, by the same
    // test as takeFiscalCode.
    if (Frame2.visible())
        fillCalculator(Text7.text(), Text2.text());
    else
        calculatorNames();
    // Disabled once the calculator is on screen, so that the code box it leaves waits for the code.
    setEnabled(false);
}

}  // namespace stations
