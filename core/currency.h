#pragma once
// Money as the record files keep it: a signed 64-bit count of ten-thousandths. Sums are exact;
// products, quotients and conversions round as the caller's rule names.
#include "core/decimal_digits.h"

#include <compare>
#include <concepts>
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <stdexcept>

namespace core {

// An amount left the range of the type (or a conversion was given no number at all). The
// computations treat it as a failed step.
class CurrencyOverflow : public std::overflow_error {
public:
    using std::overflow_error::overflow_error;
};

class Currency {
public:
    static constexpr std::int64_t kScale = 10000;
    static constexpr int kDecimals = 4;

    constexpr Currency() = default;
    static constexpr Currency fromRaw(std::int64_t tenThousandths) { Currency c; c.raw_ = tenThousandths; return c; }
    constexpr std::int64_t raw() const { return raw_; }

    // Whole units; integers only, so that a fraction cannot be cut off unnoticed.
    template <std::integral Whole>
    static Currency fromWhole(Whole units) { return fromRaw(kScale).timesWhole(units); }
    // A double to at most `decimals` decimals (0 to 4), the double taken at its 15 significant
    // digits. Throws CurrencyOverflow for NaN, infinity or a value out of range.
    static Currency fromDouble(double value, Rounding rounding, int decimals = kDecimals);
    // A double stored into a currency as a computation keeps its quotient: the double's own binary
    // value to four decimals, halves to even, with no reading at 15 digits first (22.89495 computed
    // as 2289.495 / 100 lies below the half and keeps 22.8949). Throws CurrencyOverflow as above.
    static Currency fromBinaryDouble(double value);
    // An exact decimal to at most `decimals` decimals (0 to 4); nullopt when out of range.
    static std::optional<Currency> fromDecimal(const DecimalDigits& value, Rounding rounding, int decimals = kDecimals);

    DecimalDigits toDecimal() const { return DecimalDigits::fromScaled(raw_, kDecimals); }
    double toDouble() const { return static_cast<double>(raw_) / static_cast<double>(kScale); }

    Currency roundedTo(int decimals, Rounding rounding) const;

    Currency operator-() const;
    Currency& operator+=(Currency other);
    Currency& operator-=(Currency other);
    friend Currency operator+(Currency a, Currency b) { return a += b; }
    friend Currency operator-(Currency a, Currency b) { return a -= b; }
    // By a whole number (hours, counts): exact. A double factor does not compile: it takes a
    // rounding, through times() on a currency or fromDouble().
    Currency timesWhole(std::int64_t factor) const;
    template <std::integral Whole>
    friend Currency operator*(Currency amount, Whole factor) { return amount.timesWhole(factor); }
    template <std::integral Whole>
    friend Currency operator*(Whole factor, Currency amount) { return amount.timesWhole(factor); }

    // Product of two amounts (amount × rate) to four decimals.
    Currency times(Currency factor, Rounding rounding) const;
    // Quotient taken in double precision, as the computations that divide do, then back to currency.
    Currency dividedBy(double divisor, Rounding rounding) const;

    constexpr auto operator<=>(const Currency&) const = default;

private:
    std::int64_t raw_ = 0;
};

// "1234.5", "-0.0001": for test output and diagnostics (the forms use number_writers.h).
std::ostream& operator<<(std::ostream& out, Currency value);

}  // namespace core
