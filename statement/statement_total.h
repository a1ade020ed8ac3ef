#pragma once
// The statement's total, the reduced amount of the one election whose items count five sixths,
// and the balance against the advances already paid. Every amount is a box's text; an empty box
// counts 0 and a text that is no amount counts 0 too (the forms refuse such a text when a box is
// left, and the save looks again before it writes).
#include "core/currency.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace statement {

// Each computation gives nothing when the amounts leave the range of money the files can hold.

// The items of the total, each rounded to the cent, added exactly.
std::optional<core::Currency> statementTotal(std::span<const std::string_view> items);

// The date the picker shows for the one election whose items the State pays five sixths of.
inline constexpr std::string_view kFiveSixthsDate = "12-06-22";

// The election whose items the State pays five sixths of: the type picker's and the date
// picker's texts exactly as they stand.
bool isFiveSixthsElection(std::string_view typePicker, std::string_view datePicker);

// Each reduced item taken to five sixths and rounded to the cent on its own, plus the postal
// expenses and the booths in full, each rounded to the cent.
std::optional<core::Currency> fiveSixthsAmount(std::span<const std::string_view> reducedItems, std::string_view postal,
                                std::string_view booths);

// The base less the advances, rounded to the cent.
std::optional<core::Currency> statementBalance(std::string_view base, std::string_view advances);

// The caption of the balance's frame: "Differenza a debito" when the advances exceed the base,
// "Differenza a credito" when they fall short; equal amounts keep `current`.
std::string balanceCaption(std::string_view base, std::string_view advances, std::string_view current);

}  // namespace statement
