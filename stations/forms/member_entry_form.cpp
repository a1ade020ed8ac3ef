/*
 * Carries the entry of station members that several forms can share: the layout rows, the event
 * wiring, the grid of members and the checks made while moving from box to box. Visible boxes are
 * copied into hidden ones as they change; entering the fiscal code box computes the code from
 * those, and entering the fee box looks up the fee and unlocks the save. The steps lean on their
 * order: birth date, birthplace, fiscal code, fee. The active election and the last record read
 * are kept in active_ and record_, and clearSharedEntry() puts everything back to the state before
 * activation.
 */
#include "stations/forms/member_entry_form.h"

#include "core/blanks.h"
#include "core/date_field_rules.h"
#include "core/number_readers.h"
#include "core/number_writers.h"
#include "core/numbered_file.h"
#include "core/paths.h"
#include "core/text_case.h"
#include "forms_common/date_box_filter.h"
#include "forms_common/date_box_leave.h"
#include "forms_common/show_message.h"
#include "platform/db/municipality_database.h"
#include "platform/ui/click_reading_afresh.h"
#include "platform/ui/fresh_load.h"
#include "stations/fiscal_code_input.h"
#include "stations/member_fee_lookup.h"
#include "stations/member_file.h"
#include "stations/member_roles.h"

#include <algorithm>
#include <cmath>

namespace stations {
namespace {

using core::StationMemberRecord;

constexpr int kGridColumns = 8;
// Goes by column index together with kGridHeaders. The widths add up to 11200, within the grid's
// 12660.
constexpr int kGridWidths[kGridColumns] = {300, 1800, 1800, 2300, 1200, 450, 2050, 1300};
// Column 0 is the row number; columns 1 to 7 take the seven cells of fillGridRow() in this order.
constexpr const char* kGridHeaders[kGridColumns] = {"Nr",         "Cognome", "Nome",           "Indirizzo",
                                                    "Componente", "S/N",     "Codice Fiscale", "Importo"};
constexpr int kRowHeight = 650;
constexpr int kBox = 315;

}  // namespace

// Only handlers are set here. What they call, such as tariffType() and esteroBox(), runs when an
// event arrives, not during construction.
MemberEntryForm::MemberEntryForm(ui::Application& app, std::string className, core::StationKind kind)
    : ui::Form(app, std::move(className)), kind_(kind) {
    wireShared();
}

void MemberEntryForm::wireShared() {
    // The hidden caption drives the role: setting a new member number in Label3 is enough to
    // refresh txtQualifica1.
    Label3.onChange = [this] { Label3_Change(); };
    // txtCognome, txtNome and txtDataNascita are hidden copies of the visible boxes. The fiscal
    // code is computed from the copies, so a value set by code reaches it as well as a typed one.
    txtCompo1.onChange = [this] { txtCognome.setText(txtCompo1.text()); };
    txtNome1.onChange = [this] { txtNome.setText(txtNome1.text()); };
    txtNasco1.onChange = [this] { txtDataNascita.setText(txtNasco1.text()); };
    // Option1 is F and Option2 is M, although M stands first on the screen.
    Option1.onClick = [this] { txtSesso.setText("F"); };
    Option2.onClick = [this] { txtSesso.setText("M"); };
    txtNasco1.onLostFocus = [this] { txtNasco1_LostFocus(); };
    txtDove1.onLostFocus = [this] { txtDove1_LostFocus(); };
    txtCodFisc1.onGotFocus = [this] { txtCodFisc1_GotFocus(); };
    // The computed code goes first into the hidden txtCodiceFiscale, and this change handler
    // carries it on to the visible box.
    txtCodiceFiscale.onChange = [this] { txtCodiceFiscale_Change(); };
    txtCodFisc1.onLostFocus = [this] { txtCodFisc1_LostFocus(); };
    txtOnor1.onGotFocus = [this] { txtOnor1_GotFocus(); };
    txtOnor1.onLostFocus = [this] { txtOnor1_LostFocus(); };
    txtCompo1.onGotFocus = [this] { highlightMember(); };
    txtComposto.onChange = [this] { txtComposto_Change(); };
    txtDataEle.onChange = [this] { forms_common::filterDateCharacters(txtDataEle); };
    txtDataEle.onLostFocus = [this] { txtDataEle.setText(core::DateFieldRules::formatOnLeaving(txtDataEle.text())); };
    mnuEsci.onClick = [this] { unload(); };
}

void MemberEntryForm::Form_Load() {
    // The load only proves the municipality database readable; the form stays usable without it.
    if (const auto failure = db::checkMunicipalityDatabase(db::municipalityDatabasePath(core::stampeDir())))
        msgBox(*failure);
}

std::vector<ui::ControlDesign> MemberEntryForm::electionRows() const {
    return {
        // in  name            left   top  width height caption             flags
        {"",  "lblTipo",        120,   150,  1350,  255, "Tipo di Elezione"},
        {"",  "Combo1",        1500,   120,  2800, kBox},
        {"",  "lblDel",        4440,   150,   400,  255, "Del"},
        {"",  "txtDataEle",    4860,   120,  1100, kBox},
        {"",  "txtSeggio",     7440,   120,   700, kBox},
        {"",  "cmdAttiva",     8400,    60,  1500,  435, "Attiva"},
    };
}

// The run of blanks in lblFormato's caption leaves room for txtComposto, which stands over the
// label: the label spans 2700 to 6300 and the box 3770 to 4190.
std::vector<ui::ControlDesign> MemberEntryForm::stationRows() const {
    return {
        // in  name            left   top  width height caption             flags
        {"",  "txtSonoSeggio", 1800,   660,   700, kBox},
        {"",  "lblFormato",    2700,   690,  3600,  255, " Formato  da              componenti"},
        {"",  "txtComposto",   3770,   660,   420, kBox},
    };
}

// The name of the "Estero" tick is a parameter, so each form can give its own control; the rest of
// the rows are the same for all.
std::vector<ui::ControlDesign> MemberEntryForm::memberRows(const std::string& esteroBoxName) const {
    return {
        // in  name            left   top  width height caption             flags
        {"",  "Shape1",         120,  1140, 12660, 2640},
        {"",  "lblCognome",     240,  1260,  2000,  255, "Cognome"},
        {"",  "txtCompo1",      240,  1500,  3000, kBox},
        {"",  "lblNome",       3360,  1260,  2000,  255, "Nome"},
        {"",  "txtNome1",      3360,  1500,  3000, kBox},
        {"",  "lblIndirizzo",  6480,  1260,  2000,  255, "Indirizzo"},
        {"",  "txtIndi1",      6480,  1500,  4200, kBox},
        {"",  "Label3",       11100,  1500,   600, kBox, "", ui::kHidden},  // the member's place in its station
        {"",  "Option2",        240,  2400,   500, kBox, "M"},
        {"",  "Option1",        780,  2400,   500, kBox, "F"},
        {"",  "lblNato",       1440,  2160,  1300,  255, "Nato/a il"},
        {"",  "txtNasco1",     1440,  2400,  1300, kBox},
        {"",  esteroBoxName,   2880,  2400,  1100, kBox, "Estero"},
        {"",  "lblDove",       4080,  2160,   600,  255, "a"},
        {"",  "txtDove1",      4080,  2400,  2600, kBox},
        {"",  "txtQualifica1", 7500,  2400,  1400, kBox},
        {"",  "lblSiNo",       9000,  2160,  1000,  255, "Partecipa"},
        {"",  "txtSiNo1",      9000,  2400,   600, kBox},
        {"",  "lblCodFisc",     240,  2880,  2000,  255, "Codice Fiscale"},
        {"",  "txtCodFisc1",    240,  3120,  2600, kBox},
        {"",  "lblOnor",       3000,  2880,  1500,  255, "Onorario"},
        {"",  "txtOnor1",      3000,  3120,  1500, kBox, "",                ui::kRightAligned},
        {"",  "cmdSalva",      4700,  3060,  1300,  435, "Salva"},
    };
}

// The hidden controls hold working values: Text2 the province and Text3 the code of the birthplace
// found, Label16 the "INS" mark of an incomplete fiscal code.
std::vector<ui::ControlDesign> MemberEntryForm::gridAndHiddenRows() const {
    std::vector<ui::ControlDesign> rows = {{"", "MSFlexGrid1", 120, 3960, 12660, 4200}};
    for (const char* hidden : {"txtCognome", "txtNome", "txtDataNascita", "Text1", "txtSesso", "txtCodiceFiscale",
                               "Text2", "Text3", "Label16"})
        rows.push_back({"", hidden, 0, 0, 1215, kBox, "", ui::kHidden});
    return rows;
}

void MemberEntryForm::finishSharedDesign() {
    esteroBox().setToolTipText("Selezionare se la persona è nata all'estero.");
    // Typing stops at 16 characters, so leaving the box only has to catch a code that is too
    // short.
    txtCodFisc1.setMaxLength(static_cast<int>(kFiscalCodeLength));
    MSFlexGrid1.setCols(kGridColumns);
    // A heading row and no fixed column: every cell of a member's row is that member's.
    MSFlexGrid1.setFixedCols(0);
    shapeGrid(0);
    // Locked against typing only; the code still fills them, as the next step does.
    for (ui::TextBox* locked : {&txtQualifica1, &txtSiNo1, &txtSonoSeggio}) locked->setLocked(true);
    txtSiNo1.setText("SI");
}

std::optional<core::ElectionFolder> MemberEntryForm::election() const {
    return core::ElectionFolder::from(Combo1.text(), txtDataEle.text());
}

// The values go in by position, so they must follow the field order of MemberScreen. Two texts
// swapped here could pass the compiler and end up in each other's place.
MemberScreen MemberEntryForm::screen() const {
    return {Combo1.text(),     txtDataEle.text(), txtSeggio.text(),     txtSonoSeggio.text(), txtComposto.text(),
            tariffType(),      Label3.caption(),  txtCompo1.text(),     txtNome1.text(),      txtIndi1.text(),
            txtQualifica1.text(), txtSiNo1.text(), txtCodFisc1.text(), txtOnor1.text()};
}

// Returns true when nothing was refused. Otherwise it tells the reason, puts the focus on the box
// to correct and returns false, so the caller can stop the save.
bool MemberEntryForm::acceptSave(const std::optional<SaveRefusal>& refusal, ui::Control& stationBox) {
    if (!refusal) return true;
    forms_common::showMessage(*this, refusal->message);
    switch (refusal->box) {
        case RefusedBox::Fee: txtOnor1.setFocus(); break;
        case RefusedBox::StationNumber: stationBox.setFocus(); break;
        case RefusedBox::MemberCount:
            // Enabled first, because a disabled box cannot take the focus.
            txtComposto.setEnabled(true);
            txtComposto.setFocus();
            break;
    }
    return false;
}

void MemberEntryForm::showFailure(const std::string& text) {
    msgBox(text, ui::MsgButtons::Ok, ui::MsgIcon::Critical, "Errore!");
}

// Sets rows, widths and headings together, for a member count that may come straight from typed
// text.
void MemberEntryForm::shapeGrid(double count) {
    // Rounded, then held within 0 to 32767: -3 gives 0 and 40000 gives 32767. In the default
    // rounding mode a half goes to the even number, so 2.5 gives 2 and 3.5 gives 4.
    const int members = static_cast<int>(std::clamp(std::nearbyint(count), 0.0, 32767.0));
    // One row more for the headings: 5 members give 6 rows, numbered 0 to 5.
    MSFlexGrid1.setRows(members + 1);
    for (int c = 0; c < kGridColumns; ++c) {
        MSFlexGrid1.setColWidth(c, kGridWidths[c]);
        MSFlexGrid1.setTextMatrix(0, c, kGridHeaders[c]);
    }
    // The fee is a number, which the grid's default alignment puts to the right.
    MSFlexGrid1.setColAlignment(7, ui::Grid::RightCenter);
    for (int r = 1; r <= members; ++r) MSFlexGrid1.setRowHeight(r, kRowHeight);
}

void MemberEntryForm::fillGridRow(int row, const std::array<std::string, 7>& cells) {
    // Row 0 is the heading and must not be overwritten, and a row past the end is dropped. With 5
    // members, rows 1 to 5 are accepted.
    if (row < 1 || row >= MSFlexGrid1.rows()) return;
    MSFlexGrid1.setTextMatrix(row, 0, std::to_string(row));
    // Shifted by one because column 0 holds the row number: cells[0], the surname, goes to column
    // 1.
    for (int c = 0; c < 7; ++c) MSFlexGrid1.setTextMatrix(row, c + 1, cells[static_cast<std::size_t>(c)]);
}

void MemberEntryForm::fillGridFromScreen(int row) {
    fillGridRow(row, {txtCompo1.text(), txtNome1.text(), txtIndi1.text(), txtQualifica1.text(), txtSiNo1.text(),
                      txtCodFisc1.text(), txtOnor1.text()});
}

// Shows the last k records of the file, numbers counted from 1: with 40 records and k = 5 it reads
// 36 to 40. It does not size the grid, so shapeGrid() must have made the rows first; records
// beyond them are not shown.
bool MemberEntryForm::refillGrid(std::int64_t recordCount, int k) {
    // No election is active, so there is no file to read. The caller gets false without a message,
    // unlike a failed read.
    if (!active_) return false;
    std::string failure;
    const auto records = readMemberRecords(app().files(), *active_, kind_, recordCount - k + 1, recordCount, failure);
    if (!records) {
        showFailure(core::cannotReadMessage(failure, "Errore!").text);
        return false;
    }
    int row = 1;
    for (const StationMemberRecord& record : *records) fillGridRow(row++, storedMemberRow(record));
    // The last record read becomes the current one. When none came back, record_ keeps what it
    // held.
    if (!records->empty()) record_ = records->back();
    return true;
}

// The "Estero" tick is left out: it is enabled when the birth date is left.
void MemberEntryForm::setMemberBoxesEnabled(bool enabled) {
    for (ui::Control* box : std::initializer_list<ui::Control*>{&txtCompo1, &txtIndi1, &txtNome1, &txtNasco1, &txtDove1,
                                                               &Option1, &Option2, &txtCodFisc1, &txtOnor1})
        box->setEnabled(enabled);
}

void MemberEntryForm::clearMemberBoxes() {
    for (ui::TextBox* box : {&txtCompo1, &txtNome1, &txtIndi1, &txtNasco1, &txtDove1, &txtCodFisc1, &txtOnor1})
        box->setText("");
}

// Ends with the election boxes open and the member boxes closed, which is the state before
// activation.
void MemberEntryForm::clearSharedEntry() {
    // From here on refillGrid() refuses until an election is made active again.
    active_.reset();
    record_ = {};
    for (ui::TextBox* box : {&txtCodiceFiscale, &txtSonoSeggio, &txtComposto, &txtQualifica1, &txtCognome, &txtNome,
                             &txtDataNascita, &Text1, &txtSesso, &Text2, &Text3})
        box->setText("");
    clearMemberBoxes();
    txtSiNo1.setText("SI");
    for (ui::OptionButton* sex : {&Option1, &Option2}) sex->setValue(false);
    esteroBox().setValue(0);
    Label3.setCaption("");
    Label16.setCaption("");
    MSFlexGrid1.clear();
    // Follows the clearing of the grid, so that the headings and column widths are put back.
    shapeGrid(0);
    cmdAttiva.setCaption("Attiva");
    for (ui::Control* c : std::initializer_list<ui::Control*>{&cmdAttiva, &Combo1, &txtDataEle, &txtSeggio})
        c->setEnabled(true);
    setMemberBoxesEnabled(false);
}

void MemberEntryForm::showStoredParticipation(const StationMemberRecord& last) {
    txtSiNo1.setText(last.get(StationMemberRecord::Partecipazione));
}

// When the number has no role for this kind of station, txtQualifica1 keeps its text.
void MemberEntryForm::showRole(double memberNumber) {
    if (const auto role = roleForMember(kind_, memberNumber)) txtQualifica1.setText(std::string(*role));
}

void MemberEntryForm::Label3_Change() { showRole(core::leadingNumber(Label3.caption())); }

void MemberEntryForm::txtNasco1_LostFocus() {
    // A text that is no date is refused here: the fiscal code could not be computed from it.
    if (!forms_common::refuseNoDate(*this, txtNasco1)) return;
    txtNasco1.setText(birthDateOnLeaving(txtNasco1.text()));
    // The tick comes before the birthplace because it decides which table the place is searched
    // in. It has to be enabled before it can take the focus.
    esteroBox().setEnabled(true);
    esteroBox().setFocus();
}

void MemberEntryForm::txtDove1_LostFocus() {
    // Emptied before anything else, so that the province and code of an earlier place never stay
    // beside a new name, even if the search fails.
    Text2.setText("");
    Text3.setText("");
    if (txtDove1.text().empty()) return;
    // Ticked means born abroad: the name is looked up among the states instead of the
    // municipalities.
    const db::PlaceTable table = esteroBox().value() == 1 ? db::PlaceTable::Stati : db::PlaceTable::Comuni;
    const auto found = db::exactSearch(db::municipalityDatabasePath(core::stampeDir()), table, txtDove1.text());
    // A failed search is told but does not send the user back to the box, as an unlisted place
    // does; typing the name again would not help.
    if (found.outcome == db::ExactSearchResult::Outcome::Failed) {
        msgBox(found.message);
        return;
    }
    if (found.outcome == db::ExactSearchResult::Outcome::Found) {
        Text2.setText(found.place.province);
        Text3.setText(found.place.code);
        birthplaceFound(found.place.province);
    }
    // Text2 was emptied above, so it is still empty here when the search brought no province.
    if (Text2.text().empty()) {
        msgBox(db::notListedMessage(table), ui::MsgButtons::Ok, ui::MsgIcon::None, "Errore");
        txtDove1.setFocus();
    }
}

// Works the code out again at each entry, so later corrections to name, date, sex or place are
// taken in. When no code comes back, the boxes stay as they are.
void MemberEntryForm::txtCodFisc1_GotFocus() {
    const auto code = fiscalCodeFromBoxes(txtCognome.text(), txtNome.text(), txtDataNascita.text(), txtSesso.text(),
                                          Text3.text());
    if (code) txtCodiceFiscale.setText(*code);
}

void MemberEntryForm::txtCodiceFiscale_Change() {
    // A disabled box is left alone, so changes to the hidden code do not reach a member whose
    // entry is closed.
    if (txtCodFisc1.enabled()) txtCodFisc1.setText(txtCodiceFiscale.text().substr(0, kFiscalCodeLength));
}

void MemberEntryForm::txtCodFisc1_LostFocus() {
    // An empty box may be left without a message; txtOnor1_LostFocus() sends the user back to it
    // later.
    if (txtCodFisc1.text().empty()) return;
    if (txtCodFisc1.text().size() == kFiscalCodeLength) {
        txtCodFisc1.setText(core::upperCase(txtCodFisc1.text()));
        // A code of full length opens the fee box, the next step, and the line after it lifts the
        // "INS" mark.
        txtOnor1.setEnabled(true);
        Label16.setCaption("");
        return;
    }
    msgBox("Codice Fiscale inesatto. Sono stati inseriti meno di 16 caratteri", ui::MsgButtons::Ok, ui::MsgIcon::None,
           "Errore!");
    // Set before the focus moves: txtOnor1_GotFocus() reads the mark and turns the user back here
    // if the fee box is entered meanwhile.
    Label16.setCaption("INS");
    txtCodFisc1.setFocus();
}

// Fills the fee from the role and the tariff type and, when the lookup goes through, unlocks the
// save.
void MemberEntryForm::txtOnor1_GotFocus() {
    if (Label16.caption() == "INS") {
        cmdSalva.setEnabled(false);
        txtCodFisc1.setFocus();
        return;
    }
    // Read once, so that the lookup, the message and the comparison with the record's key all use
    // the same text.
    const std::string type = tariffType();
    // The fee is put up afresh from the tariffs as they stand, and the box, not the tariffs, is what
    // the save stores: the read is this step's alone, and another window's change of the tariffs
    // before it refuses no later save of the member.
    const MemberFee found = [&] {
        // Ends with the lambda, before any of the messages below is shown.
        ui::ClickReadingAfresh afresh(*this);
        return MemberFeeLookup(kind_, type, txtQualifica1.text());
    }();
    // Told in addition to the outcome: the method goes on and may still fill the fee.
    if (found.incomplete) forms_common::showMessage(*this, *found.incomplete);
    // This case and the missing tariff both return before the save is unlocked, leaving cmdSalva
    // as it was.
    if (found.outcome == MemberFee::Outcome::Failed) {
        forms_common::showMessage(*this, tariffFailureMessage(found));
        return;
    }
    if (found.outcome == MemberFee::Outcome::NoTariff) {
        forms_common::showMessage(*this, missingTariffMessage(type));
        return;
    }
    // A tariff type typed with leading blanks finds its record but fills no fee.
    if (found.outcome == MemberFee::Outcome::Fee && core::trimTrailingBlanks(type) == core::trimBlanks(found.key))
        txtOnor1.setText(core::AmountFormat::show(found.fee));
    // Reached also when no fee was filled in; the save then takes the amount standing in the box.
    cmdSalva.setEnabled(true);
}

void MemberEntryForm::txtOnor1_LostFocus() {
    if (txtCodFisc1.text().empty()) {
        txtCodFisc1.setFocus();
        return;
    }
    // An incomplete code closes the save again, even if entering the fee box had just opened it.
    if (txtCodFisc1.text().size() < kFiscalCodeLength) {
        cmdSalva.setEnabled(false);
        txtCodFisc1.setFocus();
        return;
    }
    txtOnor1.setEnabled(true);
    lockTariffType();
}

// Runs at each change of the text, not on leaving the box: typing 12 shapes the grid for 1 member
// and then for 12.
void MemberEntryForm::txtComposto_Change() { shapeGrid(core::leadingNumber(txtComposto.text())); }

void MemberEntryForm::activateAfresh(const std::function<void()>& activate) {
    // A fee worked out before came from the tariffs as they stood then; the entry put up afresh
    // saves a member only once his fee box is entered again, which reads them as they stand.
    ui::FreshLoad load(*this);
    activate();
    // A disabled cmdAttiva is the sign that the activation went through, since clearSharedEntry()
    // leaves it enabled. Otherwise the load is not marked as done.
    if (!cmdAttiva.enabled()) load.loaded();
}

}  // namespace stations
