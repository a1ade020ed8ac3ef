#pragma once
// The ways the forms turn the text of a box or a caption into a number. Each rule has its own
// reader; a call site uses the one its rule names. Italian separators whatever the host locale.
#include "core/currency.h"
#include "core/decimal_digits.h"
#include "core/record_bytes.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace core {

// The number a text starts with: blanks, tabs and line feeds are ignored anywhere; then an
// optional sign, digits with "." as the only decimal point and an optional exponent, up to the
// first character that cannot continue the number ("," ends it: "2,5" is 2); "&H" or "&O" starts
// a hexadecimal or octal number instead. No number at the start (the empty text included), or one
// beyond the range of a double, is 0. Used for hour boxes, figure boxes, labels and counters.
double leadingNumber(std::string_view text);
// The hour boxes' name for the same rule.
inline double HourValue(std::string_view text) { return leadingNumber(text); }

// A whole text read as a number the Italian way: blanks around it allowed, optional sign, "."
// between digits groups thousands and is ignored, "," is the decimal sign, optional exponent.
// nullopt for the empty text or anything else ("1.234,50" is 1234.5; "1.5" is 15).
std::optional<DecimalDigits> readLocaleDecimal(std::string_view text);
std::optional<double> readLocaleNumber(std::string_view text);
// The text of an amount box read back as one amount: as readLocaleDecimal, but a "." stands only
// between two digits before the decimal comma. "250,750,00", "12..5" or "1.,5" are no amount:
// nullopt, as for the empty text, never 0 in their place.
std::optional<DecimalDigits> readAmountDecimal(std::string_view text);

// The text of a whole-number box (a count, an order number, a station) read as one whole
// number: blanks around it allowed, an optional sign, then digits, a "." only where it groups
// thousands as in an amount ("1.234"). A decimal comma or a point that groups no three digits
// ("12,5", "12.5"), an exponent ("1e2"), a sign alone or any other character is no whole number:
// nullopt, as for the empty text, never a number made up from part of it.
std::optional<std::int64_t> readWholeNumber(std::string_view text);
// The same, within the range of a 16-bit (or 32-bit) field; out of range → nullopt, and the
// caller leaves its field as it was.
std::optional<std::int16_t> readWholeNumber16(std::string_view text);
std::optional<std::int32_t> readWholeNumber32(std::string_view text);

// A box's text into a 16-bit field of `record` by readWholeNumber16: a text that is no whole
// number leaves the field as it was.
template <class Record>
void setWholeNumber16(Record& record, Int16Field field, std::string_view text) {
    if (const auto value = readWholeNumber16(text)) record.set(field, *value);
}

// A figure already read (a leading number, a quotient) converted to a 16-bit (or 32-bit) whole
// number, halves to even; nullopt when out of range or not finite.
std::optional<std::int16_t> toWholeNumber16(double value);
std::optional<std::int32_t> toWholeNumber32(double value);

// The text of an amount box read directly as currency by readAmountDecimal, keeping up to four
// decimals (a fifth decimal rounds halves to even). Empty or not one amount → nullopt, never 0.
// (Reading back through "##,##0.00", to two decimals, is AmountFormat::readBack.)
std::optional<Currency> readCurrency(std::string_view text);
// Whether a box shows the amount zero ("0,00", "0"): a click into it selects it whole, so that
// what is typed replaces it.
bool showsZeroAmount(std::string_view text);

}  // namespace core
