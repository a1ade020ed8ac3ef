#pragma once
// The ways the forms write a number into a box, a caption or a message: Italian separators
// ("." groups thousands, "," before the decimals) whatever the host locale. A double is taken at
// its 15 significant digits, as the program shows numbers, and one that is not finite is written
// as the empty text. The patterns round halves away from zero and never show a minus sign on a
// value that rounds to zero.
#include "core/currency.h"

#include <optional>
#include <string>
#include <string_view>

namespace core {

// Money: shown "##,##0.00" (the pattern "###,##0.00" writes the same text), read back through
// that pattern, and rounded by showing and reading back.
struct AmountFormat {
    // 0 → "0,00", 1234.5 → "1.234,50", -3.2 → "-3,20", 0.125 → "0,13".
    static std::string show(Currency amount);
    static std::string show(double amount);
    // A text that reads back as one amount is shown by the pattern ("16,375" → "16,38"); any other
    // text ("12..5", "40,50,00", the empty text) is returned unchanged.
    static std::string showText(std::string_view text);
    // The text read back as one amount (readAmountDecimal) and taken to two decimals as the
    // pattern shows it ("16,375" → 16.38, "1.234,5" → 1234.50). Empty or not one amount
    // ("250,750,00", "12..5") → nullopt, never 0.
    static std::optional<Currency> readBack(std::string_view text);
    // A computed amount to two decimals, halves away from zero. The double form throws
    // CurrencyOverflow beyond the currency range.
    static Currency round(Currency amount);
    static Currency round(double amount);
};

// The other patterns, named for what they write.
enum class NumberPattern {
    WholeOrBlank,         // "#####": 12.5 → "13", -3 → "-3", 0 → ""
    Whole,                // "####0": the same, 0 → "0"
    TwoDecimals,          // "###.#0": 23.8 → "23,80", 0.5 → ",50", 1234.5 → "1234,50"
    TwoDecimalsWithZero,  // "##0.#0": 0.5 → "0,50"
};
std::string formatNumber(double value, NumberPattern pattern);
std::string formatNumber(Currency value, NumberPattern pattern);
// A text that reads as a number the Italian way is written by the pattern; other text is unchanged.
std::string formatNumberText(std::string_view text, NumberPattern pattern);

// Plain number text: decimal comma, no grouping, no trailing zeros ("23,8", "9", "1,65", "7,5",
// "0"). Used for rates, hour counts and totals, and the figures put into messages and captions.
// A double beyond 15 digits before or 4 zeros after the point is written with an exponent
// ("1E+15", "1,5E-05").
std::string formatPlainNumber(Currency value);
std::string formatPlainNumber(double value);

}  // namespace core
