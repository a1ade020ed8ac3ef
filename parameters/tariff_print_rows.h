#pragma once
// The rows of the tariff printout: the 27 categories from D7 down to A1, each with its three
// tariffs as the boxes show them at the click, saved or not. The legacy rows are never printed.
#include "parameters/tariff_grid.h"
#include "parameters/tariff_table_entry.h"

#include <string>
#include <vector>

namespace parameters {

// One row of the report table "Tabella1".
struct TariffPrintRow {
    std::string Categoria;
    std::string Exqualifica;
    std::string Diurno;
    std::string FestNo;
    std::string NottFe;
};

std::vector<TariffPrintRow> tariffPrintRows(const TariffCaptions& captions, const TariffBoxTexts& boxes);

}  // namespace parameters
