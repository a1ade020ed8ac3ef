// The revision forms' election, the search of a station into the grid and edit mode.
#include "stations/forms/member_revision_form.h"

#include "core/blanks.h"
#include "core/date_field_rules.h"
#include "core/number_readers.h"
#include "core/number_writers.h"
#include "core/numbered_file.h"
#include "core/records/station_member_record.h"
#include "forms_common/date_box_filter.h"
#include "forms_common/election_pickers.h"
#include "forms_common/grid_keys.h"
#include "platform/ui/fresh_load.h"
#include "stations/fiscal_code_input.h"
#include "stations/member_fee_lookup.h"
#include "stations/member_file.h"
#include "stations/station_search.h"
#include "stations/substitute_file.h"

#include <algorithm>
#include <initializer_list>

namespace stations {
namespace {

using core::StationMemberRecord;


// The widths, the headings and the cells of a search result are all read with one column index, so
// a column added or moved has to change in all of them together.
constexpr int kColumns = 7;
constexpr int kWidths[kColumns] = {300, 3600, 2300, 1200, 450, 2050, 1300};
constexpr const char* kHeaders[kColumns] = {"Nr", "Cognome e Nome", "Indirizzo", "Componente",
                                            "S/N", "Codice Fiscale", "Importo"};
constexpr int kRowHeight = 650;
// Counts the heading: row 0 and six empty rows, 1 to 6, until a search sets the number of rows
// from the station's own count.
constexpr int kStartRows = 7;
constexpr ui::Color kEditGrid = ui::rgb(201, 215, 200);
constexpr ui::Color kSearchGrid = ui::rgb(113, 185, 196);

}  // namespace

MemberRevisionForm::MemberRevisionForm(ui::Application& app, std::string className, core::StationKind kind)
    : ui::Form(app, std::move(className)), kind_(kind) {}

void MemberRevisionForm::finishSharedDesign() {
    for (ui::TextBox* box : {&txtFisc, &txtFisc2}) box->setMaxLength(static_cast<int>(kFiscalCodeLength));
    txtIndirizzo.setMultiLine(true);
    MSFlexGrid1.setBackColor(kSearchGrid);
    // Puts in the item 0 that Combo1's change handler replaces with the election type.
    Combo2.addItem("");
    shapeGrid();
    wireShared();
}

void MemberRevisionForm::wireShared() {
    Combo1.onClick = [this] { Combo1_Click(); };
    Combo1.onChange = [this] { Combo2.setList(0, Combo1.text()); };
    Combo3.onClick = [this] { Combo3_Click(); };
    // The tariff list offers the election type, whatever was typed in the type box since.
    Combo2.onGotFocus = [this] {
        // "Annulla Ricerca" empties this list, so item 0 may be gone; it is put back before being
        // replaced by index.
        if (Combo2.listCount() == 0) Combo2.addItem(Combo1.text());
        Combo2.setList(0, Combo1.text());
    };
    // Characters are filtered at each change, while the form of the whole date is settled only on
    // leaving the box.
    txtDataEle.onChange = [this] { forms_common::filterDateCharacters(txtDataEle); };
    txtDataEle.onLostFocus = [this] { txtDataEle.setText(core::DateFieldRules::formatOnLeaving(txtDataEle.text())); };
    cmdRicerca.onClick = [this] { cmdRicerca_Click(); };
    cmdPrecedente.onClick = [this] { stepStation(-1); };
    cmdSuccessivo.onClick = [this] { stepStation(+1); };
    // Gives up the station but keeps the election's type and date, so another number can be
    // searched at once.
    cmdAnnulla.onClick = [this] {
        txtSeggio.setText("");
        txtComposto.setText("");
        Combo2.clear();
        Combo2.setText("");
        MSFlexGrid1.clear();
        // The links from grid rows to file records go with the grid's text; one left over would
        // tie an empty row to a record of the station given up.
        List1_.clear();
        substituteRows_.clear();
        searchedCount_ = 0;
        txtSeggio.setFocus();
        for (ui::Control* c : std::initializer_list<ui::Control*>{&cmdAttiva, &cmdPrecedente, &cmdSuccessivo})
            c->setEnabled(false);
        afterSearchCancelled();
    };
    cmdDisattiva.onClick = [this] { cmdDisattiva_Click(); };
    cmdAnnulla1.onClick = [this] { cmdAnnulla1_Click(); };
    cmdSalva.onClick = [this] { cmdSalva_Click(); };
    MSFlexGrid1.onClick = [this] { MSFlexGrid1_Click(); };
    forms_common::pickWithEnterOrSpace(MSFlexGrid1);
    Check1.onClick = [this] { Check1_Click(); };
    txtImporto.onGotFocus = [this] { txtImporto_GotFocus(); };
    txtImporto.onLostFocus = [this] { txtImporto_LostFocus(); };
    txtImporto2.onLostFocus = [this] { txtImporto2_LostFocus(); };
    txtPercent.onLostFocus = [this] { txtPercent_LostFocus(); };
    txtFisc.onGotFocus = [this] { fiscalBoxGotFocus("1"); };
    txtFisc2.onGotFocus = [this] { fiscalBoxGotFocus("0"); };
    txtFisc.onLostFocus = [this] { fiscalBoxLostFocus(txtFisc); };
    txtFisc2.onLostFocus = [this] { fiscalBoxLostFocus(txtFisc2); };
    mnuEsci.onClick = [this] { unload(); };
}

void MemberRevisionForm::Form_Load() {
    shapeGrid();
    forms_common::TipoElezioni(Combo1);
}

void MemberRevisionForm::Form_Activate() { forms_common::refreshElectionPickers(Combo1, Combo3); }

void MemberRevisionForm::shapeGrid() {
    MSFlexGrid1.setCols(kColumns);
    MSFlexGrid1.setRows(kStartRows);
    // A heading row and no fixed column: a substitute's row is picked in any column.
    MSFlexGrid1.setFixedCols(0);
    for (int c = 0; c < kColumns; ++c) {
        MSFlexGrid1.setColWidth(c, kWidths[c]);
        MSFlexGrid1.setTextMatrix(0, c, kHeaders[c]);
    }
    // The address, on one line or two, stands in the middle of its row as the other texts do.
    for (int c : {2, 3, 4, 5}) MSFlexGrid1.setColAlignment(c, ui::Grid::LeftCenter);
    // The fee is a number, which the grid's default alignment puts to the right.
    MSFlexGrid1.setColAlignment(6, ui::Grid::RightCenter);
    for (int r = 1; r < kStartRows; ++r) MSFlexGrid1.setRowHeight(r, kRowHeight);
}

// The message and the focus are dealt with here, so a caller that gets nothing only has to stop.
std::optional<core::ElectionFolder> MemberRevisionForm::chosenElection() {
    auto folder = core::ElectionFolder::from(Combo1.text(), txtDataEle.text());
    if (!folder) notInArchive();
    return folder;
}

void MemberRevisionForm::notInArchive() {
    msgBox("Elezione non in archivio.", ui::MsgButtons::Ok, ui::MsgIcon::None, "Ricerca elezioni");
    Combo1.setFocus();
}

void MemberRevisionForm::showFailure(const std::string& text) {
    msgBox(text, ui::MsgButtons::Ok, ui::MsgIcon::Critical, "Errore!");
}

void MemberRevisionForm::Combo1_Click() {
    Combo3.clear();
    forms_common::DataEle(core::trimBlanks(Combo1.text()), {&Combo3});
}

// The date goes into txtDataEle first, because chosenElection reads that box and not the list.
void MemberRevisionForm::Combo3_Click() {
    txtDataEle.setText(Combo3.text());
    if (const auto folder = chosenElection()) dateChosen(*folder);
}

// Shared by the button, the two step buttons and the way out of edit mode. It checks the boxes,
// has searchStation read the members and substitutes in one result, then fills the grid and the
// row-to-record links from that result.
void MemberRevisionForm::cmdRicerca_Click() {
    if (Combo1.text().empty() || txtDataEle.text().empty() || txtSeggio.text().empty()) {
        msgBox("Dati insufficienti per la ricerca.", ui::MsgButtons::Ok, ui::MsgIcon::None, "Ricerca seggio");
        Combo1.setFocus();
        return;
    }
    const auto folder = chosenElection();
    if (!folder) return;
    // A search done again takes the station as it stands now (platform/ui/fresh_load.h). No member
    // is open then: the next fee reads the tariffs as they stand.
    ui::FreshLoad load(*this);
    const StationSearch found = searchStation(*folder, kind_, txtSeggio.text());
    // A failed read leaves before the grid is cleared and before load.loaded(), so the station
    // shown earlier stays on screen and the load is not marked as done.
    if (found.outcome == StationSearch::Outcome::Failed) {
        showFailure(core::cannotReadMessage(found.failure, "Errore!").text);
        return;
    }
    MSFlexGrid1.clear();
    // The headings are written back ahead of the exit for a station not found, so the empty grid
    // still shows them.
    for (int c = 0; c < kColumns; ++c) MSFlexGrid1.setTextMatrix(0, c, kHeaders[c]);
    // Depends on `opened` and is done before the outcome is looked at, so the step buttons can
    // work even from a number that has no station.
    if (found.opened)
        for (ui::Control* c : std::initializer_list<ui::Control*>{&cmdPrecedente, &cmdSuccessivo, &cmdAttiva})
            c->setEnabled(true);
    if (found.outcome == StationSearch::Outcome::NotInArchive) {
        load.loaded();   // the empty grid is what the files hold now
        notInArchive();
        return;
    }
    // The station number of the last record serves as the number of stations; stepStation reads it
    // back from this box to wrap round.
    txtSeggiSu.setText(std::to_string(found.last.get(StationMemberRecord::Seggio)));
    List1_.clear();
    substituteRows_.clear();
    Combo2.setText(found.last.get(StationMemberRecord::TipoTariffa));
    // Each member row sets the grid to the station's count; the substitutes follow it.
    for (const SearchedMember& member : found.members) {
        txtComposto.setText(std::to_string(member.count));
        // Heading plus members: a count of 6 gives 7 rows. The lower bound keeps the heading row
        // when the count is zero or negative.
        MSFlexGrid1.setRows(std::clamp(1 + static_cast<int>(member.count), 1, 32767));
        if (member.height > 0) MSFlexGrid1.setRowHeight(member.row, member.height);
        for (int c = 0; c < kColumns; ++c)
            MSFlexGrid1.setTextMatrix(member.row, c, member.cells[static_cast<std::size_t>(c)]);
        // A record's place comes from its grid row, not from the order of arrival: row 3 is stored
        // at index 2, and rows passed over hold 0. Rows must start at 1, since row 0 is the
        // heading.
        if (List1_.size() < static_cast<std::size_t>(member.row)) List1_.resize(static_cast<std::size_t>(member.row));
        List1_[static_cast<std::size_t>(member.row) - 1] = member.record;
    }
    for (const SearchedSubstitute& substitute : found.substitutes) {
        // The number of rows before growing is the index of the new row: with 7 rows, 0 to 6, the
        // first substitute goes to row 7.
        const int row = MSFlexGrid1.rows();
        MSFlexGrid1.setRows(row + 1);
        MSFlexGrid1.setRowHeight(row, kRowHeight);
        for (int c = 0; c < kColumns; ++c)
            MSFlexGrid1.setTextMatrix(row, c, substitute.cells[static_cast<std::size_t>(c)]);
        substituteRows_.push_back({row, substitute.record});
    }
    // Reads back the count that the member rows left in the box; it marks where members end and
    // substitutes begin.
    searchedCount_ = core::leadingNumber(txtComposto.text());
    load.loaded();
}

// The boxes naming the election and the station are locked together with the search buttons, so
// during an edit they still name what the grid shows.
void MemberRevisionForm::setSearchEnabled(bool enabled) {
    for (ui::Control* c : std::initializer_list<ui::Control*>{&cmdRicerca, &cmdPrecedente, &cmdSuccessivo, &cmdAnnulla,
                                                             &Combo1, &Combo3, &txtDataEle, &txtSeggio})
        c->setEnabled(enabled);
}

// Steps round in a circle. With 12 stations, back from 1 gives 0, which becomes 12, and forward
// from 12 gives 13, which becomes 1. The number is written to the box first because the search
// takes it from there. An empty box has nothing to step from.
void MemberRevisionForm::stepStation(int step) {
    if (txtSeggio.text().empty()) return;
    const double station = searchedStation(txtSeggio.text()) + step;
    txtSeggio.setText(core::formatPlainNumber(station));
    if (step < 0 && station == 0) txtSeggio.setText(txtSeggiSu.text());
    if (step > 0 && station > core::leadingNumber(txtSeggiSu.text())) txtSeggio.setText("1");
    cmdRicerca_Click();
}

void MemberRevisionForm::startEditing() {
    txtComposto.setEnabled(true);
    Combo2.setEnabled(true);
    setSearchEnabled(false);
    MSFlexGrid1.setEnabled(true);
    MSFlexGrid1.setBackColor(kEditGrid);
}

// Undoes startEditing. The search boxes are enabled before the search runs, since a refused search
// puts the focus on Combo1.
void MemberRevisionForm::leaveEditMode() {
    txtComposto.setEnabled(false);
    Combo2.setEnabled(false);
    setSearchEnabled(true);
    if (searchOnLeaving_) cmdRicerca_Click();
    MSFlexGrid1.setEnabled(false);
    MSFlexGrid1.setBackColor(kSearchGrid);
    label9_ = 0;
}

// The two edit buttons change over last, so "Attiva modifiche" ends enabled even when the search
// inside leaveEditMode failed or was not run.
void MemberRevisionForm::cmdDisattiva_Click() {
    leaveEditMode();
    cmdDisattiva.setEnabled(false);
    cmdAttiva.setEnabled(true);
}

}  // namespace stations
