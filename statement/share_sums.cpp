/*
 * Checks a line typed beside its two shares: the three texts become amounts, the shares are added,
 * and the result is either nothing or the message to show.
 */
#include "statement/share_sums.h"

#include "core/blanks.h"
#include "core/number_writers.h"
#include "statement/amount_box.h"

#include <string>

namespace statement {

std::optional<core::Message> lineApartFromShares(std::string_view lineName, std::string_view line,
                                                 std::string_view firstShare, std::string_view secondShare) {
    const auto amount = boxAmount(line);
    const auto first = boxAmount(firstShare);
    const auto second = boxAmount(secondShare);
    const std::string name(core::trimBlanks(lineName));
    // This must come before the sum, which dereferences both shares. An unreadable share is
    // reported under the line's name, the only name known here.
    if (!amount || !first || !second) return notAnAmountMessage(name);
    core::Currency sum;
    try {
        sum = *first + *second;
    } catch (const core::CurrencyOverflow&) {
        return amountsTooLargeMessage();
    }
    // Equality can be exact because each amount was already rounded to the cent.
    if (*amount == sum) return std::nullopt;
    return core::Message{"\"" + name + "\": l'importo " + core::AmountFormat::show(*amount) +
                             " non è la somma delle quote (" + core::AmountFormat::show(sum) + ")",
                         "Rendiconto"};
}

}  // namespace statement
