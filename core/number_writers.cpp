#include "core/number_writers.h"

#include "core/number_readers.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>

namespace core {

namespace {

// How a pattern lays a number out: "##,##0.00" is {grouping, 1, 2}, "#####" is {no, 0, 0}.
struct Layout {
    bool grouping;
    std::size_t minIntegerDigits;
    int decimals;
};

constexpr Layout kAmountLayout{true, 1, 2};

Layout layoutOf(NumberPattern pattern) {
    switch (pattern) {
    case NumberPattern::WholeOrBlank: return {false, 0, 0};
    case NumberPattern::Whole: return {false, 1, 0};
    case NumberPattern::TwoDecimals: return {false, 0, 2};
    case NumberPattern::TwoDecimalsWithZero: return {false, 1, 2};
    }
    return {false, 1, 0};
}

// A number already rounded to the layout's decimals, from its sign and its digits before and after
// the decimal comma (either may be short: none before for a zero, fewer after than the layout's).
std::string assemble(bool negative, std::string_view integer, std::string_view fraction, Layout layout) {
    const std::size_t zeros = integer.size() < layout.minIntegerDigits ? layout.minIntegerDigits - integer.size() : 0;
    const std::size_t digits = zeros + integer.size();
    const auto decimals = static_cast<std::size_t>(layout.decimals);
    const std::size_t separators = layout.grouping && digits > 0 ? (digits - 1) / 3 : 0;
    // Sized once and filled in place: amounts are laid out by the hundred thousand.
    std::string text((negative ? 1 : 0) + digits + separators + (decimals > 0 ? 1 + decimals : 0), '0');
    std::size_t at = 0;
    if (negative) text[at++] = '-';
    for (std::size_t i = 0; i < digits; ++i) {
        if (separators > 0 && i > 0 && (digits - i) % 3 == 0) text[at++] = '.';
        text[at++] = i < zeros ? '0' : integer[i - zeros];
    }
    if (decimals > 0) {
        text[at++] = ',';
        fraction.copy(&text[at], std::min(decimals, fraction.size()));
    }
    return text;
}

std::string layOut(const DecimalDigits& value, Layout layout) {
    const DecimalDigits rounded = value.roundedTo(layout.decimals, Rounding::HalfAwayFromZero);
    return assemble(rounded.negative(), rounded.integerDigits(), rounded.fractionDigits(), layout);
}

// The same for `count` units of 10^-scale (scale and the layout's decimals at most 4), in whole
// numbers rather than digits as text: a long report lays out its amounts by the hundred thousand.
std::string layOutScaled(std::int64_t count, int scale, Layout layout) {
    constexpr std::uint64_t kPowers[] = {1, 10, 100, 1000, 10000};
    const bool negative = count < 0;
    std::uint64_t magnitude = negative ? 0 - static_cast<std::uint64_t>(count) : static_cast<std::uint64_t>(count);
    if (layout.decimals < scale) {
        const std::uint64_t dropped = kPowers[scale - layout.decimals];
        const std::uint64_t remainder = magnitude % dropped;
        magnitude = magnitude / dropped + (remainder * 2 >= dropped ? 1 : 0);   // halves away from zero
    } else {
        magnitude *= kPowers[layout.decimals - scale];
    }
    const std::uint64_t unit = kPowers[layout.decimals];
    const std::uint64_t whole = magnitude / unit;
    char integer[24];
    const char* const integerEnd = whole == 0 ? integer : std::to_chars(integer, integer + sizeof integer, whole).ptr;
    const std::size_t integerSize = static_cast<std::size_t>(integerEnd - integer);
    char fraction[4];
    std::uint64_t rest = magnitude % unit;
    for (int at = layout.decimals; at > 0; rest /= 10) fraction[--at] = static_cast<char>('0' + rest % 10);
    return assemble(negative && magnitude != 0, std::string_view(integer, integerSize),
                    std::string_view(fraction, static_cast<std::size_t>(layout.decimals)), layout);
}

std::string layOut(Currency amount, Layout layout) { return layOutScaled(amount.raw(), Currency::kDecimals, layout); }

std::string layOut(double value, Layout layout) {
    // A whole number that its fifteen significant digits hold exactly, as the counts of a report are.
    constexpr double kExactWholes = 1e14;
    if (value == std::trunc(value) && std::fabs(value) < kExactWholes)
        return layOutScaled(static_cast<std::int64_t>(value), 0, layout);
    const auto digits = DecimalDigits::fromDouble(value);
    return digits ? layOut(*digits, layout) : std::string();
}

std::string layOutText(std::string_view text, Layout layout) {
    const auto value = readLocaleDecimal(text);
    return value ? layOut(*value, layout) : std::string(text);
}

std::string plainFixed(const DecimalDigits& value) {
    const std::string integer = value.integerDigits();
    const std::string fraction = value.fractionDigits();
    std::string text(value.negative() ? "-" : "");
    text.append(integer.empty() ? "0" : integer);
    if (!fraction.empty()) text.append(",").append(fraction);
    return text;
}

// "1E+15", "1,5E-05": the mantissa's digits, then the power of ten with at least two digits.
std::string plainScientific(const DecimalDigits& value, int power) {
    const std::string& digits = value.digits();
    std::string text(value.negative() ? "-" : "");
    text.append(digits, 0, 1);
    if (digits.size() > 1) text.append(",").append(digits, 1);
    const int magnitude = power < 0 ? -power : power;
    text.append(power < 0 ? "E-" : "E+").append(magnitude < 10 ? "0" : "").append(std::to_string(magnitude));
    return text;
}

}  // namespace

std::string AmountFormat::show(Currency amount) { return layOut(amount, kAmountLayout); }
std::string AmountFormat::show(double amount) { return layOut(amount, kAmountLayout); }
std::string AmountFormat::showText(std::string_view text) {
    // A text that is not one amount stays as typed, for the check that refuses it.
    const auto value = readAmountDecimal(text);
    return value ? layOut(*value, kAmountLayout) : std::string(text);
}

namespace {

// An amount as the program writes one ("1.234,50", "-12,5", "300"), with at most two decimals and
// fourteen whole digits: read straight, as it needs no rounding. Nothing for any other text, which
// goes the long way; what this reads, the long way reads alike.
std::optional<Currency> plainAmount(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return std::nullopt;
    text = text.substr(first, text.find_last_not_of(" \t") - first + 1);
    const bool negative = text.front() == '-';
    if (text.front() == '+' || text.front() == '-') text.remove_prefix(1);
    const std::size_t comma = std::min(text.find(','), text.size());
    const std::string_view whole = text.substr(0, comma);
    const std::string_view decimals = text.substr(std::min(comma + 1, text.size()));
    if (whole.empty() || whole.front() == '.' || (comma < text.size() && (decimals.empty() || decimals.size() > 2)))
        return std::nullopt;
    std::int64_t units = 0;
    int digits = 0;
    for (const char c : whole) {
        if (c == '.') continue;
        if (c < '0' || c > '9' || ++digits > 14) return std::nullopt;
        units = units * 10 + (c - '0');
    }
    if (whole.find('.') != std::string_view::npos) {
        // A point only where it groups thousands, as the long way takes them.
        std::size_t group = 0;
        bool firstGroup = true;
        for (const char c : whole) {
            if (c != '.') { ++group; continue; }
            if (group == 0 || group > 3 || (!firstGroup && group != 3)) return std::nullopt;
            group = 0;
            firstGroup = false;
        }
        if (group != 3) return std::nullopt;
    }
    std::int64_t hundredths = 0;
    for (std::size_t i = 0; i < 2; ++i) {
        const char c = i < decimals.size() ? decimals[i] : '0';
        if (c < '0' || c > '9') return std::nullopt;
        hundredths = hundredths * 10 + (c - '0');
    }
    const std::int64_t raw = units * Currency::kScale + hundredths * (Currency::kScale / 100);
    return Currency::fromRaw(negative ? -raw : raw);
}

}  // namespace

std::optional<Currency> AmountFormat::readBack(std::string_view text) {
    // Report tables hold their amounts as text: a printout of twenty thousand rows reads them all.
    if (const auto plain = plainAmount(text)) return plain;
    const auto value = readAmountDecimal(text);
    if (!value) return std::nullopt;
    return Currency::fromDecimal(*value, Rounding::HalfAwayFromZero, kAmountLayout.decimals);
}

Currency AmountFormat::round(Currency amount) { return amount.roundedTo(kAmountLayout.decimals, Rounding::HalfAwayFromZero); }
Currency AmountFormat::round(double amount) { return Currency::fromDouble(amount, Rounding::HalfAwayFromZero, kAmountLayout.decimals); }

std::string formatNumber(double value, NumberPattern pattern) { return layOut(value, layoutOf(pattern)); }
std::string formatNumber(Currency value, NumberPattern pattern) { return layOut(value, layoutOf(pattern)); }
std::string formatNumberText(std::string_view text, NumberPattern pattern) { return layOutText(text, layoutOf(pattern)); }

std::string formatPlainNumber(Currency value) { return plainFixed(value.toDecimal()); }

std::string formatPlainNumber(double value) {
    const auto digits = DecimalDigits::fromDouble(value);
    if (!digits) return {};
    if (digits->isZero()) return "0";
    const int power = digits->exponent() + static_cast<int>(digits->digits().size()) - 1;
    return power >= 15 || power < -4 ? plainScientific(*digits, power) : plainFixed(*digits);
}

}  // namespace core
