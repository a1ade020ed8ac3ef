/*
 * Turns the texts of amount boxes into a total, a five-sixths amount, a balance and its caption.
 * The total reads each box through boxAmount; the others read an unrounded double through
 * exactValueOf and round only the finished item or difference. An overflow anywhere in the three
 * money results arrives as CurrencyOverflow, which the function-level try blocks turn into
 * nullopt.
 */
#include "statement/statement_total.h"

#include "core/number_readers.h"
#include "core/number_writers.h"
#include "statement/amount_box.h"

namespace statement {
namespace {

core::Currency valueOf(std::string_view text) { return boxAmount(text).value_or(core::Currency()); }

// A box read the Italian way without rounding, as a comparison or a subtraction reads it.
double exactValueOf(std::string_view text) {
    if (text.empty()) return 0;
    return core::readLocaleNumber(text).value_or(0);
}

}  // namespace

std::optional<core::Currency> statementTotal(std::span<const std::string_view> items) try {
    core::Currency total;
    for (std::string_view item : items) total += valueOf(item);
    return total;
} catch (const core::CurrencyOverflow&) {
    return std::nullopt;
}

bool isFiveSixthsElection(std::string_view typePicker, std::string_view datePicker) {
    return typePicker == "Referendum_Comunali" && datePicker == kFiveSixthsDate;
}

std::optional<core::Currency> fiveSixthsAmount(std::span<const std::string_view> reducedItems,
                                               std::string_view postal, std::string_view booths) try {
    core::Currency amount;
    // Rounding comes after the division and before the addition: 100,00 becomes 83,33, so ten such
    // items give 833,30 and not 833,33.
    for (std::string_view item : reducedItems) amount += core::AmountFormat::round(exactValueOf(item) / 6 * 5);
    return amount + core::AmountFormat::round(exactValueOf(postal)) + core::AmountFormat::round(exactValueOf(booths));
} catch (const core::CurrencyOverflow&) {
    return std::nullopt;
}

std::optional<core::Currency> statementBalance(std::string_view base, std::string_view advances) try {
    return core::AmountFormat::round(exactValueOf(base) - exactValueOf(advances));
} catch (const core::CurrencyOverflow&) {
    return std::nullopt;
}

std::string balanceCaption(std::string_view base, std::string_view advances, std::string_view current) {
    const double due = exactValueOf(base);
    const double paid = exactValueOf(advances);
    // The unrounded values are compared, so a base of 0,004 with no advances reads "Differenza a
    // credito" although its balance rounds to 0,00.
    if (paid > due) return "Differenza a debito";
    if (paid < due) return "Differenza a credito";
    return std::string(current);
}

}  // namespace statement
