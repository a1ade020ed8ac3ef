/*
 * Runs the fiscal-code calculator. Each key released in Text1 searches the municipality database
 * and fills the province and the code, cmdElabora_Click turns the boxes into a fiscal code, and
 * cmdEsporta_Click hands that code to a revision form. The revision form is disabled while it
 * waits, so each way out has to enable it again: handBack does this for closing, and the export
 * does it itself when the calculator stays open. opener_ names the waiting form and remembered_
 * tells typing from deleting.
 */
#include "stations/forms/frm_cod_fisc.h"

#include "core/blanks.h"
#include "core/date.h"
#include "core/paths.h"
#include "platform/db/municipality_database.h"
#include "stations/fiscal_code_input.h"
#include "stations/forms/member_revision_form.h"


namespace stations {
namespace {

constexpr ui::Color kBlack = ui::rgb(0, 0, 0);
constexpr ui::Color kDarkRed = ui::rgb(128, 0, 0);
// One height for the text boxes and the combo box of the design table.
constexpr int kBox = 315;

}  // namespace

frmCodFisc::frmCodFisc(ui::Application& app) : ui::Form(app, "frmCodFisc") {
    ui::applyDesign(*this, design());
    Check1.setToolTipText("Selezionare se la persona è nata all'estero.");
    // Province and birthplace code cannot be typed; Text1_KeyUp fills them from the search.
    for (ui::TextBox* box : {&Text2, &Text3}) box->setLocked(true);
    // A list without free typing, with the first entry selected by Form_Load, keeps the sex to M
    // or F.
    cboSesso.setStyle(ui::ComboBox::Style::DropdownList);
    Text1.onKeyUp = [this](int&, int) { Text1_KeyUp(); };
    txtDataNascita.onLostFocus = [this] { txtDataNascita_LostFocus(); };
    cmdElabora.onClick = [this] { cmdElabora_Click(); };
    cmdEsporta.onClick = [this] { cmdEsporta_Click(); };
    Command1.onClick = [this] { Command1_Click(); };
}

ui::FormDesign frmCodFisc::design() const {
    return {"Codice Fiscale", 7260, 5100, {
        // in  name               left   top  width height caption                flags
        {"",  "lblCognome",        240,   270,  1800,  255, "Cognome :"},
        {"",  "txtCognome",       2100,   240,  3600, kBox},
        {"",  "lblNome",           240,   750,  1800,  255, "Nome/i :"},
        {"",  "txtNome",          2100,   720,  3600, kBox},
        {"",  "lblDataNascita",    240,  1230,  1800,  255, "Data di nascita :"},
        {"",  "txtDataNascita",   2100,  1200,  1500, kBox},
        {"",  "lblSesso",          240,  1710,  1800,  255, "Sesso :"},
        {"",  "cboSesso",         2100,  1680,   900, kBox},
        {"",  "lblComune",         240,  2190,  1800,  255, "Comune di nascita :"},
        {"",  "Text1",            2100,  2160,  2900, kBox},
        {"",  "Check1",           5100,  2160,  1200, kBox, "Esteri"},
        {"",  "Text2",            2100,  2640,   700, kBox},
        {"",  "Text3",            2940,  2640,   900, kBox},
        {"",  "lblCodiceFiscale",  240,  3210,  1800,  255, "Codice Fiscale :"},
        {"",  "txtCodiceFiscale", 2100,  3180,  2600, kBox},
        {"",  "cmdElabora",        360,  3900,  1800,  435, "&Elabora"},
        {"",  "cmdEsporta",       2640,  3900,  1800,  435, "Es&porta"},
        {"",  "Command1",         4920,  3900,  1800,  435, "E&sci"},
    }};
}

void frmCodFisc::Form_Load() {
    cboSesso.addItem("M");
    cboSesso.addItem("F");
    cboSesso.setListIndex(0);
    // The check only reports: the form stays open, and a search that fails later shows its own
    // message.
    const auto failure = db::checkMunicipalityDatabase(db::municipalityDatabasePath(core::stampeDir()));
    if (failure) msgBox(*failure);
}

void frmCodFisc::Text1_KeyUp() {
    const bool abroad = Check1.value() == 1;
    const db::PlaceTable table = abroad ? db::PlaceTable::Stati : db::PlaceTable::Comuni;
    ui::Color wanted = kBlack;
    const std::string typed(core::trimBlanks(Text1.text()));
    // An empty box is not searched. Clearing remembered_ makes the next first letter count as
    // typing, so completion starts again.
    if (typed.empty()) {
        remembered_ = typed;
        return;
    }
    const auto found = db::prefixSearch(db::municipalityDatabasePath(core::stampeDir()), table, typed);
    using Outcome = db::PrefixSearchResult::Outcome;
    switch (found.outcome) {
        case Outcome::Failed: msgBox(found.message); return;
        case Outcome::NoneAtOrAfter: break;
        case Outcome::Found:
            // A deleted character leaves the completion as it stands.
            if (typed.size() > remembered_.size()) {
                Text1.setText(found.place.name);
                // The added part is left selected, so the next key replaces it: typing "Ro" may
                // show "Roma" with "ma" selected, and a following "m" gives "Rom". Deleting the
                // selection gives "Ro" again, no longer than remembered_, so the name is not put
                // back.
                Text1.setSelStart(static_cast<int>(typed.size()));
                Text1.setSelLength(static_cast<int>(found.place.name.size() - typed.size()));
                Text2.setText(found.place.province);
                Text3.setText(found.place.code);
            }
            break;
        case Outcome::Mismatch:
            // The colour doubles as a flag: the message appears only on the change from black to
            // dark red, not at each further key that finds no match. A later key that does not end
            // in a mismatch turns the box black again, and the next mismatch is then reported
            // anew.
            if (Text1.foreColor() == kBlack) msgBox(found.message);
            wanted = kDarkRed;
            Text2.setText("?");
            Text3.setText("?");
            Text1.setFocus();
            break;
    }
    if (Text1.foreColor() != wanted) Text1.setForeColor(wanted);
    // What was typed is kept, not the completed name; with the full name here, the next typed
    // letter would look like a deletion. A failed search returns earlier and leaves the old value.
    remembered_ = typed;
}

void frmCodFisc::txtDataNascita_LostFocus() {
    if (const auto date = core::readDate(txtDataNascita.text())) {
        txtDataNascita.setForeColor(kBlack);
        txtDataNascita.setText(core::toDdMmYyyy(*date));
    } else {
        // The unreadable text is left in place for correction, and only the colour marks it;
        // cmdElabora_Click is where the message comes.
        txtDataNascita.setForeColor(kDarkRed);
    }
}

void frmCodFisc::cmdElabora_Click() {
    // Checked ahead of the computation because fiscalCodeFromBoxes answers a bad date with nothing
    // and gives no message.
    if (!core::readDate(txtDataNascita.text())) {
        msgBox("La data di nascita non e' valida.");
        return;
    }
    // "?" after a failed completion, or nothing found yet: no code can be made of it.
    const std::string_view code = core::trimBlanks(Text3.text());
    if (!isBirthplaceCode(code)) {
        msgBox(db::notListedMessage(Check1.value() == 1 ? db::PlaceTable::Stati : db::PlaceTable::Comuni));
        return;
    }
    if (const auto computed =
            fiscalCodeFromBoxes(txtCognome.text(), txtNome.text(), txtDataNascita.text(), cboSesso.text(), code))
        txtCodiceFiscale.setText(*computed);
}

void frmCodFisc::cmdEsporta_Click() {
    const std::string code = txtCodiceFiscale.text();
    // opener_ is empty when the calculator was shown without openFor, and the form it names may
    // have been unloaded since. Both cases lead to the fallback: a visible frmModSeggi, then a
    // visible frmModSpeciale, then frmModSeggi even when hidden.
    ui::Form* opener = opener_.empty() ? nullptr : app().findLoaded(opener_);
    ui::Form* seggi = app().findLoaded("frmModSeggi");
    ui::Form* speciale = app().findLoaded("frmModSpeciale");
    // Without a revision form of its own, the one on screen takes the code, the normal one first.
    if (!opener) opener = seggi && seggi->visible() ? seggi : speciale && speciale->visible() ? speciale : seggi;
    if (opener) {
        // Needed here because the early return below skips Command1_Click and with it handBack.
        opener->setEnabled(true);
        // The calculator stays for the next Scrutatore being added.
        if (const auto revision = app().loadedEntry<MemberRevisionForm>(opener->className());
            revision && revision->takeFiscalCode(code) == MemberRevisionForm::CodeTakenBy::ScrutatoreBeingAdded)
            return;
    }
    Command1_Click();
}

void frmCodFisc::openFor(std::string openerName, std::string_view surname, std::string_view name) {
    // The opener is kept by name and looked up at each use, so no pointer is left behind if that
    // form is unloaded first.
    opener_ = std::move(openerName);
    show();
    txtCognome.setText(std::string(surname));
    txtNome.setText(std::string(name));
}

void frmCodFisc::handBack() {
    // These two are enabled whoever opened the calculator; frmModSpeciale is enabled only when
    // opener_ names it. Forms that are not loaded are skipped, and a second call changes nothing.
    for (const char* name : {"frmSeggi", "frmModSeggi"})
        if (ui::Form* form = app().findLoaded(name)) form->setEnabled(true);
    if (ui::Form* opener = opener_.empty() ? nullptr : app().findLoaded(opener_)) opener->setEnabled(true);
}

void frmCodFisc::Command1_Click() {
    handBack();
    unload();
}

void frmCodFisc::Form_QueryUnload(int&, int) {
    // However the calculator closes, no form stays disabled waiting for it.
    handBack();
}

}  // namespace stations
