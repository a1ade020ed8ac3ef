// Where the controls of the period-date revision form stand, their captions and their tab order:
// the search on top; the current situation, the new dates and the situation after the change side
// by side, a row per period; below them the considerations, the authorisation dates and the buttons.
#include "overtime/forms/frm_mod_date.h"

#include "platform/ui/form_design.h"

#include <array>
#include <string>

namespace overtime {
namespace {

// The three frames side by side share this top and height and end at 720 + 3150 = 3870, just above
// Frame4 at 3960. A greater height means moving Frame4 down as well.
constexpr int kFrameTop = 720;
constexpr int kFrameHeight = 3150;
constexpr int kHeadTop = 330;
// Stands below the fifth period, whose boxes end at 2260 + 315 = 2575. The count box ends at 2700
// + 315 = 3015, still inside the frame height of 3150.
constexpr int kCountTop = 2700;

// Periods count from 1 and the result is relative to the frame, not to the form: period 1 stands
// at 660, period 3 at 660 + 2 * 400 = 1460, period 5 at 2260. The three frames use the same rows,
// so a period reads straight across them.
int rowTop(int period) { return 660 + (period - 1) * 400; }
// Periods 4 and 5 start hidden; for the first three the flag is 0, which changes nothing when
// combined with the others.
unsigned extra(int period) { return period >= 4 ? ui::kHidden : 0u; }

const std::array<const char*, 5> kPeriodCaptions{"1\u00b0 Periodo", "2\u00b0 Periodo", "3\u00b0 Periodo",
                                                 "4\u00b0 Periodo", "5\u00b0 Periodo"};
// Middle part of the date box names, which do not carry a number: "txt" + "Sec" + "Dal" gives
// txtSecDal, and a further "M" gives txtSecDalM. The spelling has to match the names the header
// gives its controls.
const std::array<const char*, 5> kPeriodNames{"Primo", "Sec", "Ter", "Quartus", "Pentium"};

// Name of a numbered control: n("txtUti", 3) gives "txtUti3".
std::string n(const char* prefix, int period) { return prefix + std::to_string(period); }

}  // namespace

ui::FormDesign frmModDate::design() const {
    // The rows of the search come first, from searchRows(), and those of this form are appended to
    // them.
    ui::FormDesign design{"Borvantide    Modifica date periodi lavoro straordinario", 18240, 8640, searchRows(), {
        {"mnuEsci", "Esci"},
    }};
    auto& rows = design.controls;
    const unsigned off = ui::kDisabled;
    const unsigned figure = ui::kRightAligned;

    // "Situazione Elezione attuale": dates and figures of each period.
    rows.push_back({"", "Frame1", 120, kFrameTop, 7800, kFrameHeight, "Situazione Elezione attuale"});
    rows.push_back({"Frame1", "lblMonteOre", 120, kHeadTop, 1100, 255, "Monte ore"});
    const std::array<const char*, 6> heads{"Dal", "Al", "Individuale", "Mensile", "Utilizzato", "Residuo"};
    // Runs parallel to the captions above: the same index c picks the name, the caption and the
    // column, so the two lists must keep one order.
    const std::array<const char*, 6> headNames{"lblDal", "lblAl", "lblIndi", "lblMens", "lblUti", "lblRes"};
    for (int c = 0; c < 6; ++c) rows.push_back({"Frame1", headNames[c], 1260 + c * 1080, kHeadTop, 1000, 255, heads[c]});
    // Written out because the labels of periods 4 and 5 do not follow the numbering of the first
    // three. The other label lists below are written out for the same reason.
    const std::array<const char*, 5> currentLabels{"lblPeriodo1", "lblPeriodo2", "lblPeriodo3", "Label33", "Label38"};
    for (int k = 1; k <= 5; ++k) {
        // A label is 255 high and a box 315, so the label is set (315 - 255) / 2 = 30 lower to
        // stand level with the middle of its box.
        rows.push_back({"Frame1", currentLabels[k - 1], 120, rowTop(k) + 30, 1100, 255, kPeriodCaptions[k - 1], extra(k)});
        // The order is that of the heads. The two dates must stay first, since the alignment below
        // goes by position: from index 2 on a box holds a figure.
        const std::array<std::string, 6> boxes{std::string("txt") + kPeriodNames[k - 1] + "Dal",
                                               std::string("txt") + kPeriodNames[k - 1] + "Al",
                                               n("txtIndi", k), n("txtMens", k), n("txtUti", k), n("txtRes", k)};
        // The dates as typed, the figures right-aligned.
        for (int c = 0; c < 6; ++c)
            rows.push_back({"Frame1", boxes[c], 1260 + c * 1080, rowTop(k), 1000, 315, "", off | extra(k) | (c >= 2 ? figure : 0u)});
    }
    rows.push_back({"Frame1", "lblNumDip", 120, kCountTop + 30, 1100, 255, "Dipendenti"});
    rows.push_back({"Frame1", "txtNumDip", 1260, kCountTop, 1000, 315, "", off | figure});

    // "Date da modificare": a tick box and the new dates of each period.
    rows.push_back({"", "Frame2", 8040, kFrameTop, 3540, kFrameHeight, "Date da modificare"});
    rows.push_back({"Frame2", "lblDalM", 1360, kHeadTop, 1000, 255, "Dal"});
    rows.push_back({"Frame2", "lblAlM", 2420, kHeadTop, 1000, 255, "Al"});
    const std::array<const char*, 5> newLabels{"lblPeriodoM1", "lblPeriodoM2", "lblPeriodoM3", "Label35", "Label37"};
    for (int k = 1; k <= 5; ++k) {
        rows.push_back({"Frame2", newLabels[k - 1], 120, rowTop(k) + 30, 900, 255, kPeriodCaptions[k - 1], extra(k)});
        // The tick boxes and the new dates all start locked.
        rows.push_back({"Frame2", n("Check", k), 1060, rowTop(k), 255, 315, "", off | extra(k)});
        rows.push_back({"Frame2", std::string("txt") + kPeriodNames[k - 1] + "DalM", 1360, rowTop(k), 1000, 315, "", off | extra(k)});
        rows.push_back({"Frame2", std::string("txt") + kPeriodNames[k - 1] + "AlM", 2420, rowTop(k), 1000, 315, "", off | extra(k)});
    }

    // "Situazione Elezione dopo la modifica": the new limit and figures of each period.
    rows.push_back({"", "Frame3", 11700, kFrameTop, 6300, kFrameHeight, "Situazione Elezione dopo la modifica"});
    rows.push_back({"Frame3", "lblMonteOreD", 120, kHeadTop, 1000, 255, "Monte ore"});
    const std::array<const char*, 5> headsD{"Limite ", "Individuale", "Mensile", "Utilizzato", "Residuo"};
    const std::array<const char*, 5> headNamesD{"lblLimite", "lblIndiD", "lblMensD", "lblUtiD", "lblResD"};
    for (int c = 0; c < 5; ++c) rows.push_back({"Frame3", headNamesD[c], 1180 + c * 1000, kHeadTop, 950, 255, headsD[c]});
    const std::array<const char*, 5> afterLabels{"lblPeriodoD1", "lblPeriodoD2", "lblPeriodoD3", "Label34", "Label39"};
    for (int k = 1; k <= 5; ++k) {
        rows.push_back({"Frame3", afterLabels[k - 1], 120, rowTop(k) + 30, 1000, 255, kPeriodCaptions[k - 1], extra(k)});
        const std::array<std::string, 5> boxes{n("txtLimite", k), n("txtIndiD", k), n("txtMensD", k), n("txtUtiD", k),
                                               n("txtResD", k)};
        // No dates here, so all five boxes are right-aligned. The last one starts at 1180 + 4 *
        // 1000 = 5180 and ends at 6080, inside the frame width of 6300.
        for (int c = 0; c < 5; ++c) rows.push_back({"Frame3", boxes[c], 1180 + c * 1000, rowTop(k), 900, 315, "", off | figure | extra(k)});
    }
    rows.push_back({"Frame3", "lblNumDipD", 120, kCountTop + 30, 1000, 255, "Dipendenti"});
    rows.push_back({"Frame3", "txtNumDipD", 1180, kCountTop, 900, 315, "", off | figure});

    // "Considerazioni": the over-limit list, the verdict and the counts per period.
    rows.push_back({"", "Frame4", 120, 3960, 7800, 3900, "Considerazioni"});
    rows.push_back({"Frame4", "List1", 120, 300, 4600, 3450});
    rows.push_back({"Frame4", "List2", 4860, 300, 2800, 1500});
    rows.push_back({"Frame4", "Label29", 4860, 1920, 900, 255, "", ui::kHidden});
    const std::array<const char*, 5> counts{"Label30", "Label31", "Label32", "Label36", "Label40"};
    // Here k counts from 0, and the labels run in one line from 4860 to 4860 + 4 * 560 = 7100.
    // They have no caption at first, and those of periods 4 and 5 are not hidden.
    for (int k = 0; k < 5; ++k) rows.push_back({"Frame4", counts[k], 4860 + k * 560, 2400, 500, 255});

    // The authorisation dates and the buttons.
    rows.push_back({"", "lblDecreto", 8040, 4110, 2800, 255, "Data decreto di pubblicazione"});
    rows.push_back({"", "txtDataDecreto", 10920, 4080, 1035, 315, "", off});
    rows.push_back({"", "Check6", 12060, 4080, 1600, 315, "Modifica data", off});
    rows.push_back({"", "lblDetermina", 8040, 4590, 2800, 255, "Data determina di autorizzazione"});
    rows.push_back({"", "txtDataDetermina", 10920, 4560, 1035, 315, "", off});
    rows.push_back({"", "Check7", 12060, 4560, 1600, 315, "Modifica data", off});
    // Set halfway between the decree row and the determination row, as the one button serves both
    // dates.
    rows.push_back({"", "cmdSalva2", 13800, 4260, 1200, 435, "Salva", off});
    rows.push_back({"", "cmdModifica", 8040, 5400, 2400, 435, "Applica modifica date", off});
    rows.push_back({"", "cmdSalva", 10560, 5400, 2000, 435, "Salva modifiche", off});
    rows.push_back({"", "cmdStampa", 12680, 5400, 2200, 435, "Stampa resoconto", off});
    return design;
}

}  // namespace overtime
