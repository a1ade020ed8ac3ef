/*
 * Implements a small data entry form. The constructor sets the fixed captions and connects each
 * control's event to its handler, while Form_Load fills the combo and the grid and starts the
 * timer. The option buttons, the combo and the grid all write to lblScelta, which therefore shows
 * whichever choice came last. Saving checks the name, asks for confirmation and only then writes
 * the record file.
 */
#include "testing/demo/frm_demo.h"

#include "core/blanks.h"
#include "core/paths.h"
#include "core/record_bytes.h"
#include "core/text_case.h"
#include "testing/demo/frm_demo_note.h"

#include <array>
#include <filesystem>
#include <fstream>

namespace harness::demo {

frmDemo::frmDemo(ui::Application& app) : ui::Form(app, "frmDemo") {
    setCaption("Demo");
    setKeyPreview(true);
    txtNome.setMaxLength(20);
    Check1.setCaption("Importo");
    Frame1.setCaption("Tipo");
    Option1.setCaption("Ordinario");
    Option2.setCaption("Straordinario");
    Option1.placeIn(Frame1);
    Option2.placeIn(Frame1);
    cboTipo.setStyle(ui::ComboBox::Style::DropdownList);
    cmdSalva.setCaption("Salva");
    SSTab1.setTabs(2);
    SSTab1.setTabCaption(0, "Dati");
    SSTab1.setTabCaption(1, "Note");
    txtNote.placeIn(SSTab1, 1);
    mnuFile.setCaption("&File");
    mnuInfo.setCaption("Versione");
    mnuEsci.setCaption("Esci");

    txtNome.onChange = [this] { txtNome_Change(); };
    txtNome.onLostFocus = [this] { txtNome_LostFocus(); };
    // The key code is passed by reference so that the handler can replace or cancel the key.
    txtImporto.onKeyPress = [this](int& k) { txtImporto_KeyPress(k); };
    Check1.onClick = [this] { Check1_Click(); };
    Option1.onClick = [this] { lblScelta.setCaption(Option1.caption()); };
    Option2.onClick = [this] { lblScelta.setCaption(Option2.caption()); };
    cboTipo.onClick = [this] { lblScelta.setCaption(cboTipo.text()); };
    grdElenco.onClick = [this] { grdElenco_Click(); };
    cmdSalva.onClick = [this] { cmdSalva_Click(); };
    Timer1.onTimer = [this] { lblSecondi.setCaption(std::to_string(++seconds_)); };
    mnuInfo.onClick = [this] { this->app().form<frmDemoNote>().show(); };
    mnuEsci.onClick = [this] { unload(); };
}

void frmDemo::Form_Load() {
    txtImporto.setEnabled(false);
    for (const char* tipo : {"Europee", "Politiche", "Comunali  "}) cboTipo.addItem(tipo);
    grdElenco.setRows(4);
    grdElenco.setCols(2);
    grdElenco.setFixedCols(0);
    grdElenco.setTextMatrix(0, 0, "Categoria");
    grdElenco.setTextMatrix(0, 1, "Tariffa");
    const std::array<const char*, 3> categories{"B8", "C4", "D7"};
    for (int r = 1; r <= 3; ++r) {
        // Row 0 holds the headings, so rows start at 1 while the array starts at 0: row 1 gets
        // "B8" and "11,50", row 3 gets "D7" and "13,50".
        grdElenco.setTextMatrix(r, 0, categories[static_cast<std::size_t>(r - 1)]);
        grdElenco.setTextMatrix(r, 1, std::to_string(10 + r) + ",50");
    }
    Timer1.setInterval(1000);
}

void frmDemo::Form_Activate() { lblAttivazioni.setCaption("Attivazioni: " + std::to_string(++activations_)); }

// F2 ticks "Importo" wherever the focus is; Esc empties the name.
void frmDemo::Form_KeyDown(int& keyCode, int /*shift*/) {
    // Function key codes follow one another, so F1 + 1 is F2.
    if (keyCode == ui::keys::F1 + 1) Check1.setValue(Check1.value() == 1 ? 0 : 1);
    else if (keyCode == ui::keys::Escape) txtNome.setText("");
}

void frmDemo::txtNome_Change() { lblEco.setCaption("Nome: " + txtNome.text()); }

// The name turns to upper case only when the box is left, so the user's typing is not rewritten
// midway.
void frmDemo::txtNome_LostFocus() {
    txtNome.setText(core::upperCase(txtNome.text()));
}

// Amounts take digits and one decimal comma; a "." becomes ",".
void frmDemo::txtImporto_KeyPress(int& keyAscii) {
    // Must come before the check below, so that the comma put in place of a point is accepted.
    if (keyAscii == '.') keyAscii = ',';
    const bool digit = keyAscii >= '0' && keyAscii <= '9';
    // Code 8 is Backspace, let through so that typing can be corrected. Other keys are cancelled
    // by setting the code to 0, as happens to a letter.
    if (!digit && keyAscii != ',' && keyAscii != 8) keyAscii = 0;
}

void frmDemo::Check1_Click() {
    txtImporto.setEnabled(Check1.value() == 1);
    // The focus moves only after the box has been enabled above.
    if (Check1.value() == 1) txtImporto.setFocus();
}

void frmDemo::grdElenco_Click() {
    // Only a click in the category column changes the label; one in the tariff column leaves it as
    // it was.
    if (grdElenco.col() == 0) lblScelta.setCaption(grdElenco.text());
}

void frmDemo::cmdSalva_Click() {
    // Trimmed before the empty test, so a name made only of spaces is refused as well.
    const std::string nome(core::trimTrailingBlanks(txtNome.text()));
    if (nome.empty()) {
        msgBox("Inserire il nominativo", ui::MsgButtons::Ok, ui::MsgIcon::Exclamation, "Errore!");
        txtNome.setFocus();
        return;
    }
    if (msgBox("Salvare i dati?", ui::MsgButtons::YesNo, ui::MsgIcon::Question, "Demo") != ui::MsgAnswer::Yes) return;
    // The record is 22 bytes long: the name in bytes 0 to 19, matching the box's limit of 20, then
    // the check value as a 16-bit integer in bytes 20 and 21.
    std::array<std::uint8_t, 22> record{};
    core::putText(record, 0, 20, nome);
    core::putInt16(record, 20, static_cast<std::int16_t>(Check1.value()));
    std::error_code ec;
    // The error code is not tested here; if the folder does not exist, opening the file fails and
    // the message below reports it.
    std::filesystem::create_directories(core::paramsDir(), ec);
    std::ofstream out(core::resolveName(core::paramsDir(), "Demo.dat"), std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(record.data()), static_cast<std::streamsize>(record.size()));
    if (!out) {
        msgBox("Impossibile salvare Demo.dat", ui::MsgButtons::Ok, ui::MsgIcon::Critical, "Errore!");
        return;
    }
    msgBox("Dati salvati", ui::MsgButtons::Ok, ui::MsgIcon::Information, "Demo");
}

}  // namespace harness::demo
