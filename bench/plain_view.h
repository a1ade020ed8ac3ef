#pragma once
// The yardstick of a list or a search on the desktop: the same rows in a plain Qt view, Qt's own
// list (one column) or table widget, filled, shown and drawn offscreen, with nothing of the program.
#include <string>
#include <vector>

namespace bench {

using PlainRows = std::vector<std::vector<std::string>>;   // the cells of each row

// The time to fill such a view with `rows` and draw it, with row `pick` made current when given
// (as a pick in a list), in milliseconds.
double plainViewMilliseconds(const PlainRows& rows, int pick = -1);

}  // namespace bench
