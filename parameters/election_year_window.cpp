/*
 * Decides from the last two characters of an election date folder whether a picker keeps it, and
 * supplies the current year in the same two-digit text form.
 */
#include "parameters/election_year_window.h"

#include "core/blanks.h"

#include <ctime>

namespace parameters {

bool keptInYearWindow(std::string_view dateFolder, bool currentYearOnly, std::string_view thisYear) {
    const std::string_view trimmed = core::trimBlanks(dateFolder);
    const std::string_view year = trimmed.size() < 2 ? trimmed : trimmed.substr(trimmed.size() - 2);
    // Texts, not numbers: "1" lies above "04" and "9x" above "90".
    if (year < "04" || year > "90") return false;
    return !currentYearOnly || year == thisYear;
}

std::string currentTwoDigitYear() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // tm_year counts from 1900: 109 for 2009 gives 9, written as "09".
    const int yy = (local.tm_year + 1900) % 100;
    return {static_cast<char>('0' + yy / 10), static_cast<char>('0' + yy % 10)};
}

}  // namespace parameters
