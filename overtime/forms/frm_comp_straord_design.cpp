// Where the controls of the authorisation form stand, their captions and their tab order.
//
// The window fits a 1366x768 screen: the steps that come and go (the decree dates and the period
// calendar on the left, the name correction and the tariff panel on the right) share the band
// below the buttons.
#include "overtime/forms/frm_comp_straord.h"

#include "platform/ui/form_design.h"

#include <algorithm>
#include <array>
#include <string>

namespace overtime {
namespace {

// The buttons end at 6180 + 435 = 6615, so the band starts 105 below them. The tallest panel in
// it, Frame3, ends at 6720 + 2820 = 9540, inside the form height of 10500. Left panels run from
// 120 to 7320 and right ones start at 7560, so one of each side can show together, but two on the
// same side cover each other.
constexpr int kStepTop = 6720;     // the band of the steps that come and go
// The labels of the accepted dates end at 1440 + 255 = 1695, and a period frame 3240 high ends at
// 4980, just above the summary row at 5070. Moving this value or changing the frame height means
// moving that row, and the buttons below it, as well.
constexpr int kPeriodTop = 1740;
// Goes in the flags column of boxes and labels that hold hours, amounts or rates, so that their
// digits line up on the right. Dates and names are left without it.
constexpr unsigned kRight = ui::kRightAligned;
// For controls that start unseen. The frames of periods 4 and 5 do not carry this flag, so the
// design alone does not keep them off the screen.
constexpr unsigned kHidden = ui::kHidden;

}  // namespace

// Builds a description of the form and changes no control, hence const. The row order matters,
// because the tab order follows it. periods_ must be filled before the call: its entries start as
// null pointers, and the loop below follows them to read the control names.
ui::FormDesign frmCompStraord::design() const {
    // The first column names the frame a control stands in, and left empty it means the form
    // itself. Positions inside a frame count from that frame: Label89 has top 330 within Frame9,
    // which itself stands at kStepTop. A frame's row comes before the rows that name it. The
    // second list gives only menu names and captions; which menu sits under which is set by the
    // parent passed to each Menu member in the class.
    ui::FormDesign design{"Borvantide      Inserimento ed autorizzazione del Compenso Lavoro Straordinario", 15480, 10500, {
        // in          name                left   top   width height caption                          flags
        // Election.
        {"",          "Label18",            120,   150,  1500,  255, "Tipo di Elezione"},
        {"",          "Combo1",            1620,   120,  2700,  315},
        {"",          "Label2",            4440,   150,   420,  255, "Del"},
        {"",          "txtDataEle",        4860,   120,  1035,  315},
        {"",          "Label3",            6000,   150,  5160,  255, "Numero dei Dipendenti su cui deve essere operato il calcolo "},
        {"",          "txtNumDip",        11220,   120,   615,  315},
        {"",          "cmdAttiva",        11940,    60,  1455,  435, "Attiva"},
        {"",          "cmdDisattiva",     13500,    60,  1740,  435, "Annulla inserimento"},

        // Decree and determination step.
        {"",          "Frame9",             120, kStepTop, 7200, 1500},
        {"Frame9",    "Label89",            120,   330,  3000,  255, "Data decreto di pubblicazione"},
        {"Frame9",    "txtDataDecreto",    3240,   300,  1035,  315},
        {"Frame9",    "Label90",            120,   750,  3000,  255, "Data determina di autorizzazione"},
        {"Frame9",    "txtDataDetermina",  3240,   720,  1035,  315},
        {"Frame9",    "cmdConferma",       4560,   240,  1455,  435, "Conferma"},
        {"Frame9",    "cmdAnnulla",        4560,   780,  1455,  435, "Annulla"},

        // Period calendar.
        {"",          "Frame20",            120, kStepTop, 7200, 2415, "Periodi"},
        {"Frame20",   "Frame21",            120,   270,  2220, 1080, "1° periodo "},
        {"Frame21",   "lblUnodal",          120,   300,   420,  255, "Dal"},
        {"Frame21",   "txtUnodal",          600,   270,  1035,  315},
        {"Frame21",   "lblUnoal",           120,   690,   420,  255, "Al"},
        {"Frame21",   "txtUnoal",           600,   660,  1035,  315},
        {"Frame20",   "Frame22",           2460,   270,  2220, 1080, "2° periodo "},
        {"Frame22",   "lblDuedal",          120,   300,   420,  255, "Dal"},
        {"Frame22",   "txtDuedal",          600,   270,  1035,  315},
        {"Frame22",   "lblDueal",           120,   690,   420,  255, "Al"},
        {"Frame22",   "txtDueal",           600,   660,  1035,  315},
        {"Frame20",   "Frame23",           4800,   270,  2220, 1080, "3° periodo"},
        {"Frame23",   "lblTredal",          120,   300,   420,  255, "Dal"},
        {"Frame23",   "txtTredal",          600,   270,  1035,  315},
        {"Frame23",   "lblTreal",           120,   690,   420,  255, "Al"},
        {"Frame23",   "txtTreal",           600,   660,  1035,  315},
        {"Frame20",   "Check4",             120,  1440,  2220,  315, "Annulla 1° periodo"},
        {"Frame20",   "Check5",            2460,  1440,  2220,  315, "Annulla 2°  periodo"},
        {"Frame20",   "Check6",            4800,  1440,  2220,  315, "Annulla 3° periodo"},
        {"Frame20",   "Command1",          5865,  1860,  1215,  435, "Conferma"},

        // Employee. The names list comes before the name box in the tab order: leaving a name
        // fixes it and locks the list, and Tab then goes on to the first hour box that the name
        // opened.
        {"",          "Label59",            120,   630,  1300,  255, "Dipendente n."},
        {"",          "txtSonoDip",        1440,   600,   615,  315},
        {"",          "Label4",            2160,   630,  2880,  255, "Cognome e Nome del Dipendente"},
        {"",          "cboDipendenti",     9120,   600,  5895,  315},
        {"",          "txtNameDip",        5100,   600,  3915,  315},
        {"",          "List1",             5100,   960,  5895,  216},

        // Name correction.
        {"",          "Frame16",           7560, kStepTop, 7320, 1500, "Modifica nominativo"},
        {"Frame16",   "Label114",           120,   330,   300,  255, "Da"},
        {"Frame16",   "Text3",              480,   300,  5280,  315},
        {"Frame16",   "Label115",           120,   750,   300,  255, "a"},
        {"Frame16",   "Text4",              480,   720,  5280,  315},
        {"Frame16",   "Command2",          5880,   240,  1335,  435, "Salva"},
        {"Frame16",   "Command3",          5880,   780,  1335,  435, "Annulla"},

        // Pools.
        {"",          "lblMonteOre",        120,  1050,  1900,  255, "Limite indiv. mensile"},
        {"",          "txtMonteOre",       2070,  1020,   735,  315, "",                               kRight},
        {"",          "lblMoGlob",         3120,  1050,  1900,  255, "Monte ore mensile"},
        {"",          "txtMoGlob",         5070,  1020,   735,  315, "",                               kRight},
        {"",          "lblGlobo",          6120,  1050,  1900,  255, "Monte ore globale"},
        {"",          "txtGlobo",          8070,  1020,   735,  315, "",                               kRight},
        {"",          "lblMoUtil",         9120,  1050,  1900,  255, "Monte ore utilizzato"},
        {"",          "txtMoUtil",        11070,  1020,   735,  315, "",                               kRight},
        {"",          "lblRestante",      12120,  1050,  1900,  255, "Monte ore restante"},
        {"",          "txtRestante",      14070,  1020,   735,  315, "",                               kRight},

        // Decree and determination dates once accepted.
        {"",          "Label91",            120,  1440,  2800,  255, "Data decreto di pubblicazione"},
        {"",          "Label93",           2940,  1440,  1100,  255},
        {"",          "Label92",           4200,  1440,  3000,  255, "Data determina di autorizzazione"},
        {"",          "Label94",           7260,  1440,  1100,  255},
    }, {
        // The menus, in the order of the menu bar.
        {"mnuEsci", "Esci"},
        {"mnuModifica", "Varia"},
        {"mnuDate", "Date periodi"},
        {"mnuNome", "Nominativo - Ore - Tariffe"},
        {"mnuNumero", "Numero Dipendenti"},
        {"mnuDipendenti", "Dipendenti inseriti"},
    }};

    // Periods 1 to 5, alike; periods 4 and 5 stand where period 3 stands, and are never shown.
    const std::array<const ui::Frame*, 5> periodFrames{&Frame1, &Frame4, &Frame5, &Frame13, &Frame18};
    // Index 0 is period 1, as in periodFrames and periods_. The three arrays are read with the
    // same index, so a change of order in one must be made in all of them.
    const std::array<const char*, 5> periodCaptions{"1° Periodo", "2° Periodo", "3° Periodo", "4° Periodo",
                                                    "5° Periodo"};
    // The first three follow the order of PeriodControls::hours (Day, Fn, Nf) and the fourth
    // belongs to the total box.
    const std::array<const char*, 4> hourCaptions{"Feriali", "Festive", "Nott. Fest", "Totale"};
    // One caption for each value line, in the order of the values array built in the loop: used,
    // maximum, pool, average, residue. Reordering one list without the other would put a caption
    // beside the wrong number.
    const std::array<const char*, 5> valueCaptions{"Utilizzato", "Limite massimo individuale", " mensile", "medio",
                                                   "Residuo"};
    // All five periods get rows, so the controls of periods 4 and 5 have a place and a parent like
    // the others. Each pass adds the outer frame first, then the dates, the hour boxes and the
    // value lines, and Tab follows that order from dates to hours.
    for (int p = 0; p < 5; ++p) {
        const PeriodControls& period = periods_[p];
        // The outer frame of the period. PeriodControls holds only the inner frame, the one around
        // the hour boxes, which is why the outer ones come from a separate array.
        const std::string frame = periodFrames[p]->name();
        // Used twice: as the name of the inner frame's own row, and as the parent of the hour
        // captions and boxes placed in it.
        const std::string hours = period.frame->name();
        // The reference is needed: with plain auto the rows would be added to a copy and lost at
        // the end of each pass.
        auto& rows = design.controls;
        // Frames are 4920 wide and 5040 apart, so periods 1 to 3 start at 120, 5160 and 10200, and
        // the third ends at 15120, inside the form width of 15480. The min holds periods 4 and 5
        // at 10200; without it period 5 would start at 20280, outside the form.
        rows.push_back({"", frame, 120 + std::min(p, 2) * 5040, kPeriodTop, 4920, 3240, periodCaptions[p]});
        // An empty name marks a fixed caption that has no member in the class, so no handler can
        // reach it by name.
        rows.push_back({frame, "", 120, 300, 420, 255, "Dal"});
        // Taking the name from the control itself ties the row to the same box that the handlers
        // use through periods_.
        rows.push_back({frame, period.start->name(), 600, 270, 1035, 315});
        rows.push_back({frame, "", 1800, 300, 360, 255, "Al"});
        rows.push_back({frame, period.end->name(), 2220, 270, 1035, 315});
        // Ends at 660 + 1000 = 1660, which leaves 60 before the first value line at 1720.
        rows.push_back({frame, hours, 120, 660, 4680, 1000, "Autorizzate"});
        // Four columns 1140 apart: k = 0 to 3 gives lefts of 120, 1260, 2400 and 3540. The last
        // caption ends at 4620, within the 4680 of the inner frame, so a fifth column would not
        // fit.
        for (int k = 0; k < 4; ++k) {
            // hours has three elements, so the fourth column must take the total box; hours[3]
            // would read past the array. Both branches are existing boxes, so the reference binds
            // to one of them and nothing is copied.
            const ui::TextBox& box = k < 3 ? *period.hours[k] : *period.total;
            rows.push_back({hours, "", 120 + k * 1140, 240, 1080, 255, hourCaptions[k]});
            // The blank caption is written out only because the flags come after it in the row.
            rows.push_back({hours, box.name(), 120 + k * 1140, 540, 1035, 315, "", kRight});
        }
        // Same order as valueCaptions, since one index v picks both the caption and the label.
        const std::array<const ui::Label*, 5> values{period.used, period.maximum, period.pool, period.average,
                                                     period.residue};
        // Lines are 285 apart, from 1720 for the hours used to 2860 for the residue. The last ends
        // at 3115, within the frame height of 3240, so a sixth line would need a taller frame.
        for (int v = 0; v < 5; ++v) {
            rows.push_back({frame, "", 120, 1720 + v * 285, 3000, 255, valueCaptions[v]});
            // Starts 120 to the right of where the caption ends (120 + 3000).
            rows.push_back({frame, values[v]->name(), 3240, 1720 + v * 285, 1035, 255, "", kRight});
        }
    }

    // Kept apart from the first table because the period rows must come between the two, so that
    // Tab goes from the hours to the summary, the tariffs and the buttons. cmdStampe and
    // cmdCalcola have the same position and size, so only one of them can be usable at a time. The
    // grid is 9 * 240 + 60 = 2220 high and ends at 2790, just inside the 2820 of Frame3: a tenth
    // row would need a taller panel.
    const std::vector<ui::ControlDesign> rest = {
        // in          name                left   top   width height caption                          flags
        // Summary, tariffs, rates and the buttons.
        {"",          "Frame11",            120,  5070,  3000, 1020, "Riepilogo ore"},
        {"Frame11",   "txtTotAut",          120,   420,  1035,  315, "",                               kRight},
        {"Frame11",   "CmdRiepilogo",      1320,   360,  1455,  435, "Calcola"},
        {"",          "Frame10",           3240,  5070,  5400, 1020, "Compenso orario spettante"},
        {"Frame10",   "Label9",             120,   240,  1600,  255, "Diurne Feriali"},
        {"Frame10",   "txtCompDf",          120,   540,  1215,  315, "",                               kRight},
        {"Frame10",   "Label30",           1860,   240,  1600,  255, "Nott o Fest"},
        {"Frame10",   "txtCompNof",        1860,   540,  1215,  315, "",                               kRight},
        {"Frame10",   "Label31",           3600,   240,  1600,  255, "Nott. Fest"},
        {"Frame10",   "txtCompNef",        3600,   540,  1215,  315, "",                               kRight},
        {"",          "Label57",           8760,  5100,  1400,  255, "Categoria"},
        {"",          "lblCat",            8760,  5460,  1500,  315},
        {"",          "lblCat2",          10320,  5460,   600,  315},
        {"",          "fraAliquote",      11040,  5070,  3960, 1440, "Aliquote contributive (%)"},
        {"fraAliquote", "lblContrPrev",     120,   270,  2880,  255, "Contr. previdenziale ente"},
        {"fraAliquote", "Label37",         3000,   270,   840,  255, "",                               kRight},
        {"fraAliquote", "lblIrapEnte",      120,   555,  2880,  255, "IRAP ente"},
        {"fraAliquote", "Label38",         3000,   555,   840,  255, "",                               kRight},
        {"fraAliquote", "lblContrDip",      120,   840,  2880,  255, "Contr. previdenziale dipendente"},
        {"fraAliquote", "Label43",         3000,   840,   840,  255, "",                               kRight},
        {"fraAliquote", "lblFonCre",        120,  1125,  2880,  255, "Fondo credito"},
        {"fraAliquote", "Label47",         3000,  1125,   840,  255, "",                               kRight},
        {"",          "cmdTariffe",         120,  6180,  1455,  435, "Tariffe"},
        {"",          "cmdSalva",          1680,  6180,  1455,  435, "Salva"},
        {"",          "cmdAggiungi",       3240,  6180,  1455,  435, "Continua"},
        {"",          "cmdStampe",         4800,  6180,  1455,  435, "Stampe"},
        {"",          "Label64",           6480,  6240,  2400,  315},

        // The tariff panel.
        {"",          "Frame3",            7560, kStepTop, 7320, 2820, "Tariffe Dipendenti compenso lavoro straordinario"},
        {"Frame3",    "Label87",            120,   270,  7080,  255},
        // Whole rows of the grid's 240 twips and its border: no row is shown cut.
        {"Frame3",    "MSFlexGrid1",        120,   570,  4200, 9 * 240 + 60},
        {"Frame3",    "Text1",             4440,   570,  1500,  315, "",                               kHidden},
        {"",          "cmdCalcola",        4800,  6180,  1455,  435, "Calcola"},

        // The kind of tariff table, never offered: the secretaries' tariffs are not used.
        {"",          "Check1",               0,     0,  1215,  375, "Segretario Comunale",            kHidden},
        {"",          "Check2",               0,     0,  1215,  375, "Dipendenti",                     kHidden},
        // State only: never seen.
        {"",          "Label58",              0,     0,  1215,  375, "",                               kHidden},
        {"",          "Label67",              0,     0,  1215,  375, "",                               kHidden},
        {"",          "Label78",              0,     0,  1215,  375, "",                               kHidden},
        {"",          "Label79",              0,     0,  1215,  375, "",                               kHidden},
        {"",          "Label81",              0,     0,  1215,  375, "",                               kHidden},
        {"",          "Label82",              0,     0,  1215,  375, "",                               kHidden},
        {"",          "Label83",              0,     0,  1215,  375, "",                               kHidden},
        {"",          "Label88",              0,     0,  1215,  375, "",                               kHidden},
        {"",          "Label113",             0,     0,  1215,  375, "",                               kHidden},
    };
    // Must stay after the loop. The final order is then the top rows, the five periods and these,
    // which is the order Tab follows.
    design.controls.insert(design.controls.end(), rest.begin(), rest.end());
    return design;
}

}  // namespace overtime
