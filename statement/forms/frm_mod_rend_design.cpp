// The revision form as designed: the statement's fourteen rows in one frame, each item's amount at
// the right end of its row, the election and the commands on the right. Form_Load then locks the
// items until a search and "Modifica".
#include "statement/forms/frm_mod_rend.h"
#include "statement/forms/frm_mod_rend_design.h"

namespace statement {
namespace {

using ui::kDisabled;
using ui::kHidden;
using ui::kRightAligned;

// A row starts 120 inside Frame1, so 120 + 15360 ends at 15480 and leaves the same 120 before that
// frame's right edge at 15600. The height has to stay under the 640 step of rowTop, or
// neighbouring rows overlap; at 620 there are 20 units between them.
constexpr int kRowWidth = 15360, kRowHeight = 620;
// An amount ends at 13320 + 1935 = 15255, short of the row's right edge at 15480. Text1 and
// txtSpeciali sit inside their row's frame rather than in Frame1, so their entries take off the
// row's own left, 120, to land in the same column: 120 + 13200 = 13320. The share boxes end at 120
// + 11460 + 1500 = 13080, so moving this column left by more than 240 would run it into them.
constexpr int kAmountLeft = 13320, kAmountWidth = 1935;  // in the outer frame
// Heights only. Two share boxes are stacked in one row at tops 60 and 330: with 255 the upper one
// ends at 315 and the lower at 585, inside the row's 620. The 285 of a full amount box would not
// do there, since the upper one would end at 345, over the top of the lower.
constexpr int kBox = 285, kShareBox = 255, kButton = 435;
// The two sharing options stacked inside a row, clear of its caption line and its bottom edge.
constexpr int kOptionTop = 150, kOptionBelow = 360, kOptionHeight = 210;

// Row k, 1 to 14, within the outer frame.
constexpr int rowTop(int k) { return 240 + (k - 1) * 640; }
// For amounts placed directly in Frame1. Row 8 starts at 240 + 7 * 640 = 4720, so its amount would
// be at 4840, which is where Text1 also lands with its plain 120 inside Frame19. The entry of
// txtAcconti writes 8040 out, equal to amountTop(13) = 7920 + 120, so a change to the step or to
// this offset has to be carried over to it by hand.
constexpr int amountTop(int k) { return rowTop(k) + 120; }

}  // namespace

// Each entry's position is counted from the container named in its first column, an empty name
// being the form itself, and a container is listed before what it holds. Hidden entries still
// matter to the form's logic: Label14 and Label4 serve as flags through their captions and must
// start empty, because gateOpen tests the first for emptiness and Check1_Click compares the second
// with "M". Likewise txtCarico, inside the hidden Frame18, holds the share that cmdRicerca_Click
// takes off the overtime for "Politiche_Comunali".
ui::FormDesign modRendDesign() {
    // Left edge of the command panel Frame16: margin, width of Frame1, gap, which gives 15840. The
    // 15600 is written again in the entry of Frame1, so widening that frame means changing both.
    constexpr int panel = 120 + 15600 + 120;
    // The form is 15840 + 2700 + 240 = 18780 wide, leaving 240 to the right of the panel, and 120
    // + 9300 + 900 = 10320 high, leaving 900 below Frame1. Some entries share a place on purpose
    // of the layout by type: Label15 and Label9 are two captions for txtCartRegione, and both
    // start hidden until one is called for. The four sharing options start both hidden and
    // disabled, and the two are lifted separately: layOut shows them for the types that split an
    // expense, and Check1_Click enables them once "Modifica" is ticked. txtDataEle lies over
    // Combo2 but is 300 narrower, so the combo's right end stays uncovered.
    return {"Borvantide     Modifica Rendiconto", panel + 2700 + 240, 120 + 9300 + 900, {
        // in         name               left          top          width         height  caption  flags
        {"",         "Frame1",            120,          120,        15600,        9300},
        // The rows; the amounts in the order the Tab key walks them.
        {"Frame1",   "Frame4",            120,      rowTop(1),  kRowWidth, kRowHeight,
         "Compenso lavoro straordinario al personale comunale compresi i contributi previdenziali IRAP ed INAIL"},
        {"Frame1",   "txtStraordinario", kAmountLeft, amountTop(1), kAmountWidth, kBox, "", kRightAligned},
        {"Frame1",   "Frame2",            120,      rowTop(2),  kRowWidth, kRowHeight,
         " Onorari ai componenti dei seggi elettorali"},
        {"Frame1",   "txtOnorari",       kAmountLeft, amountTop(2), kAmountWidth, kBox, "", kRightAligned},
        {"Frame1",   "Frame17",           120,      rowTop(3),  kRowWidth, kRowHeight,
         "Onorari ai componenti dei seggi elettorali speciali"},
        {"Frame17",  "txtSpeciali",      kAmountLeft - 120, 120, kAmountWidth, kBox, "", kRightAligned},
        {"Frame1",   "Frame3",            120,      rowTop(4),  kRowWidth, kRowHeight,
         "Rimborso spese ai presidenti di seggio"},
        {"Frame3",   "Label5",           5400,  150, 1500, 240, "Maggiorazione", kHidden},
        {"Frame1",   "txtIndennità",     kAmountLeft, amountTop(4), kAmountWidth, kBox, "", kRightAligned},
        {"Frame1",   "Frame7",            120,      rowTop(5),  kRowWidth, kRowHeight,
         "Stampati non forniti dallo Stato"},
        {"Frame7",   "Label1",          10700,   90,  700, 240, "Stato"},
        {"Frame7",   "txtTotStato",     11460,   60, 1500, kShareBox, "", kRightAligned},
        {"Frame7",   "txtTotProv",      11460,   60, 1500, kShareBox, "", kRightAligned},
        {"Frame7",   "Label10",          7800,  360, 3600, 240, "di cui a totale carico della Provincia", kRightAligned},
        {"Frame7",   "txtTotComune",    11460,  330, 1500, kShareBox, "", kRightAligned},
        {"Frame1",   "txtStampanti",     kAmountLeft, amountTop(5), kAmountWidth, kBox, "", kRightAligned},
        {"Frame1",   "Frame8",            120,      rowTop(6),  kRowWidth, kRowHeight,
         "Trasporti, allestimento seggi "},
        {"Frame1",   "txtTrasporti",     kAmountLeft, amountTop(6), kAmountWidth, kBox, "", kRightAligned},
        {"Frame1",   "Frame10",           120,      rowTop(7),  kRowWidth, kRowHeight,
         "Disciplina propaganda elettorale"},
        {"Frame1",   "txtDisciplina",    kAmountLeft, amountTop(7), kAmountWidth, kBox, "", kRightAligned},
        {"Frame1",   "Frame19",           120,      rowTop(8),  kRowWidth, kRowHeight,
         "Assunzioni a tempo determinato"},
        {"Frame19",  "Text1",            kAmountLeft - 120, 120, kAmountWidth, kBox, "", kRightAligned},
        {"Frame1",   "Frame9",            120,      rowTop(9),  kRowWidth, kRowHeight, "Spese postali"},
        {"Frame9",   "Label13",           120,  300, 5000, 300, ""},
        {"Frame9",   "Label15",         10700,   90,  700, 240, "Comune", kHidden},
        {"Frame9",   "Label9",          10700,   90,  700, 240, "REGIONE", kHidden},
        {"Frame9",   "txtCartRegione",  11460,   60, 1500, kShareBox, "", kRightAligned | kHidden | kDisabled},
        {"Frame9",   "Label12",         10700,  360,  700, 240, "Stato", kHidden},
        {"Frame9",   "txtCartStato",    11460,  330, 1500, kShareBox, "", kRightAligned | kHidden | kDisabled},
        {"Frame1",   "txtAssunzioni",    kAmountLeft, amountTop(9), kAmountWidth, kBox, "", kRightAligned},
        {"Frame1",   "Frame11",           120,      rowTop(10), kRowWidth, kRowHeight, "CABINE ELETTORALI  "},
        {"Frame11",  "Label16",           120,  330, 5000, 240, ""},
        {"Frame1",   "txtNecessità",     kAmountLeft, amountTop(10), kAmountWidth, kBox, "", kRightAligned},
        {"Frame1",   "Frame12",           120,      rowTop(11), kRowWidth, kRowHeight, "Ulteriori spese"},
        {"Frame1",   "txtMissioni",      kAmountLeft, amountTop(11), kAmountWidth, kBox, "", kRightAligned},
        {"Frame1",   "Frame14",           120,      rowTop(13), kRowWidth, kRowHeight, " Acconti già corrisposti"},
        {"Frame14",  "Label11",          5400,  120, 5900, 240, "", kRightAligned},
        {"Frame14",  "Label17",          5400,  360, 5900, 240, "", kRightAligned},
        {"Frame14",  "txtFraz",         11460,  180, 1500, kShareBox, "", kRightAligned | kHidden | kDisabled},
        {"Frame1",   "txtAcconti",       kAmountLeft, 8040, kAmountWidth, kBox, "", kRightAligned},

        // The commands.
        {"",         "Frame16",          panel,  120, 2700, 4300},
        {"Frame16",  "Label2",            120,  300, 2460, 240, "Elezione"},
        {"Frame16",  "Combo1",            120,  570, 2460, 315},
        {"Frame16",  "Label3",            120, 1020, 2460, 240, "Del"},
        {"Frame16",  "Combo2",            120, 1290, 2460, 315},
        {"Frame16",  "txtDataEle",        120, 1305, 2160, kBox},
        {"Frame16",  "cmdRicerca",        120, 1860, 2460, kButton, "Ricerca"},
        {"Frame16",  "Label14",           120, 1860,  300, 240, "", kHidden},
        {"Frame16",  "cmdAnnulla",        120, 2400, 2460, kButton, "Annulla"},
        {"Frame16",  "Check1",            120, 2960, 2460, 315, "Modifica"},
        {"Frame16",  "cmdSalva",          120, 3420, 2460, kButton, "Salva"},
        {"Frame16",  "Label4",            120, 3420,  300, 240, "", kHidden},

        // Computed amounts.
        {"Frame1",   "Frame13",           120,      rowTop(12), kRowWidth, kRowHeight, "TOTALE"},
        {"Frame1",   "txtTotale",        kAmountLeft, amountTop(12), kAmountWidth, kBox, "", kRightAligned},
        {"Frame1",   "Frame15",           120,      rowTop(14), kRowWidth, kRowHeight},
        {"Frame1",   "txtDifferenza",    kAmountLeft, amountTop(14), kAmountWidth, kBox, "", kRightAligned},

        // The sharing options, and what is never shown.
        {"Frame7",   "Option1",          5400, kOptionTop, 5200, kOptionHeight,
         "L'importo totale sarà ripartito 1/3 Regione  e  2/3 Stato", kHidden | kDisabled},
        {"Frame7",   "Option2",          5400, kOptionBelow, 2400, kOptionHeight, "Senza Riparto", kHidden | kDisabled},
        {"Frame9",   "Option3",          5400, kOptionTop, 5200, kOptionHeight,
         "L'importo totale sarà ripartito 1/3 Regione  e  2/3 Stato", kHidden | kDisabled},
        {"Frame9",   "Option4",          5400, kOptionBelow, 2400, kOptionHeight, "Senza Riparto", kHidden | kDisabled},
        {"Frame3",   "txtMagMis",        7000,  120, 1500, kShareBox, "", kRightAligned | kHidden},
        {"Frame1",   "Frame18",           120,      rowTop(1),  kRowWidth, kRowHeight,
         "Compenso lavoro straordinario al personale comunale ", kHidden},
        {"Frame18",  "Label6",            120,  300, 3600, 240, "+IRAP ed INAIL a totale carico:"},
        {"Frame18",  "Label8",           5400,  300,  900, 240, "STATO"},
        {"Frame18",  "txtCarico",        6360,  270, 1500, kShareBox, "", kRightAligned},
        {"Frame18",  "Label7",           8400,  300, 1000, 240, "REGIONE", kHidden},
        {"Frame18",  "txtCarico2",       9480,  270, 1500, kShareBox, "", kRightAligned | kHidden | kDisabled},
        {"Frame1",   "Frame5",            120,      rowTop(2),  kRowWidth, kRowHeight,
         "a disposizione per altre spese ", kHidden | kDisabled},
        {"Frame5",   "Frame6",            120,  240, 3000, 300},
        {"Frame1",   "txtAta",           kAmountLeft, amountTop(2), kAmountWidth, kBox, "",
         kRightAligned | kHidden | kDisabled},
    }, {
        {"mnuEsci", "Esci"},
    }};
}

}  // namespace statement
