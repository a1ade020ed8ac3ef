/*
 * Copies captions and box texts, without reading them as amounts, into report rows that follow the
 * shown order instead of the table's.
 */
#include "parameters/tariff_print_rows.h"

namespace parameters {

std::vector<TariffPrintRow> tariffPrintRows(const TariffCaptions& captions, const TariffBoxTexts& boxes) {
    std::vector<TariffPrintRow> rows;
    rows.reserve(core::kShownTariffRowOrder.size());
    for (std::size_t row : core::kShownTariffRowOrder)
        rows.push_back({captions[row], "-", boxes[row][0], boxes[row][1], boxes[row][2]});
    return rows;
}

}  // namespace parameters
