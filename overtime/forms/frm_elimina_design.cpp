// Where the controls of the deletion form stand, their captions and their tab order: the search
// and the list on top, the two grids of figures one above the other, the verdict at the bottom.
#include "overtime/forms/frm_elimina.h"

#include "platform/ui/form_design.h"

#include <array>
#include <string>

namespace overtime {
namespace {

constexpr int kColumnLeft = 2400;   // the first period's column in a grid
constexpr int kColumnStep = 1560;
constexpr int kRowStep = 390;

// One grid of figures: its frame, the employee count, a column per period and a row per figure.
void addGrid(ui::FormDesign& design, const char* frame, const char* title, int top, const char* countCaption,
             const char* count, const std::array<std::string, 5>& periodLabels,
             const std::array<const char*, 5>& periodCaptions, const std::array<std::string, 5>& rowLabels,
             const std::array<const char*, 4>& boxPrefixes) {
    const std::string in = frame;
    design.controls.push_back({"", frame, 120, top, 10560, 2640, title});
    design.controls.push_back({in, countCaption, 120, 330, 1000, 255, "Dipendenti"});
    design.controls.push_back({in, count, 1140, 300, 700, 315, "", ui::kDisabled | ui::kRightAligned});
    for (int k = 0; k < 5; ++k)
        design.controls.push_back({in, periodLabels[k], kColumnLeft + k * kColumnStep, 690, 1440, 255, periodCaptions[k],
                                   k >= 3 ? ui::kHidden : 0u});
    const std::array<const char*, 5> rowCaptions{"Monte ore", "Individuale", "Mensile", "Utilizzato", "Residuo"};
    for (int r = 0; r < 5; ++r)
        design.controls.push_back({in, rowLabels[r], 120, 690 + r * kRowStep, 1800, 255, rowCaptions[r]});
    for (int r = 0; r < 4; ++r)
        for (int k = 0; k < 5; ++k)
            design.controls.push_back({in, boxPrefixes[r] + std::to_string(k + 1), kColumnLeft + k * kColumnStep,
                                       1050 + r * kRowStep, 1200, 315, "",
                                       ui::kDisabled | ui::kRightAligned | (k >= 3 ? ui::kHidden : 0u)});
}

}  // namespace

ui::FormDesign frmElimina::design() const {
    ui::FormDesign design{"Borvantide       Cancellazione Dipendenti NON autorizzati", 10920, 9900, searchRows(), {
        {"mnuEsci", "Esci"},
    }};
    design.controls.insert(design.controls.end(), {
        // in   name              left   top  width height caption                 flags
        {"",   "List1",            120,   720, 5400, 1800},
        {"",   "lblDipendente",   5700,   750, 1500,  255, "Dipendente"},
        {"",   "txtDipendente",   5700,  1020, 4800,  315, "",                   ui::kDisabled},
        {"",   "Label9",          9600,   720,  900,  255, "",                   ui::kHidden},
        {"",   "cmdElimina",      5700,  1500, 2400,  435, "&Cancella dipendente", ui::kDisabled},
    });
    addGrid(design, "Frame1", "Situazione Elezione attuale", 2640, "lblNumDip", "txtNumDip",
            {"lblPeriodo1", "lblPeriodo2", "lblPeriodo3", "Label26", "Label25"},
            {"1\u00b0 Periodo", "2\u00b0 Periodo", "3\u00b0 Periodo ", "4\u00b0 Periodo ", "5\u00b0 Periodo "},
            {"lblMonteOre", "lblIndi", "lblMens", "lblUti", "lblRes"}, {"txtIndi", "txtMens", "txtUti", "txtRes"});
    addGrid(design, "Frame2", "Situazione Elezione dopo la cancellazione", 5400, "lblNumDipD", "txtNumDipD",
            {"lblPeriodoD1", "lblPeriodoD2", "lblPeriodoD3", "Label24", "Label27"},
            {"1\u00b0 Periodo", "2\u00b0 Periodo", "3\u00b0 Periodo", "4\u00b0 Periodo ", "5\u00b0 Periodo "},
            {"lblMonteOreD", "lblIndiD", "lblMensD", "lblUtiD", "lblResD"},
            {"txtIndiD", "txtMensD", "txtUtiD", "txtResD"});
    design.controls.push_back({"", "Frame3", 120, 8160, 10560, 900, "Considerazioni"});
    design.controls.push_back({"Frame3", "Label10", 120, 300, 10300, 500});
    return design;
}

}  // namespace overtime
