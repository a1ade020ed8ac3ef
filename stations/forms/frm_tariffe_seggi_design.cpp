// Where the controls of the tariffs form stand, their captions and their tab order.
#include "stations/forms/frm_tariffe_seggi.h"

namespace stations {
namespace {

// Height of a one-line box. The combo boxes, the amount boxes and the captioned "Attiva tutte le
// modifiche" ticks share it.
constexpr int kBox = 315;
// Width of an amount box. The tick beside it leaves a gap of 45: txtPresOne starts at 240 and ends
// at 240 + 1455 = 1695, and Check1 starts at 1740. A wider box would run under its tick unless the
// ticks move too.
constexpr int kAmount = 1455;
// Side of the square, captionless ticks. They stand 30 below the top of their amount box, (315 -
// 255) / 2, which centres them on it: box at 1500, tick at 1530.
constexpr int kTick = 255;
// An amount box: right-aligned, locked until its tick unlocks it.
constexpr unsigned kAmountBox = ui::kRightAligned | ui::kDisabled;

}  // namespace

// Each row names its container first, then the control, by the same strings the header gives the
// controls. Left and top count from the container's corner, so Frame4's contents start again at
// 120 although Frame4 itself stands at 2040 inside Frame3. A container's row comes before the rows
// that stand in it, and an empty container name puts a frame on the form itself. An empty caption
// is written out only where flags have to follow it.
ui::FormDesign frmTariffeSeggi::design() const {
    // The width holds both panels: Frame3 starts at 6480, which is 120 past the right edge of
    // Frame1 (120 + 6240), and ends at 12000. The special panel has no Segretari column, so its
    // controls are not a plain shift of the left ones. The amount boxes and both save buttons
    // start disabled.
    return {"Borvantide    Tariffe componenti di seggio", 12315, 5250, {
        // in       name              left   top  width height caption                               flags
        // Normal stations.
        {"",       "Frame1",          120,   120,  6240, 4440, "Seggi Normali"},
        {"Frame1", "Label11",         240,   300,  5700,  255, "TARIFFE COMPONENTI SEGGI NORMALI"},
        {"Frame1", "lblTipo1",        240,   720,  1500,  255, "Tipo di Elezione"},
        {"Frame1", "Combo1",         1800,   690,  3000, kBox},
        {"Frame1", "lblPres1",        240,  1200,  1500,  255, "Presidenti"},
        {"Frame1", "lblSegr1",       2220,  1200,  1500,  255, "Segretari"},
        {"Frame1", "lblScrut1",      4200,  1200,  1500,  255, "Scrutatori"},
        {"Frame1", "txtPresOne",      240,  1500, kAmount, kBox, "",                                  kAmountBox},
        {"Frame1", "Check1",         1740,  1530,  kTick, kTick},
        {"Frame1", "txtSegrOne",     2220,  1500, kAmount, kBox, "",                                  kAmountBox},
        {"Frame1", "Check2",         3720,  1530,  kTick, kTick},
        {"Frame1", "txtScrutOne",    4200,  1500, kAmount, kBox, "",                                  kAmountBox},
        {"Frame1", "Check3",         5700,  1530,  kTick, kTick},
        {"Frame1", "Frame2",          120,  2040,  6000, 1320, "Quota a carico Stato"},
        {"Frame2", "lblMagPres1",     120,   360,  1500,  255, "Presidenti"},
        {"Frame2", "lblMagSesc1",    3000,   360,  2500,  255, "Segretari  e Scrutatori"},
        {"Frame2", "txtMagPres",      120,   720, kAmount, kBox, "",                                  kAmountBox},
        {"Frame2", "Check11",        1620,   750,  kTick, kTick},
        {"Frame2", "txtMagSesc",     3000,   720, kAmount, kBox, "",                                  kAmountBox},
        {"Frame2", "Check12",        4500,   750,  kTick, kTick},
        {"Frame1", "Check7",          240,  3720,  3000, kBox, "Attiva tutte le modifiche"},
        {"Frame1", "cmdSalva",       3900,  3660,  2100,  435, "Salva modifiche",                     ui::kDisabled},
        // Special stations.
        {"",       "Frame3",         6480,   120,  5520, 4440, "Seggi Speciali"},
        {"Frame3", "Label10",         240,   300,  5040,  255, "TARIFFE COMPONENTI SEGGI SPECIALI"},
        {"Frame3", "lblTipo2",        240,   720,  1500,  255, "Tipo di Elezione"},
        {"Frame3", "Combo2",         1800,   690,  3000, kBox},
        {"Frame3", "lblPres2",        240,  1200,  1500,  255, "Presidenti"},
        {"Frame3", "lblScrut2",      2700,  1200,  1500,  255, "Scrutatori"},
        {"Frame3", "txtPresSpecOne",  240,  1500, kAmount, kBox, "",                                  kAmountBox},
        {"Frame3", "Check9",         1740,  1530,  kTick, kTick},
        {"Frame3", "txtScrutSpecOne",2700,  1500, kAmount, kBox, "",                                  kAmountBox},
        {"Frame3", "Check8",         4200,  1530,  kTick, kTick},
        {"Frame3", "Frame4",          120,  2040,  5280, 1320, "Quota a carico Stato"},
        {"Frame4", "lblMagPres2",     120,   360,  1500,  255, "Presidenti"},
        {"Frame4", "lblMagSesc2",    2580,   360,  2500,  255, "Segretari  e Scrutatori"},
        {"Frame4", "txtMagPresSp",    120,   720, kAmount, kBox, "",                                  kAmountBox},
        {"Frame4", "Check14",        1620,   750,  kTick, kTick},
        {"Frame4", "txtMagSescSp",   2580,   720, kAmount, kBox, "",                                  kAmountBox},
        {"Frame4", "Check13",        4080,   750,  kTick, kTick},
        {"Frame3", "Check10",         240,  3720,  3000, kBox, "Attiva tutte le modifiche"},
        {"Frame3", "cmdSalva2",      3300,  3660,  2100,  435, "Salva modifiche",                     ui::kDisabled},
    }, {
        {"mnuEsci", "Esci"},
    }};
}

}  // namespace stations
