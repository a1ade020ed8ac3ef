#include "core/number_readers.h"

#include <cmath>
#include <limits>
#include <string>

namespace core {

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

int digitValue(char c, int base) {
    int value = -1;
    if (isDigit(c)) value = c - '0';
    else if (c >= 'a' && c <= 'f') value = c - 'a' + 10;
    else if (c >= 'A' && c <= 'F') value = c - 'A' + 10;
    return value < base ? value : -1;
}

// "&H1F", "&O17": the digits that follow, as far as they go.
double leadingRadixNumber(std::string_view text, int base) {
    double value = 0;
    for (char c : text) {
        const int digit = digitValue(c, base);
        if (digit < 0) break;
        value = value * base + digit;
    }
    return std::isfinite(value) ? value : 0;
}

template <typename Whole>
std::optional<Whole> toWhole(const std::optional<DecimalDigits>& value) {
    if (!value) return std::nullopt;
    const auto whole = value->roundedTo(0, Rounding::HalfToEven).toScaled(0);
    if (!whole || *whole < std::numeric_limits<Whole>::min() || *whole > std::numeric_limits<Whole>::max())
        return std::nullopt;
    return static_cast<Whole>(*whole);
}

// Digits in which every "." stands before exactly three digits, after a first group of one to
// three ("1.234", "12.345.678"); digits without a point pass as they are.
bool pointsGroupThousands(std::string_view whole) {
    if (whole.find('.') == std::string_view::npos) return true;
    std::size_t group = 0;
    bool firstGroup = true;
    for (const char c : whole) {
        if (c == '.') {
            if (group == 0 || group > 3 || (!firstGroup && group != 3)) return false;
            group = 0;
            firstGroup = false;
        } else if (isDigit(c)) {
            ++group;
        } else {
            return false;
        }
    }
    return group == 3;
}

}  // namespace

double leadingNumber(std::string_view text) {
    std::string s;
    for (char c : text)
        if (c != ' ' && c != '\t' && c != '\n') s += c;

    if (s.size() >= 2 && s[0] == '&') {
        if (s[1] == 'H' || s[1] == 'h') return leadingRadixNumber(std::string_view(s).substr(2), 16);
        if (s[1] == 'O' || s[1] == 'o') return leadingRadixNumber(std::string_view(s).substr(2), 8);
        return 0;
    }

    std::size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    std::size_t digits = 0;
    for (; i < s.size() && isDigit(s[i]); ++i) ++digits;
    if (i < s.size() && s[i] == '.')
        for (++i; i < s.size() && isDigit(s[i]); ++i) ++digits;
    if (digits == 0) return 0;
    std::size_t end = i;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        std::size_t j = i + 1;
        if (j < s.size() && (s[j] == '+' || s[j] == '-')) ++j;
        if (j < s.size() && isDigit(s[j])) {
            while (j < s.size() && isDigit(s[j])) ++j;
            end = j;
        }
    }
    const auto number = DecimalDigits::parse(std::string_view(s).substr(0, end));
    const auto value = number ? number->toDouble() : std::nullopt;
    return value.value_or(0);
}

std::optional<DecimalDigits> readLocaleDecimal(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return std::nullopt;
    text = text.substr(first, text.find_last_not_of(" \t") - first + 1);

    std::string ascii;
    std::size_t i = 0;
    if (text[i] == '+' || text[i] == '-') ascii += text[i++];
    bool digitSeen = false;
    bool commaSeen = false;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (isDigit(c)) {
            ascii += c;
            digitSeen = true;
        } else if (c == '.' && digitSeen && !commaSeen) {
            // thousands grouping: ignored
        } else if (c == ',' && !commaSeen) {
            ascii += '.';
            commaSeen = true;
        } else {
            break;
        }
    }
    if (!digitSeen) return std::nullopt;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ascii += 'e';
        for (++i; i < text.size(); ++i) ascii += text[i];  // the exponent must be all that is left
    } else if (i != text.size()) {
        return std::nullopt;
    }
    return DecimalDigits::parse(ascii);
}

std::optional<DecimalDigits> readAmountDecimal(std::string_view text) {
    // A point groups thousands only where it stands before exactly three digits of the whole part,
    // after a first group of one to three: "1.234,50", "12.345.678". "7.5", "1.2345", "12..5" or
    // "1,5.0" are a slip of the keys or a decimal point by habit, not an amount.
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return std::nullopt;
    std::string_view whole = text.substr(first, text.find_last_not_of(" \t") - first + 1);
    if (whole.front() == '+' || whole.front() == '-') whole.remove_prefix(1);
    const std::size_t comma = whole.find(',');
    if (whole.find('.', comma == std::string_view::npos ? whole.size() : comma) != std::string_view::npos)
        return std::nullopt;
    if (!pointsGroupThousands(whole.substr(0, comma))) return std::nullopt;
    return readLocaleDecimal(text);
}

std::optional<double> readLocaleNumber(std::string_view text) {
    const auto value = readLocaleDecimal(text);
    return value ? value->toDouble() : std::nullopt;
}

std::optional<std::int64_t> readWholeNumber(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return std::nullopt;
    text = text.substr(first, text.find_last_not_of(" \t") - first + 1);
    const bool negative = text.front() == '-';
    if (text.front() == '+' || text.front() == '-') text.remove_prefix(1);
    if (text.empty() || !isDigit(text.front()) || !pointsGroupThousands(text)) return std::nullopt;
    std::int64_t value = 0;
    for (const char c : text) {
        if (c == '.') continue;
        if (!isDigit(c) || value > (std::numeric_limits<std::int64_t>::max() - 9) / 10) return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return negative ? -value : value;
}

namespace {
template <typename Whole>
std::optional<Whole> inRange(std::optional<std::int64_t> value) {
    if (!value || *value < std::numeric_limits<Whole>::min() || *value > std::numeric_limits<Whole>::max())
        return std::nullopt;
    return static_cast<Whole>(*value);
}
}  // namespace

std::optional<std::int16_t> readWholeNumber16(std::string_view text) { return inRange<std::int16_t>(readWholeNumber(text)); }
std::optional<std::int32_t> readWholeNumber32(std::string_view text) { return inRange<std::int32_t>(readWholeNumber(text)); }

std::optional<std::int16_t> toWholeNumber16(double value) { return toWhole<std::int16_t>(DecimalDigits::fromDouble(value)); }
std::optional<std::int32_t> toWholeNumber32(double value) { return toWhole<std::int32_t>(DecimalDigits::fromDouble(value)); }

std::optional<Currency> readCurrency(std::string_view text) {
    const auto value = readAmountDecimal(text);
    if (!value) return std::nullopt;
    return Currency::fromDecimal(*value, Rounding::HalfToEven);
}

bool showsZeroAmount(std::string_view text) {
    const auto amount = readCurrency(text);
    return amount && *amount == Currency{};
}

}  // namespace core
