#pragma once
// Column widths that hold their values: a column whose widest value (with its padding) does not
// fit the width its definition gives it takes the room it needs, first from the columns whose
// values leave room over, then from the free width of the page beside a table narrower than it.
// Only what the page cannot hold at all is left short, shared by the columns that need more.
#include <vector>

namespace report {

// `widths` as the definition gives them, `needs` the width of each column's widest value, both in
// the same unit as `pageWidth`; returns the widths to lay the table out with.
std::vector<double> fitColumnWidths(const std::vector<double>& widths, const std::vector<double>& needs, double pageWidth);

}  // namespace report
