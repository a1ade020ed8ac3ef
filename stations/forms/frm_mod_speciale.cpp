/*
 * Changes stored members of the special polling stations and their substitutes, with no adding or
 * deleting of members. Choosing the election date fills Combo4 with the station numbers found in
 * the member file, and picking one copies it into txtSeggio, where the shared code of
 * MemberRevisionForm reads the station. Once a member is written, edit mode is closed through
 * cmdDisattiva_Click.
 */
#include "stations/forms/frm_mod_speciale.h"

#include "core/blanks.h"
#include "core/numbered_file.h"
#include "core/text_case.h"
#include "stations/member_file.h"

namespace stations {

frmModSpeciale::frmModSpeciale(ui::Application& app)
    : MemberRevisionForm(app, "frmModSpeciale", core::StationKind::Special) {
    ui::applyDesign(*this, design());
    finishSharedDesign();
    // The list accepts no typing, so only a station read from the file can reach txtSeggio.
    Combo4.setStyle(ui::ComboBox::Style::DropdownList);
    Combo4.onClick = [this] { txtSeggio.setText(Combo4.text()); };
    cmdAttiva.onClick = [this] { cmdAttiva_Click(); };
    mnuCodFisc.onClick = [this] { mnuCodFisc_Click(); };
}

ui::FormDesign frmModSpeciale::design() const {
    ui::FormDesign design{"Borvantide     Modifica Componenti dei Seggi Speciali 1° turno", 14280, 10080,
                          searchRows(true), menuRows()};
    auto& rows = design.controls;
    for (const auto& more : {editRows(), panelRows(), saveRows()}) rows.insert(rows.end(), more.begin(), more.end());
    return design;
}

void frmModSpeciale::dateChosen(const core::ElectionFolder& election) {
    if (!election.exists()) {
        notInArchive();
        return;
    }
    std::string failure;
    const auto runs = stationRuns(app().files(), election, kind_, failure);
    if (!runs) {
        showFailure(core::cannotReadMessage(failure, "Errore!").text);
        return;
    }
    // The list is emptied first, or a second date would add its stations to those of the election
    // before.
    Combo4.clear();
    for (std::int16_t station : runs->numbers) Combo4.addItem(std::to_string(station));
    txtSeggiSu.setText(std::to_string(runs->count));
}

void frmModSpeciale::afterSearchCancelled() {
    // Index -1 leaves no station chosen.
    Combo4.setListIndex(-1);
    Combo4.setFocus();
}

void frmModSpeciale::setSearchEnabled(bool enabled) {
    MemberRevisionForm::setSearchEnabled(enabled);
    // The station list would change the station of the saves as the station box does.
    Combo4.setEnabled(enabled);
}

void frmModSpeciale::cmdAttiva_Click() {
    // Here two buttons share the work that one toggling button does on the normal-station form, so
    // each opening enables the one and disables the other.
    startEditing();
    cmdDisattiva.setEnabled(true);
    cmdAttiva.setEnabled(false);
}

void frmModSpeciale::afterMemberWritten() { cmdDisattiva_Click(); }

std::string frmModSpeciale::removalQuestion() const {
    return "Volete cancellare il sostituto \r" + core::upperCase(core::trimBlanks(txtSostituto.text())) + " " +
           std::string(core::trimBlanks(txtNomeS.text()));
}

void frmModSpeciale::mnuCodFisc_Click() {
    calculatorNames();
    // The normal-station form waits for the calculator; this one stays usable beside it.
    app().form("frmModSeggi")->setEnabled(false);
}

}  // namespace stations
