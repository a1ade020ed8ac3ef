// Where the controls of the printouts form stand, their captions and their tab order.
#include "printouts/forms/frm_tutte_stampe.h"

namespace printouts {
namespace {

// Height of the combo boxes and text boxes. It works together with kButton in the top row: boxes
// stand at 540 and buttons at 480, and 540 + 315/2 and 480 + 435/2 both come to 697.5, so they
// share one centre line. Changing either height means moving one of the two tops as well.
constexpr int kBox = 315;
// Height of the buttons. The printout buttons mostly follow each other at steps of 540 (1560,
// 2100, 2640), which leaves 105 between two of them; a height of 540 or more would make neighbours
// touch or overlap.
constexpr int kButton = 435;
// Width of both columns. The left one runs from 240 to 5040 and the right one from 5400 to 10200,
// inside the form's 10560; widening it by more than 360 pushes the left column into the right one.
constexpr int kWide = 4800;
// Height of a check box, the same 255 that the label rows write out as a number.
constexpr int kTick = 255;

}  // namespace

// Builds the whole layout as one value and touches no control itself. Rows are tied to the form's
// members by name alone, so a name here has to match the string its member is constructed with in
// the class.
ui::FormDesign frmTutteStampe::design() const {
    using ui::kHidden;
    // The first column names the container, empty for the form itself, and positions count from
    // that container: Combo3 at 120, 600 in Frame1, which stands at 5400, 3600, appears at 5520,
    // 4200 on the form. Frame1 and Frame2 fill the same rectangle, and txtSeggiSu and txtSpeciali
    // the same place, so showing both of a pair puts one over the other. The adjustment buttons
    // and the fifth period's box start hidden.
    return {"Borvantide     Stampe", 10560, 8160, {
        // in       name                left   top  width height caption                                          flags
        {"",       "Label1",             240,   240,  3000,  255, "Tipo di Elezione"},
        {"",       "Combo1",             240,   540,  3000, kBox},
        {"",       "Label2",            3480,   240,  1500,  255, "Del"},
        {"",       "Combo4",            3480,   540,  1500, kBox},
        {"",       "txtDataEle",        5160,   540,  1200, kBox},
        {"",       "cmdAnteprima",      6600,   480,  1500, kButton, "Ricerca"},
        {"",       "cmdRiavvia",        8280,   480,  1920, kButton, "Annulla Ricerca"},

        {"",       "Label3",             240,  1200, kWide,  255, "Compenso lavoro straordinario"},
        {"",       "cmdImpegno",         240,  1560, kWide, kButton, "IMPEGNO DI SPESA"},
        {"",       "cmdDetermina",       240,  2100, kWide, kButton, "LIQUIDAZIONE PER DETERMINAZIONE"},
        {"",       "cmdLRendiconto",     240,  2640, kWide, kButton, "LIQUIDAZIONE PER RENDICONTO"},
        {"",       "cmdContributi",      240,  3180, kWide, kButton, "CONTRIBUTI E RITENUTE (allegato A)"},
        {"",       "cmdConguaglio",      240,  3720, kWide, kButton, "CONGUAGLIO",                                 kHidden},
        {"",       "cmdCongA",           240,  4260, kWide, kButton, "Contributi e ritenute conguaglio (Allegato A)", kHidden},
        {"",       "cmdRendiconto",      240,  4980, kWide, kButton, "RENDICONTO"},
        {"",       "cmdCongRend",        240,  5520, kWide, kButton, "CONGUAGLIO RENDICONTO",                      kHidden},
        {"",       "Check5",             240,  6240,  1440, kTick, "Tutti"},
        {"",       "Check6",            1800,  6240,  1440, kTick, "1° periodo"},
        {"",       "Check7",            3360,  6240,  1440, kTick, "2° periodo"},
        {"",       "Check8",             240,  6600,  1440, kTick, "3° periodo"},
        {"",       "Check9",            1800,  6600,  1440, kTick, "4° periodo"},
        {"",       "Check10",           3360,  6600,  1440, kTick, "5° periodo",                                   kHidden},

        {"",       "Label4",            5400,  1200, kWide,  255, "Seggi"},
        {"",       "cmdSSeggio",        5400,  1560, kWide, kButton, "ANTEPRIMA SINGOLO SEGGIO"},
        {"",       "cmdTSeggi",         5400,  2100, kWide, kButton, "STAMPA TUTTI I SEGGI"},
        {"",       "Check1",            5400,  2760,  1440, kTick, "Normali"},
        {"",       "Check2",            5400,  3120,  1440, kTick, "Speciali"},
        {"",       "Check3",            7080,  2760,  1440, kTick, "1° Turno"},
        {"",       "Label14",           7080,  3120,  1440,  255, "Seggi inseriti"},
        {"",       "txtSeggiSu",        8640,  3060,   960, kBox},
        {"",       "txtSpeciali",       8640,  3060,   960, kBox},
        {"",       "Frame1",            5400,  3600, kWide,  2040},
        {"Frame1", "Label5",             120,   240,  4560,  255, "Seleziona il numero del seggio da stampare"},
        {"Frame1", "Combo3",             120,   600,  1500, kBox},
        {"Frame1", "txtSeggio",         1800,   600,   960, kBox},
        {"Frame1", "cmdStampa",          120,  1200,  1800, kButton, "Stampa"},
        {"Frame1", "Command2",          2160,  1200,  1800, kButton, "Annulla"},
        {"",       "Frame2",            5400,  3600, kWide,  2040},
        {"Frame2", "Label6",             120,   240,  4560,  255, "Seleziona il numero del seggio Speciale da stampare"},
        {"Frame2", "Combo2",             120,   600,  1500, kBox},
        {"Frame2", "cmdStampaSpeciali",  120,  1200,  1800, kButton, "Stampa"},
        {"Frame2", "Command3",          2160,  1200,  1800, kButton, "Annulla"},

        {"",       "lblElezione",        240,  7080,  3000,  255, "",                                              kHidden},
        {"",       "lbldata",           3360,  7080,  3000,  255, "",                                              kHidden},
        {"",       "lblAggio",          6480,  7080,  3000,  255, "",                                              kHidden},
        {"",       "Label7",             240,  7380,   600,  255, "",                                              kHidden},
        {"",       "Label8",             960,  7380,   600,  255, "",                                              kHidden},
        {"",       "Label9",            1680,  7380,   600,  255, "",                                              kHidden},
        {"",       "Label15",           2400,  7380,  1200,  255, "",                                              kHidden},
        {"",       "Label16",           3720,  7380,  1200,  255, "",                                              kHidden},
    }, {
        {"mnuEsci", "Esci"},
    }};
}

}  // namespace printouts
