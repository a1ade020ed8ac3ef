#include "platform/report/column_fit.h"

#include <algorithm>
#include <cstddef>

namespace report {

std::vector<double> fitColumnWidths(const std::vector<double>& widths, const std::vector<double>& needs, double pageWidth) {
    std::vector<double> fitted = widths;
    const std::size_t count = std::min(widths.size(), needs.size());
    double shortfall = 0;   // what the columns that need more lack
    double spare = 0;       // what the other columns hold beyond their widest value
    double tableWidth = 0;
    for (std::size_t c = 0; c < widths.size(); ++c) tableWidth += widths[c];
    for (std::size_t c = 0; c < count; ++c) {
        if (needs[c] > widths[c]) shortfall += needs[c] - widths[c];
        else spare += widths[c] - needs[c];
    }
    if (shortfall <= 0) return fitted;

    const double fromColumns = std::min(shortfall, spare);
    const double fromPage = std::min(shortfall - fromColumns, std::max(0.0, pageWidth - tableWidth));
    const bool enough = fromColumns + fromPage >= shortfall * (1 - 1e-12);
    // The share of each column's shortfall that can be given: all of it unless the page is too narrow.
    const double given = enough ? 1.0 : (fromColumns + fromPage) / shortfall;
    for (std::size_t c = 0; c < count; ++c) {
        // A column given all it lacks is exactly as wide as its widest value, not a rounding short of it.
        if (needs[c] > widths[c]) fitted[c] = enough ? needs[c] : widths[c] + (needs[c] - widths[c]) * given;
        else if (spare > 0) fitted[c] -= (widths[c] - needs[c]) * fromColumns / spare;
    }
    return fitted;
}

}  // namespace report
