/*
 * Turns the text of an amount box into its shown form or its worth through core::AmountFormat,
 * with boxAmount also deciding what counts as an amount.
 */
#include "statement/amount_box.h"

#include "core/malformed_amount.h"
#include "core/number_writers.h"

namespace statement {

std::string normalisedAmountText(std::string_view text) {
    return core::AmountFormat::showText(text.empty() ? std::string_view("0") : text);
}

bool isAmountText(std::string_view text) { return boxAmount(text).has_value(); }

std::optional<core::Currency> boxAmount(std::string_view text) {
    // Only truly empty text is worth zero here; a single blank goes on to readBack and is refused.
    if (text.empty()) return core::Currency();
    return core::AmountFormat::readBack(text);
}

core::Message notAnAmountMessage(std::string_view boxName) { return {core::malformedAmountText(boxName), "Rendiconto"}; }

core::Message amountsTooLargeMessage() { return {"Importi troppo grandi per il rendiconto", "Rendiconto"}; }

}  // namespace statement
