// The entry form as designed: two columns of statement items, the election panel on the right,
// and the groups that are never shown below them. Form_Load then locks what waits for the start.
#include "statement/forms/frm_ins_rend.h"
#include "statement/forms/frm_ins_rend_design.h"

namespace statement {
namespace {

using ui::kDisabled;
using ui::kHidden;
using ui::kRightAligned;

// The item frames, and the share frames that hold two boxes more.
constexpr int kColumnWidth = 7900, kItemHeight = 735, kShareFrameHeight = 2175;
// Heights of a one-line box and of a panel button. A box placed at 300 inside an item frame ends
// at 615, within the 735 of kItemHeight; a taller box or a lower top has to keep to that limit.
constexpr int kBox = 315, kButton = 435;
// An item's amount sits at the right of its frame.
constexpr int kAmountLeft = 5640, kAmountWidth = 2000;

// Left edges of the two item columns and, after them, the election panel, each 120 past the end of
// what stands before it. A change of kColumnWidth therefore moves the right column, the panel and
// the form's width together, but not the places inside the frames, such as kAmountLeft, which are
// fixed numbers.
constexpr int kLeft = 120;
// 120 + 7900 + 120 = 8140.
constexpr int kRight = kLeft + kColumnWidth + 120;
// 8140 + 7900 + 120 = 16160. The panel frame is 3000 wide and so ends at 19160; the form's width
// adds 240 to that, giving 19400.
constexpr int kPanel = kRight + kColumnWidth + 120;

// Top of the k-th item frame, counted from 0, while every frame above it has the plain height: 735
// plus a gap of 60, so row(0) is 120, row(1) is 915 and row(4) is 3300. Below a share frame this
// no longer holds by itself. The right column's frames after Frame9 therefore add
// kShareFrameHeight + 60: Frame11 stands at 915 + 2235 = 3150, which is 60 below the end of Frame9
// at 3090.
constexpr int row(int k) { return 120 + k * (kItemHeight + 60); }

}  // namespace

// Returns the title, the width and height, the controls and the menu. The first column of a
// control names the frame it sits in, and its left and top count from that frame; an empty one
// puts it on the form itself. The names are those the form class gives its controls, as Frame20
// and cmdAnteprima show, so a rename has to be made in both places.
ui::FormDesign insRendDesign() {
    // First free top under Frame7, the tall frame of the left column: 3300 + 2175 + 60 = 5535. The
    // right column has its tall frame higher up, yet Frame14 at row(4) + 2175 + 60 also stands at
    // 5535, so the two columns are level again from here down.
    const int sharesBottom = row(4) + kShareFrameHeight + 60;
    // Two plain rows follow on each side: 5535 + 2 × 795 = 7125, which is 60 below Frame10 and
    // Frame15, both ending at 7065. A further row in either column needs the 2 raised, or the
    // form's height will not grow with it.
    const int itemsBottom = sharesBottom + 2 * (kItemHeight + 60);
    // The groups that are never shown may lie over the items.
    const int hiddenTop = sharesBottom;
    // Controls that share a place are told apart by visibility alone: txtTotStato and txtTotProv
    // both lie at 3600, 990 in Frame7, and Label11 and Label13 both at 120, 1380 in Frame9. They
    // start hidden, and showing both of a pair would lay one over the other. Go by the frame's
    // caption, not the box's name, to see what an amount is: txtAssunzioni holds the postal cost,
    // while the frame for temporary hires holds Text1. The height comes to 7125 + 60 + 900 = 8085.
    return {"Borvantide    Inserimento Rendiconto", kPanel + 3000 + 240, itemsBottom + 60 + 900, {
        // in         name               left         top  width         height  caption  flags
        // Statement items, left column; the rows are in the order the Tab key walks the boxes.
        {"",         "Frame2",           kLeft,       row(1), kColumnWidth, kItemHeight,
         " Onorari ai componenti dei seggi elettorali"},
        {"Frame2",   "txtOnorari",       kAmountLeft, 300, kAmountWidth, kBox, "", kRightAligned},
        {"",         "Frame4",           kLeft,       row(0), kColumnWidth, kItemHeight,
         "Compenso lavoro straordinario al personale comunale compresi i contributi previdenziali IRAP ed INAIL"},
        {"Frame4",   "txtStraordinario", kAmountLeft, 300, kAmountWidth, kBox, "", kRightAligned},
        {"",         "Frame17",          kLeft,       row(2), kColumnWidth, kItemHeight,
         "Onorari ai componenti dei seggi elettorali speciali"},
        {"Frame17",  "txtSpeciali",      kAmountLeft, 300, kAmountWidth, kBox, "", kRightAligned},
        {"",         "Frame19",          kLeft,       hiddenTop, kColumnWidth, 1215,
         "Compenso lavoro straordinario al personale comunale ", kHidden},
        {"Frame19",  "Label5",            120,  300, 3600, 255, "+IRAP ed INAIL a totale carico:"},
        {"Frame19",  "Label6",            120,  780,  900, 255, "STATO"},
        {"Frame19",  "txtCarico",        1080,  750, 1800, kBox, "", kRightAligned},
        {"",         "Frame3",           kLeft,       row(3), kColumnWidth, kItemHeight,
         "Rimborso spese  ai presidenti di seggio"},
        {"Frame3",   "txtIndennità",     kAmountLeft, 300, kAmountWidth, kBox, "", kRightAligned},
        {"Frame3",   "Label4",            120,  330, 1500, 255, "Maggiorazione", kHidden},
        {"",         "Frame7",           kLeft,       row(4), kColumnWidth, kShareFrameHeight,
         "Stampati non forniti dallo Stato"},
        {"Frame7",   "Label1",           2640, 1020,  900, 255, "Stato", kHidden},
        {"Frame7",   "txtTotStato",      3600,  990, 1800, kBox, "", kRightAligned | kHidden},
        {"Frame7",   "Label9",            120, 1020, 3420, 255, "di cui a totale carico della Provincia", kHidden},
        {"Frame7",   "txtTotProv",       3600,  990, 1800, kBox, "", kRightAligned | kHidden},
        {"Frame7",   "Label10",          2160, 1440, 1380, 255, "del Comune", kHidden},
        {"Frame7",   "txtTotComune",     3600, 1410, 1800, kBox, "", kRightAligned | kHidden},
        {"Frame7",   "txtStampanti",     kAmountLeft, 300, kAmountWidth, kBox, "", kRightAligned},
        {"",         "Frame8",           kLeft,       sharesBottom, kColumnWidth, kItemHeight,
         "Trasporti, allestimento seggi"},
        {"Frame8",   "txtTrasporti",     kAmountLeft, 300, kAmountWidth, kBox, "", kRightAligned},
        {"",         "Frame10",          kLeft,       sharesBottom + kItemHeight + 60, kColumnWidth, kItemHeight,
         "Disciplina propaganda elettorale"},
        {"Frame10",  "txtDisciplina",    kAmountLeft, 300, kAmountWidth, kBox, "", kRightAligned},

        // Right column.
        {"",         "Frame20",          kRight,      row(0), kColumnWidth, kItemHeight,
         "Assunzioni a tempo determinato"},
        {"Frame20",  "Text1",            kAmountLeft, 300, kAmountWidth, kBox, "", kRightAligned},
        {"",         "Frame9",           kRight,      row(1), kColumnWidth, kShareFrameHeight, "Spese postali"},
        {"Frame9",   "Label8",            120,  270, 5400, 255, ""},
        {"Frame9",   "txtAssunzioni",    kAmountLeft, 300, kAmountWidth, kBox, "", kRightAligned},
        {"",         "Frame11",          kRight,      row(1) + kShareFrameHeight + 60, kColumnWidth, kItemHeight,
         "CABINE ELETTORALI "},
        {"Frame11",  "Label14",           120,  330, 3000, 255, ""},
        {"Frame11",  "txtNecessità",     kAmountLeft, 300, kAmountWidth, kBox, "", kRightAligned},
        {"",         "Frame12",          kRight,      row(2) + kShareFrameHeight + 60, kColumnWidth, kItemHeight,
         "Ulteriori spese"},
        {"Frame12",  "txtMissioni",      kAmountLeft, 300, kAmountWidth, kBox, "", kRightAligned},
        {"",         "Frame14",          kRight,      row(4) + kShareFrameHeight + 60, kColumnWidth, kItemHeight,
         " Acconti già corrisposti"},
        {"Frame14",  "Label16",           120,  330, 1500, 255, ""},
        {"Frame14",  "Label17",          1680,  330, 1500, 255, ""},
        {"Frame14",  "txtAcconti",       kAmountLeft, 300, kAmountWidth, kBox, "", kRightAligned},
        {"",         "Frame13",          kRight,      row(3) + kShareFrameHeight + 60, kColumnWidth, kItemHeight,
         "TOTALE"},
        {"Frame13",  "txtTotale",        kAmountLeft, 300, kAmountWidth, kBox, "", kRightAligned},
        {"",         "Frame15",          kRight,      row(5) + kShareFrameHeight + 60, kColumnWidth, kItemHeight},
        {"Frame15",  "Label15",           120,  330, 1500, 255, "Differenza", kHidden},
        {"Frame15",  "txtDifferenza",    kAmountLeft, 300, kAmountWidth, kBox, "", kRightAligned},

        // The election.
        {"",         "Frame16",          kPanel,       120, 3000, 4200},
        {"Frame16",  "Label2",            120,  300, 2700, 255, "Elezione"},
        {"Frame16",  "Combo1",            120,  600, 2700, kBox},
        {"Frame16",  "Label3",            120, 1080, 2700, 255, "Del"},
        {"Frame16",  "Combo2",            120, 1380, 2700, kBox},
        {"Frame16",  "txtDataEle",        120, 1395, 2400, 285},
        {"Frame16",  "cmdAnteprima",      120, 2100, 2700, kButton, "Inserimento"},
        {"Frame16",  "cmdSalva",          120, 2700, 2700, kButton, "Salva"},
        {"Frame16",  "cmdAnnulla",        120, 3300, 2700, kButton, "Annulla"},

        // Reached only through the form's own moves: the Region's overtime, the postal shares,
        // the options, and the boxes that are never shown.
        {"Frame19",  "Label7",           3000,  780, 1000, 255, "REGIONE", kHidden},
        {"Frame19",  "txtCarico2",       4080,  750, 1800, kBox, "", kRightAligned | kHidden | kDisabled},
        {"Frame9",   "Label11",           120, 1380, 1200, 255, "REGIONE", kHidden},
        {"Frame9",   "Label13",           120, 1380, 1200, 255, "COMUNE", kHidden},
        {"Frame9",   "txtCartRegione",   1380, 1350, 1800, kBox, "", kRightAligned | kHidden},
        {"Frame9",   "Label12",          3360, 1380,  900, 255, "STATO", kHidden},
        {"Frame9",   "txtCartStato",     4320, 1350, 1800, kBox, "", kRightAligned | kHidden},
        {"Frame7",   "Option1",           120,  330, 5400, 255,
         "L'importo totale sarà ripartito 1/3 Regione  e  2/3 Stato", kHidden},
        {"Frame7",   "Option2",           120,  630, 2400, 255, "Senza Riparto", kHidden},
        {"Frame9",   "Option3",           120,  630, 2400, 255, "Senza Riparto", kHidden},
        {"Frame9",   "Option4",           120,  930, 5400, 255, "L'importo totale sarà ripartito  al 50%", kHidden},
        {"Frame3",   "txtMagMis",        3600,  300, 1800, kBox, "", kRightAligned | kHidden},
        {"Frame14",  "txtFraz",          3480,  300, 2000, kBox, "", kRightAligned | kHidden | kDisabled},
        {"",         "Frame5",           kRight,      hiddenTop, kColumnWidth, 1215,
         "frame a disposizione per altre spese", kHidden},
        {"Frame5",   "Frame6",            120,  300, 7560, 795},
        {"",         "txtAta",           kRight + kAmountLeft, hiddenTop + 300, kAmountWidth, kBox, "",
         kRightAligned | kHidden},
    }, {
        {"mnuEsci", "Esci"},
    }};
}

}  // namespace statement
