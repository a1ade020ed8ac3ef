#include "core/currency.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <ostream>
#include <string_view>

namespace core {

namespace {

using Wide = __int128;

constexpr std::int64_t powerOfTen(int exponent) {
    std::int64_t result = 1;
    for (int i = 0; i < exponent; ++i) result *= 10;
    return result;
}

void checkDecimals(int decimals) {
    if (decimals < 0 || decimals > Currency::kDecimals) throw std::invalid_argument("currency keeps 0 to 4 decimals");
}

Currency fromWide(Wide raw) {
    if (raw > std::numeric_limits<std::int64_t>::max() || raw < std::numeric_limits<std::int64_t>::min())
        throw CurrencyOverflow("amount out of the currency range");
    return Currency::fromRaw(static_cast<std::int64_t>(raw));
}

// What a division dropped, from twice its remainder against the divisor.
template <class Whole>
DroppedPart droppedPart(Whole twiceRemainder, Whole divisor) {
    return twiceRemainder == 0         ? DroppedPart::Zero
           : twiceRemainder < divisor  ? DroppedPart::BelowHalf
           : twiceRemainder == divisor ? DroppedPart::Half
                                       : DroppedPart::AboveHalf;
}

// numerator / divisor (divisor > 0) to a whole number by `rounding`.
Wide divideRounded(Wide numerator, Wide divisor, Rounding rounding) {
    // Nearly every amount and divisor fits a machine word, whose division is many times quicker.
    constexpr Wide kWord = std::numeric_limits<std::int64_t>::max();
    if (numerator >= -kWord && numerator <= kWord && divisor <= kWord) {
        const bool negative = numerator < 0;
        const auto magnitude = static_cast<std::uint64_t>(negative ? -numerator : numerator);
        const auto by = static_cast<std::uint64_t>(divisor);
        std::uint64_t quotient = magnitude / by;
        if (roundsUp(rounding, quotient % 2 == 1, droppedPart(2 * (magnitude % by), by))) ++quotient;
        return negative ? -static_cast<Wide>(quotient) : static_cast<Wide>(quotient);
    }
    const bool negative = numerator < 0;
    const Wide magnitude = negative ? -numerator : numerator;
    Wide quotient = magnitude / divisor;
    if (roundsUp(rounding, quotient % 2 == 1, droppedPart<Wide>(2 * (magnitude % divisor), divisor))) ++quotient;
    return negative ? -quotient : quotient;
}

// An amount well inside the currency range, as nearly every one is, rounded with whole numbers:
// the same fifteen significant digits the decimal path reads, the same rounding, without a text
// of digits to take apart. Nothing for any other value, which takes the decimal path.
std::optional<Currency> fromFifteenDigits(double value, Rounding rounding, int decimals) {
    if (!(std::fabs(value) < 1e14)) return std::nullopt;
    char buffer[64];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, 14);
    std::string_view text(buffer, static_cast<std::size_t>(written.ptr - buffer));
    const bool negative = !text.empty() && text.front() == '-';
    if (negative) text.remove_prefix(1);
    // "d.dddddddddddddde±xx"
    if (text.size() < 19 || text[1] != '.' || text[16] != 'e' || (text[17] != '+' && text[17] != '-')) return std::nullopt;
    std::int64_t digits = 0;
    for (std::size_t i = 0; i < 16; ++i) {
        if (i == 1) continue;
        if (text[i] < '0' || text[i] > '9') return std::nullopt;
        digits = digits * 10 + (text[i] - '0');
    }
    int exponent = 0;
    for (std::size_t i = 18; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9' || exponent > 1000) return std::nullopt;
        exponent = exponent * 10 + (text[i] - '0');
    }
    if (text[17] == '-') exponent = -exponent;
    // digits × 10^(exponent - 14), counted in units of the last kept decimal.
    const int shift = exponent - 14 + decimals;
    std::int64_t kept = digits;
    if (shift > 0) {
        kept = digits * powerOfTen(shift);
    } else if (shift < 0) {
        DroppedPart dropped = digits == 0 ? DroppedPart::Zero : DroppedPart::BelowHalf;
        kept = 0;
        if (-shift <= 18) {
            const std::int64_t divisor = powerOfTen(-shift);
            kept = digits / divisor;
            dropped = droppedPart(2 * static_cast<std::uint64_t>(digits % divisor), static_cast<std::uint64_t>(divisor));
        }
        if (roundsUp(rounding, kept % 2 == 1, dropped)) ++kept;
    }
    const std::int64_t raw = kept * powerOfTen(Currency::kDecimals - decimals);
    return Currency::fromRaw(negative ? -raw : raw);
}

}  // namespace

Currency Currency::fromDouble(double value, Rounding rounding, int decimals) {
    checkDecimals(decimals);
    if (const auto quick = fromFifteenDigits(value, rounding, decimals)) return *quick;
    const auto digits = DecimalDigits::fromDouble(value);
    if (!digits) throw CurrencyOverflow("not a finite number");
    const auto amount = fromDecimal(*digits, rounding, decimals);
    if (!amount) throw CurrencyOverflow("amount out of the currency range");
    return *amount;
}

Currency Currency::fromBinaryDouble(double value) {
    if (!std::isfinite(value)) throw CurrencyOverflow("not a finite number");
    // value = mantissa × 2^exponent exactly, the mantissa a whole number below 2^53.
    int exponent = 0;
    const double fraction = std::frexp(value, &exponent);
    const auto mantissa = static_cast<std::int64_t>(std::ldexp(fraction, 53));
    exponent -= 53;
    // A mantissa of 2^52 or more times a non-negative power of two is beyond the currency range.
    if (exponent >= 0) throw CurrencyOverflow("amount out of the currency range");
    const Wide scaled = static_cast<Wide>(mantissa) * kScale;
    // A divisor beyond 2^126 leaves far less than half a ten-thousandth.
    if (exponent < -126) return Currency();
    return fromWide(divideRounded(scaled, static_cast<Wide>(1) << -exponent, Rounding::HalfToEven));
}

std::optional<Currency> Currency::fromDecimal(const DecimalDigits& value, Rounding rounding, int decimals) {
    checkDecimals(decimals);
    const auto raw = value.roundedTo(decimals, rounding).toScaled(kDecimals);
    if (!raw) return std::nullopt;
    return fromRaw(*raw);
}

Currency Currency::roundedTo(int decimals, Rounding rounding) const {
    checkDecimals(decimals);
    const std::int64_t unit = powerOfTen(kDecimals - decimals);
    return fromWide(divideRounded(raw_, unit, rounding) * unit);
}

Currency Currency::operator-() const { return fromWide(-static_cast<Wide>(raw_)); }

Currency& Currency::operator+=(Currency other) {
    *this = fromWide(static_cast<Wide>(raw_) + other.raw_);
    return *this;
}

Currency& Currency::operator-=(Currency other) {
    *this = fromWide(static_cast<Wide>(raw_) - other.raw_);
    return *this;
}

Currency Currency::timesWhole(std::int64_t factor) const {
    // Both fit 64 bits, so the product fits 128 bits.
    return fromWide(static_cast<Wide>(raw_) * factor);
}

Currency Currency::times(Currency factor, Rounding rounding) const {
    return fromWide(divideRounded(static_cast<Wide>(raw_) * factor.raw_, kScale, rounding));
}

Currency Currency::dividedBy(double divisor, Rounding rounding) const {
    return fromDouble(toDouble() / divisor, rounding);
}

std::ostream& operator<<(std::ostream& out, Currency value) { return out << value.toDecimal().toString(); }

}  // namespace core
