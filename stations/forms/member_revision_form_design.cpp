// The revision forms as designed: where each shared control stands, its caption, its tab order and
// what starts hidden or disabled. The grid and the three panels share the lower part of the form.
#include "stations/forms/member_revision_form.h"

namespace stations {
namespace {

// Heights that keep a line centred together with the 255 of the labels. On the first line a label
// at 150, a box at 120 and a button at 90 all have their middle at 277.5, so changing one height
// means moving the tops that go with it.
constexpr int kBox = 315;
constexpr int kButton = 375;
// The member's address wraps over two lines (its 60 characters do not fit one).
constexpr int kAddress = 615;

}  // namespace

// An empty first column puts the control on the form itself, and an empty name marks a plain
// caption that no handler refers to. The order of the rows is the tab order.
std::vector<ui::ControlDesign> MemberRevisionForm::searchRows(bool stationList) const {
    std::vector<ui::ControlDesign> rows = {
        // in  name             left   top  width height caption             flags
        {"",  "",                120,   150,  1400,  255, "Tipo di Elezione"},
        {"",  "Combo1",         1560,   120,  2700, kBox},
        {"",  "",               4380,   150,   400,  255, "Del"},
        {"",  "Combo3",         4800,   120,  1300, kBox},
        {"",  "txtDataEle",     6180,   120,  1000, kBox, "",                ui::kCentred},
    };
    // Combo4 has to go in here, between the date and the station number, to get its place in the
    // tab order. It fills 7260 to 8060, just short of the next caption at 8160; without it the gap
    // stays empty and nothing else moves.
    if (stationList) rows.push_back({"", "Combo4", 7260, 120, 800, kBox});
    // txtComposto stands inside its own caption: lblFormato runs from 2400 to 5400 and the box
    // from 3300 to 3705, so the run of blanks in the caption is part of the layout. The step
    // buttons start disabled until a search enables them.
    const std::vector<ui::ControlDesign> rest = {
        {"",  "",               8160,   150,   900,  255, "Seggio n."},
        {"",  "txtSeggio",      9060,   120,   600, kBox, "",                ui::kRightAligned},
        {"",  "cmdRicerca",     9840,    90,  1500, kButton, "Ricerca"},
        {"",  "cmdAnnulla",    11460,    90,  1700, kButton, "Annulla Ricerca"},
        {"",  "",                120,   630,  1400,  255, "Seggi costituiti"},
        {"",  "txtSeggiSu",     1560,   600,   600, kBox, "",                ui::kRightAligned | ui::kDisabled},
        {"",  "lblFormato",     2400,   630,  3000,  255, "Formato da           componenti"},
        {"",  "txtComposto",    3300,   600,   405, kBox, "",                ui::kCentred | ui::kDisabled},
        {"",  "",               5580,   630,  1300,  255, "Tipo di tariffa"},
        {"",  "Combo2",         6900,   600,  2700, kBox, "",                ui::kDisabled},
        {"",  "cmdPrecedente",  9840,   570,  1500, kButton, "Precedente",   ui::kDisabled},
        {"",  "cmdSuccessivo", 11460,   570,  1700, kButton, "Successivo",   ui::kDisabled},
    };
    rows.insert(rows.end(), rest.begin(), rest.end());
    return rows;
}

// Both start disabled: there is nothing to edit until cmdRicerca_Click enables cmdAttiva.
std::vector<ui::ControlDesign> MemberRevisionForm::editRows() const {
    return {
        // Wide enough for "Disattiva modifiche", which both can read.
        {"",  "cmdAttiva",       120,  1050,  1980, kButton, "Attiva modifiche",    ui::kDisabled},
        {"",  "cmdDisattiva",   2160,  1050,  1980, kButton, "Disattiva modifiche", ui::kDisabled},
    };
}

// The grid ends at 5340 and Frame1 begins at 5460, so both can be seen at once. Controls in Frame1
// are placed from the frame's own corner, not the form's. The grid starts disabled, as in search
// mode, and startEditing enables it.
std::vector<ui::ControlDesign> MemberRevisionForm::panelRows() const {
    // The substitute's boxes repeat the left edges of the member's (120, 3240, 6360, 10680) and
    // start hidden, captions included. The taller address box ends at 1575, only 45 above Check2,
    // so it has little room to grow. txtPercent sits in the blanks of lblPercent's caption, before
    // the % sign.
    return {
        {"",        "MSFlexGrid1",   120,  1560, 13800, 3780, "", ui::kDisabled},
        {"",        "Frame1",        120,  5460, 13800, 3600, "Modifica componente", ui::kHidden},
        {"Frame1",  "",              120,   330,  1100,  255, "Componente"},
        {"Frame1",  "Text1",        1260,   300,   500, kBox, "",                  ui::kDisabled},
        {"Frame1",  "txtCompo",     1860,   300,  1300, kBox, "",                  ui::kDisabled},
        {"Frame1",  "txtSiNo",      3240,   300,   500, kBox, "",                  ui::kDisabled},
        {"Frame1",  "",              120,   720,  3000,  255, "Cognome"},
        {"Frame1",  "txtComponente", 120,   960,  3000, kBox},
        {"Frame1",  "",             3240,   720,  3000,  255, "Nome"},
        {"Frame1",  "txtNome",      3240,   960,  3000, kBox},
        {"Frame1",  "",             6360,   720,  4200,  255, "Indirizzo"},
        {"Frame1",  "txtIndirizzo", 6360,   960,  4200, kAddress},
        {"Frame1",  "",            10680,   720,  2000,  255, "Codice Fiscale"},
        {"Frame1",  "txtFisc",     10680,   960,  2000, kBox},
        {"Frame1",  "",              120,  1380,  1500,  255, "Importo"},
        {"Frame1",  "txtImporto",    120,  1620,  1500, kBox, "",                  ui::kRightAligned},
        {"Frame1",  "Check1",       1860,  1620,  3900, kBox, "Compilare il sostituto del componente"},
        {"Frame1",  "Check2",       6000,  1620,  3900, kBox, "Rimuovere il sostituto del componente", ui::kHidden},
        {"Frame1",  "lblSostituto",  120,  2100,  3000,  255, "Cognome",          ui::kHidden},
        {"Frame1",  "txtSostituto",  120,  2340,  3000, kBox, "",                 ui::kHidden},
        {"Frame1",  "lblNomeS",     3240,  2100,  3000,  255, "Nome",             ui::kHidden},
        {"Frame1",  "txtNomeS",     3240,  2340,  3000, kBox, "",                 ui::kHidden},
        {"Frame1",  "lblIndirizzo2",6360,  2100,  4200,  255, "Indirizzo",        ui::kHidden},
        {"Frame1",  "txtIndirizzo2",6360,  2340,  4200, kBox, "",                 ui::kHidden},
        {"Frame1",  "lblFisc2",    10680,  2100,  2000,  255, "Codice Fiscale",   ui::kHidden},
        {"Frame1",  "txtFisc2",    10680,  2340,  2000, kBox, "",                 ui::kHidden},
        {"Frame1",  "lblImporto2",   120,  2760,  1500,  255, "Importo",          ui::kHidden},
        {"Frame1",  "txtImporto2",   120,  3000,  1500, kBox, "",                 ui::kRightAligned | ui::kHidden},
        {"Frame1",  "lblPercent",   1860,  3030,  3600,  255, "Compenso in percentuale           %", ui::kHidden},
        {"Frame1",  "txtPercent",   4020,  3000,   560, kBox, "",                 ui::kRightAligned | ui::kHidden},
    };
}

// On the same line as the edit buttons, but a table of its own so that a form can put rows between
// the two in the tab order. cmdAnnulla1 ends at 13920, level with the right edge of the grid.
// Label19 is never seen: it only carries a value.
std::vector<ui::ControlDesign> MemberRevisionForm::saveRows() const {
    return {
        {"",  "cmdSalva",      10200,  1050,  1780, kButton, "Salva Modifiche", ui::kDisabled},
        {"",  "cmdAnnulla1",   12060,  1050,  1860, kButton, "Annulla",         ui::kDisabled},
        {"",  "Label19",           0,     0,   300,  255, "",                ui::kHidden},
    };
}

// The calculator's entry starts disabled, while "Esci" has no flag and can be used from the start.
std::vector<ui::MenuDesign> MemberRevisionForm::menuRows() const {
    return {{"mnuCodFisc", "Codice Fiscale", ui::kDisabled}, {"mnuEsci", "Esci"}};
}

}  // namespace stations
