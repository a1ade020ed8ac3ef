#pragma once
// The amount boxes of the statement forms: what leaving one does to its text, and what a box is
// worth wherever the forms add boxes up. The boxes filter no key, so any text can reach them.
#include "core/currency.h"
#include "core/message.h"

#include <optional>
#include <string>
#include <string_view>

namespace statement {

// The text a box is left with: an empty box becomes "0", then the text is shown "##,##0.00"
// ("" → "0,00", "1234,5" → "1.234,50"). A text that is no amount comes back unchanged.
std::string normalisedAmountText(std::string_view text);

// Whether leaving the box with this text is accepted: empty, or an amount the Italian way.
bool isAmountText(std::string_view text);

// What a box adds to a sum: an empty box 0, otherwise its text rounded to the cent as the
// pattern shows it. Nothing for a text that is no amount.
std::optional<core::Currency> boxAmount(std::string_view text);

// The refusal of a box left with a text that is no amount, naming the box (its frame's caption).
core::Message notAnAmountMessage(std::string_view boxName);
// Amounts whose sum leaves the range of money the files can hold.
core::Message amountsTooLargeMessage();

}  // namespace statement
