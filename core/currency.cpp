#include "core/currency.h"

#include <cmath>
#include <limits>
#include <ostream>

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

// numerator / divisor (divisor > 0) to a whole number by `rounding`.
Wide divideRounded(Wide numerator, Wide divisor, Rounding rounding) {
    const bool negative = numerator < 0;
    const Wide magnitude = negative ? -numerator : numerator;
    Wide quotient = magnitude / divisor;
    const Wide twiceRemainder = 2 * (magnitude % divisor);
    const DroppedPart dropped = twiceRemainder == 0         ? DroppedPart::Zero
                                : twiceRemainder < divisor  ? DroppedPart::BelowHalf
                                : twiceRemainder == divisor ? DroppedPart::Half
                                                            : DroppedPart::AboveHalf;
    if (roundsUp(rounding, quotient % 2 == 1, dropped)) ++quotient;
    return negative ? -quotient : quotient;
}

}  // namespace

Currency Currency::fromDouble(double value, Rounding rounding, int decimals) {
    checkDecimals(decimals);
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
