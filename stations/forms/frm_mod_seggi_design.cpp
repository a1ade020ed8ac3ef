// The normal-station revision form as designed: the shared rows, the kinds of change beside the edit
// buttons, and the add and delete panels in the place of the member panel.
#include "stations/forms/frm_mod_seggi.h"

#include <array>

namespace stations {
namespace {

constexpr int kBox = 315;
// The address wraps over two lines (its 60 characters do not fit one).
constexpr int kAddress = 615;

// One member's boxes in a panel laid out as the member panel: number, role and participation,
// then surname, first name, address, fiscal code and fee.
void addMemberPanel(std::vector<ui::ControlDesign>& rows, const char* frame, const char* caption,
                    const std::array<const char*, 8>& boxes) {
    const std::vector<ui::ControlDesign> panel = {
        {"",    frame,    120, 5460, 13800, 3600, caption, ui::kHidden},
        {frame, "",       120,  330,  1100,  255, "Componente"},
        {frame, boxes[0], 1260,  300,   500, kBox, "", ui::kDisabled},
        {frame, boxes[1], 1860,  300,  1300, kBox, "", ui::kDisabled},
        {frame, boxes[2], 3240,  300,   500, kBox, "", ui::kDisabled},
        {frame, "",       120,  720,  3000,  255, "Cognome"},
        {frame, boxes[3], 120,  960,  3000, kBox},
        {frame, "",      3240,  720,  3000,  255, "Nome"},
        {frame, boxes[4], 3240,  960,  3000, kBox},
        {frame, "",      6360,  720,  4200,  255, "Indirizzo"},
        {frame, boxes[5], 6360,  960,  4200, kAddress},
        {frame, "",     10680,  720,  2000,  255, "Codice Fiscale"},
        {frame, boxes[6], 10680, 960,  2000, kBox},
        {frame, "",       120, 1380,  1500,  255, "Importo"},
        {frame, boxes[7], 120, 1620,  1500, kBox, "", ui::kRightAligned},
    };
    rows.insert(rows.end(), panel.begin(), panel.end());
}

}  // namespace

ui::FormDesign frmModSeggi::design() const {
    ui::FormDesign design{"Borvantide     Modifica Componenti dei Seggi normali 1° turno", 14280, 10080,
                          searchRows(false), menuRows()};
    auto& rows = design.controls;
    const auto add = [&rows](const std::vector<ui::ControlDesign>& more) {
        rows.insert(rows.end(), more.begin(), more.end());
    };
    // "Attiva modifiche" turns into "Disattiva modifiche" on this form and is its way out of edit
    // mode: a second button with the same words beside it is not shown.
    std::vector<ui::ControlDesign> edit = editRows();
    for (ui::ControlDesign& row : edit)
        if (row.name == "cmdDisattiva") row.flags |= ui::kHidden;
    add(edit);
    add({
        // in  name      left   top  width height caption                flags
        {"",  "Check3",  4260,  1080,  1920,  kBox, "modifica componente", ui::kDisabled},
        {"",  "Check4",  6240,  1080,  1920,  kBox, "aggiungi componente", ui::kDisabled},
        {"",  "Check5",  8220,  1080,  1920,  kBox, "cancella componente", ui::kDisabled},
    });
    add(panelRows());
    addMemberPanel(rows, "Frame2", "AGGIUNGI COMPONENTE",
                   {"Text3", "Text5", "Text4", "Text7", "Text2", "Text6", "Text9", "Text8"});
    addMemberPanel(rows, "Frame3", "CANCELLA COMPONENTE",
                   {"Text11", "Text13", "Text12", "Text15", "Text10", "Text14", "Text17", "Text16"});
    add(saveRows());
    return design;
}

}  // namespace stations
