// The revision form as designed: where each control stands, its caption, its tab order and what
// starts hidden or disabled. Form_Load then locks what waits for the election and the search.
#include "overtime/forms/frm_mod_straord.h"
#include "overtime/forms/frm_mod_straord_design.h"

#include <string>

namespace overtime {
namespace {

using ui::kDisabled;
using ui::kHidden;

// Height of a one-line box, in twips like the other measures here. The hour boxes stand 300 apart,
// so 285 leaves a gap of 15 between them; a taller box needs the steps in addPeriod widened too.
constexpr int kBox = 285;
// Height shared by the push buttons. The navigation row at 6090 therefore ends at 6525.
constexpr int kButton = 435;
// Three blocks of this width with gaps of 60 fill the left part of the form: they start at 120,
// 4035 and 7950, and the last ends at 11805. The right-hand column starts at 11925 and the
// employee list is 11685 wide to match, so a change here must be carried to those literals.
constexpr int kPeriodWidth = 3855;
// The upper blocks run from 600 to 3255 and the lower ones from 3315 to 5970. The lower top, 3315,
// is written out as a number and does not follow this constant.
constexpr int kPeriodHeight = 2655;

// What differs from one period block to the next: control names and the block's caption. The
// geometry is the same for the five and lives in addPeriod. The members are all plain strings, so
// a name put in the wrong slot still compiles and simply moves that control to another place.
struct PeriodNames {
    // The outer frame holds the other two; caption is the only text here that is shown and is not
    // a control's name.
    const char *frame, *caption, *authorisedFrame, *paidFrame;
    // The boxes beside "Dal" and "Al". A start box reading "//" is how the handlers recognise a
    // period left out of the count.
    const char *start, *end;
    // The index is the kind of hours and pairs with the caption arrays in addPeriod: 0 Feriali, 1
    // Festive, 2 Not/Fe for the authorised ones. checkAuthorisedHours reads its three boxes in the
    // same order, as day, fn and nf.
    const char *authorised[3], *authorisedTotal, *paid[3], *paidTotal;
    // Display fields, not typing boxes. The first three stand beside "limite", "medio" and
    // "mensile" and the handlers read their captions back as input to the hours check; used and
    // residue stand inside the authorised frame.
    const char *maximum, *average, *pool, *used, *residue;
};

// Position is the period number less one: the first three entries go in the upper row, the last
// two in the lower. The numbers inside the names are no guide to the period, as with Label94,
// Label95 and Label98 for the fourth, so look a control up here and not by its name.
constexpr PeriodNames kPeriods[5] = {
    {"Frame1", "1° Periodo", "Frame2", "Frame3", "txtPrimoDal", "txtPrimoAl",
     {"txtAutFer1Per", "txtAutFes1Per", "txtNf1Per"}, "txtTotAut1", {"txtPag1Df", "txtPag1Nf", "txtPag1NeF"},
     "txtTotale1", "Label66", "lblMed1", "lblMens1", "Label59", "Label73"},
    {"Frame4", "2° Periodo", "Frame6", "Frame7", "txtSecDal", "txtSecAl",
     {"txtAutFer2Per", "txtAutFes2Per", "txtNf2Per"}, "txtTotAut2", {"txtPag2Df", "txtPag2Nf", "txtPag2NeF"},
     "txtTotale2", "Label67", "lblMed2", "lblMens2", "Label63", "Label86"},
    {"Frame5", "3° Periodo", "Frame8", "Frame9", "txtTerDal", "txtTerAl",
     {"txtAutFer3Per", "txtAutFes3Per", "txtNf3Per"}, "txtTotAut3", {"txtPag3Df", "txtPag3Nf", "txtPag3NeF"},
     "txtTotale3", "Label68", "lblMed3", "lblMens3", "Label65", "Label89"},
    {"Frame28", "4° Periodo", "Frame29", "Frame30", "txtQuartusDal", "txtQuartusAl",
     {"txtAutFer4Per", "txtAutFes4Per", "txtNf4Per"}, "txtTotAut4", {"txtPag4Df", "txtPag4Nf", "txtPag4NeF"},
     "txtTotale4", "Label94", "Label95", "Label98", "Label41", "Label39"},
    {"Frame10", "5° Periodo", "Frame12", "Frame15", "txtPentiumDal", "txtPentiumAl",
     {"txtAutFer5Per", "txtAutFes5Per", "txtNf5Per"}, "txtTotAut5", {"txtPag5Df", "txtPag5Nf", "txtPag5NeF"},
     "txtTotale5", "Label82", "Label84", "Label85", "Label70", "Label69"},
};

// One period block: dates top left, figures top right, the authorised and the paid hours below.
void addPeriod(ui::FormDesign& design, const PeriodNames& p, int left, int top, unsigned flags) {
    // Each call appends 33 rows, so the five periods add 165. A frame's row comes before the rows
    // placed in it.
    auto& rows = design.controls;
    // The flags go on the outer frame alone. For the fifth period only Frame10 is marked hidden,
    // its boxes and inner frames are not, and the handlers ask Frame10.visible() to learn whether
    // the period is there.
    rows.push_back({"", p.frame, left, top, kPeriodWidth, kPeriodHeight, p.caption, flags});
    // From here left and top are measured inside the named frame, which is why the same numbers
    // serve each block. Captions stand 30 lower than their boxes so that the two texts line up.
    rows.push_back({p.frame, "", 120, 300, 420, 255, "Dal"});
    rows.push_back({p.frame, p.start, 540, 270, 975, kBox});
    rows.push_back({p.frame, "", 120, 630, 420, 255, "Al"});
    rows.push_back({p.frame, p.end, 540, 600, 975, kBox});
    // Caption and figure are paired by index, so both arrays must be reordered together.
    const char* figureCaptions[3] = {"limite", "medio", "mensile"};
    const char* figures[3] = {p.maximum, p.average, p.pool};
    // Three lines of 240 starting at 270 end at 990, just above the inner frames at 1020. A fourth
    // line would run into them.
    for (int k = 0; k < 3; ++k) {
        rows.push_back({p.frame, "", 1800, 270 + 240 * k, 780, 240, figureCaptions[k]});
        rows.push_back({p.frame, figures[k], 2640, 270 + 240 * k, 1095, 240, "", ui::kRightAligned});
    }
    // The two inner frames stand side by side: this one spans 60 to 1995, the paid one 2040 to
    // 3795, inside a block 3855 wide.
    rows.push_back({p.frame, p.authorisedFrame, 60, 1020, 1935, 1575, "Autorizzate"});
    const char* authorisedCaptions[4] = {"Feriali", "Festive", "Not/Fe", "Totale"};
    // Three kinds and then the total, which is a member of its own and so is picked when k reaches
    // 3. The boxes stand at 240, 540, 840 and 1140; the last ends at 1425 in a frame 1575 high.
    for (int k = 0; k < 4; ++k) {
        rows.push_back({p.authorisedFrame, "", 60, 270 + 300 * k, 660, 255, authorisedCaptions[k]});
        rows.push_back({p.authorisedFrame, k < 3 ? p.authorised[k] : p.authorisedTotal, 720, 240 + 300 * k, 375,
                        kBox, "", ui::kRightAligned});
    }
    // A second column to the right of the hour boxes, which end at 1095: each caption has its
    // figure directly below it. checkAuthorisedHours rewrites the used figure on each check that
    // gets past unreadable boxes.
    rows.push_back({p.authorisedFrame, "", 1140, 240, 735, 240, "utilizzate"});
    rows.push_back({p.authorisedFrame, p.used, 1140, 480, 735, 240, "", ui::kRightAligned});
    rows.push_back({p.authorisedFrame, "", 1140, 840, 735, 240, "residue"});
    rows.push_back({p.authorisedFrame, p.residue, 1140, 1080, 735, 240, "", ui::kRightAligned});
    rows.push_back({p.frame, p.paidFrame, 2040, 1020, 1755, 1575, "Pagate"});
    const char* paidCaptions[4] = {"Diurne Feriali", "Nott. o Fest", "Nott. Fest", "Totale"};
    // Same steps as the authorised rows, so the two groups line up across the block. Only the
    // caption column is wider, which moves the boxes to 1260.
    for (int k = 0; k < 4; ++k) {
        rows.push_back({p.paidFrame, "", 60, 270 + 300 * k, 1140, 255, paidCaptions[k]});
        rows.push_back({p.paidFrame, k < 3 ? p.paid[k] : p.paidTotal, 1260, 240 + 300 * k, 375, kBox, "",
                        ui::kRightAligned});
    }
}

}  // namespace

// Builds a fresh table on each call, in four stretches: the heading and menu, the period blocks,
// the two panels below period 3, and then the rest, ending with the overlays and the hidden
// labels.
ui::FormDesign modStraordDesign() {
    // Two pairs share a place. txtDataEle has the corner of cmbElezioni but is 300 narrower,
    // leaving the combo's right end uncovered; txtNameDip and cmbNome have exactly the same
    // rectangle. The table hides none of the four. An empty first column means the control stands
    // on the form itself.
    ui::FormDesign design{"Borvantide     Liquidazione Compenso lavoro straordinario", 19380, 7980, {
        // in   name            left   top  width height caption                 flags
        {"",   "",              120,   150, 1500,  255, "Tipo di elezione"},
        {"",   "Combo1",       1680,   120, 2700,  315},
        {"",   "",             4500,   150,  420,  255, "Del"},
        {"",   "cmbElezioni",  4980,   120, 1455,  315},
        {"",   "txtDataEle",   4980,   120, 1155,  315},
        {"",   "",             6600,   150, 1260,  255, "Dipendente n."},
        {"",   "txtSonoDip",   7920,   120,  615,  315},
        {"",   "",             8700,   150, 1500,  255, "Cognome  e  nome"},
        {"",   "txtNameDip",  10260,   120, 4500,  315},
        {"",   "cmbNome",     10260,   120, 4500,  315},
        {"",   "cmdRicerca",  14880,    60, 1335, kButton, "Ricerca"},
    }, {
        {"mnuEsci", "Esci"},
        {"mnuModifica", "Modifica"},
        {"mnuAutoriz", "Autorizzazione"},
        {"mnuLiqui", "Liquidazione"},
    }};
    // Refers to the list inside design, so the rows addPeriod appends and those appended here form
    // one sequence.
    auto& rows = design.controls;

    // Periods 1 to 3 above, 4 and 5 below the first two; the search panel below period 3, with
    // the phase panel in the same place.
    for (int k = 0; k < 3; ++k) addPeriod(design, kPeriods[k], 120 + k * (kPeriodWidth + 60), 600, 0);
    // Period 4 starts visible and period 5 hidden; openPeriod and closePeriod do nothing for a
    // period whose frame is not visible.
    addPeriod(design, kPeriods[3], 120, 3315, 0);
    addPeriod(design, kPeriods[4], 120 + kPeriodWidth + 60, 3315, kHidden);
    // The left edge of the third column, 7950, so the panels line up under period 3.
    const int panelLeft = 120 + 2 * (kPeriodWidth + 60);
    // Frame21 and Frame24 have the same rectangle and neither is marked hidden here. While Frame24
    // is visible openPeriod opens nothing, so it has to be hidden before hours can be edited.
    rows.insert(rows.end(), {
        {"",        "Frame21",        panelLeft, 3315, kPeriodWidth, kPeriodHeight, "Ricerca"},
        {"Frame21", "Check11",         120,  300, 3600,    315, "Ricerca per nominativo"},
        {"Frame21", "cmdRicerca2",     120,  720, 1755, kButton, "Ricerca per elenco"},
        {"Frame21", "cmdAnnulla3",    1980,  720, 1755, kButton, "Annulla ricerca"},
        {"Frame21", "cmdInserimento",  120, 1260, 1755, kButton, "Inserimento"},
        {"Frame21", "cmdSalva2",      1980, 1260, 1755, kButton, "Salva modifica"},
        {"Frame21", "Check1",          120, 1860, 3600,    315, "Modifica nominativo"},
        {"",        "Frame24",        panelLeft, 3315, kPeriodWidth, kPeriodHeight},
        {"Frame24", "Label55",         120,  240, 3615,    735},
    });
    const char* phaseCaptions[5] = {"1° Periodo", "2° Periodo", "3° Periodo", "4° Periodo", "5° Periodo"};
    // Ordered by period, not by number: Check13 belongs to the fourth and Check2 to the fifth. The
    // authorisation boxes below have the same break, with Check12 and Check3.
    const char* liquidationBoxes[5] = {"Check5", "Check6", "Check7", "Check13", "Check2"};
    const char* authorisationBoxes[5] = {"Check8", "Check9", "Check10", "Check12", "Check3"};
    // Only the fifth box starts hidden, in step with the fifth period's frame. The last box ends
    // at 2505, inside the panel's 2655.
    for (int k = 0; k < 5; ++k)
        rows.push_back({"Frame24", liquidationBoxes[k], 120, 1020 + 300 * k, 1800, 285, phaseCaptions[k],
                        k == 4 ? kHidden : 0u});
    rows.push_back({"Frame24", "cmdAttiva", 2040, 1140, 1695, kButton, "Attiva"});
    rows.push_back({"Frame24", "cmdAnnulla", 2040, 1740, 1695, kButton, "Annulla"});
    // The authorisation set takes the very places of the liquidation set, buttons included, so
    // only one set can be usable at a time. Moving a box or button in one set means moving its
    // twin in the other.
    for (int k = 0; k < 5; ++k)
        rows.push_back({"Frame24", authorisationBoxes[k], 120, 1020 + 300 * k, 1800, 285, phaseCaptions[k],
                        k == 4 ? kHidden : 0u});
    rows.push_back({"Frame24", "cmdAttiva2", 2040, 1140, 1695, kButton, "Attiva"});
    rows.push_back({"Frame24", "cmdAnnulla2", 2040, 1740, 1695, kButton, "Annulla"});

    // Frame25 covers 120 to 11805 by 600 to 5970, exactly the period blocks and the panel. Frame26
    // ends at 5820, past the amounts' buttons and short of the Irpef frame at 5880. The boxes in
    // Frame17 and Frame14 are disabled as well as their frames hidden, so showing a frame does not
    // open its box. openPeriod refuses while cmdRicalcola or cmdSalva is enabled, and neither is
    // disabled here. Among the hidden labels, Label52 receives marks such as "A2" once the second
    // period's authorised hours pass their check.
    rows.insert(rows.end(), {
        // Navigation, below the periods.
        {"",   "cmdPrimo",       120, 6090, 1215, kButton, "Primo"},
        {"",   "cmdPrecedente", 1395, 6090,  615, kButton, "\u25c4"},
        {"",   "cmdSuccessivo", 2070, 6090,  615, kButton, "\u25ba"},
        {"",   "cmdUltimo",     2745, 6090, 1215, kButton, "Ultimo"},
        {"",   "cmdContinua",   4080, 6090, 1455, kButton, "Continua"},
        {"",   "cmdStampe",     5655, 6090, 1455, kButton, "Stampe", kDisabled},

        // Pools and the employee's summary.
        {"",   "",             11925,  630, 2400,  255, "Monte ore mensile"},
        {"",   "txtMonteOre",  14385,  600,  855, kBox, "", ui::kRightAligned},
        {"",   "",             11925,  990, 2400,  255, "Monte ore dipendenti"},
        {"",   "txtMoGlob",    14385,  960,  855, kBox, "", ui::kRightAligned},
        {"",   "",             11925, 1350, 2400,  255, "Monte ore globale"},
        {"",   "txtGlobo",     14385, 1320,  855, kBox, "", ui::kRightAligned},
        {"",   "",             11925, 1710, 2400,  255, "Monte ore utilizzato"},
        {"",   "txtMoUtil",    14385, 1680,  855, kBox, "", ui::kRightAligned},
        {"",   "",             11925, 2070, 2400,  255, "Ore residue"},
        {"",   "txtRestante",  14385, 2040,  855, kBox, "", ui::kRightAligned},
        {"",        "Frame11", 15360,  600, 3765, 1800, "RIEPILOGO ORE AUTORIZZATE"},
        {"Frame11", "",          120,  330, 2520,  255, "Totale ore autorizzate"},
        {"Frame11", "txtTotAut",2760,  300,  855, kBox, "", ui::kRightAligned},
        {"Frame11", "Frame13",   120,  660, 3525, 1020, "Ore eseguite"},
        {"Frame13", "",          120,  300,  780,  255, "Feriali"},
        {"Frame13", "",          960,  300,  780,  255, "Festive"},
        {"Frame13", "",         1800,  300,  780,  255, "Fe/No"},
        {"Frame13", "",         2640,  300,  780,  255, "Totale"},
        {"Frame13", "txtEsegDf", 120,  600,  735, kBox, "", ui::kRightAligned},
        {"Frame13", "txtEsegNof",960,  600,  735, kBox, "", ui::kRightAligned},
        {"Frame13", "txtEsegNef",1800, 600,  735, kBox, "", ui::kRightAligned},
        {"Frame13", "txtTotEseg",2640, 600,  735, kBox, "", ui::kRightAligned},

        // Category and tariffs.
        {"",        "Frame22", 11925, 2520, 7200, 1200, "Parametri"},
        {"Frame22", "cmdTariffe", 120, 270, 1335, kButton, "Tariffe"},
        {"Frame22", "",          1560, 330,  960,  255, "Categoria"},
        {"Frame22", "lblCat",    2520, 300, 1500, kBox},
        {"Frame22", "lblCat2",   4080, 300, 1200, kBox},
        {"Frame22", "",           120, 810,  960,  255, "Feriali"},
        {"Frame22", "txtCompDf", 1140, 780, 1095, kBox, "", ui::kRightAligned},
        {"Frame22", "",          2460, 810,  960,  255, "Festive"},
        {"Frame22", "txtCompNof",3480, 780, 1095, kBox, "", ui::kRightAligned},
        {"Frame22", "",          4800, 810,  960,  255, "Fe/No"},
        {"Frame22", "txtCompNef",5820, 780, 1095, kBox, "", ui::kRightAligned},

        // The employee's amounts.
        {"",   "",             11925, 3870, 2000,  255, "Dovuto"},
        {"",   "txtDovuto",    13965, 3840, 1335, kBox, "", ui::kRightAligned},
        {"",   "",             11925, 4230, 2000,  255, "Contr. prev. Ente"},
        {"",   "txtCpStato",   13965, 4200, 1335, kBox, "", ui::kRightAligned},
        {"",   "",             11925, 4590, 2000,  255, "Irap"},
        {"",   "txtIrap",      13965, 4560, 1335, kBox, "", ui::kRightAligned},
        {"",   "",             11925, 4950, 2000,  255, "Totale spesa"},
        {"",   "txtTotaleSpesa",13965,4920, 1335, kBox, "", ui::kRightAligned},
        {"",   "",             15420, 3870, 2000,  255, "Contr. prev. Dip."},
        {"",   "txtCpDip",     17460, 3840, 1335, kBox, "", ui::kRightAligned},
        {"",   "",             15420, 4230, 2000,  255, "Fondo credito"},
        {"",   "txtFonCre",    17460, 4200, 1335, kBox, "", ui::kRightAligned},
        {"",   "",             15420, 4590, 2000,  255, "Totale contributi"},
        {"",   "txtTotaleContr",17460,4560, 1335, kBox, "", ui::kRightAligned},
        {"",   "txtComplessivo",17460,4920, 1335, kBox, "", ui::kRightAligned | kHidden},
        {"",   "cmdRicalcola", 11925, 5340, 1455, kButton, "Conferma"},
        {"",   "cmdSalva",     13500, 5340, 1455, kButton, "Salva "},

        // The election's IRPEF and INAIL.
        {"",        "Frame19",     11925, 5880, 1695, 720, "Irpef"},
        {"Frame19", "txtIrpef",      120,  300, 1455, kBox, "", ui::kRightAligned},
        {"",        "Frame20",     13680, 5880, 1695, 720, "Totale"},
        {"Frame20", "",              120,  330,  480,  255, "Inail"},
        {"Frame20", "txtInail",      600,  300,  975, kBox, "", ui::kRightAligned},
        {"",        "Frame17",     15435, 5880, 1695, 720, "Inail 1°", kHidden},
        {"Frame17", "",              120,  330,  600,  255, "periodo"},
        {"Frame17", "txtInailUno",   720,  300,  855, kBox, "", ui::kRightAligned | kDisabled},
        {"",        "Frame14",     17190, 5880, 1695, 720, "Inail 2°", kHidden},
        {"Frame14", "",              120,  330,  600,  255, "periodo"},
        {"Frame14", "txtInailDue",   720,  300,  855, kBox, "", ui::kRightAligned | kDisabled},
        {"",        "Label53",     11925, 6690, 3000,  255, "", kHidden},

        // The overlays: the employee list over the periods, the tariff grid over the amounts.
        {"",        "Frame25",       120,  600, 11685, 5370, "Elenco Dipendenti autorizzati"},
        {"Frame25", "Option1",       120,  300, 1400,  285, "1° Periodo"},
        {"Frame25", "Option2",      1620,  300, 1400,  285, "2° Periodo"},
        {"Frame25", "Option3",      3120,  300, 1400,  285, "3° Periodo"},
        {"Frame25", "Option4",      4620,  300, 1400,  285, "4° Periodo"},
        {"Frame25", "Option5",      6120,  300, 1400,  285, "5° Periodo"},
        {"Frame25", "MSFlexGrid1",   120,  660, 11445, 4200},
        {"Frame25", "Text1",         120, 4950, 7000, kBox},
        {"Frame25", "Label90",      7300, 4950, 1000, kBox},
        {"",        "Frame26",     11925,  600, 7200, 5220, "Tariffe dipendenti compenso lavoro straordinario"},
        // Whole rows of the grid's 240 twips and its border: no row is shown cut.
        {"Frame26", "MSFlexGrid2",   120,  300, 6960, 18 * 240 + 60},
        {"Frame26", "Text2",         120, 4800, 3000, kBox},

        // State the handlers pass on, never drawn.
        {"",   "lblPrimo",     16320,  150,  240,  255, "", kHidden},
        {"",   "lblSecondo",   16620,  150,  240,  255, "", kHidden},
        {"",   "lblTerzo",     16920,  150,  240,  255, "", kHidden},
        {"",   "lblQuarto",    17220,  150,  240,  255, "", kHidden},
        {"",   "lblQuinto",    17520,  150,  240,  255, "", kHidden},
        {"",   "Label52",      17820,  150,  480,  255, "", kHidden},
        {"",   "Label37",      15420, 5400,  600,  255, "", kHidden},
        {"",   "Label38",      16080, 5400,  600,  255, "", kHidden},
        {"",   "Label43",      16740, 5400,  600,  255, "", kHidden},
        {"",   "Label47",      17400, 5400,  600,  255, "", kHidden},
    });
    return design;
}

}  // namespace overtime
