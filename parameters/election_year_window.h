#pragma once
// Which election date folders the adjustment and re-rating pickers keep: those whose two-digit
// year, compared as text, lies from "04" to "90"; with the re-rating panel open, only this year's.
#include <string>
#include <string_view>

namespace parameters {

// `dateFolder` as listed ("05-06-09"); `thisYear` the two digits of the current year.
bool keptInYearWindow(std::string_view dateFolder, bool currentYearOnly, std::string_view thisYear);

// The two digits of today's year on this computer's clock.
std::string currentTwoDigitYear();

}  // namespace parameters
