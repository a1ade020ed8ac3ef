#pragma once
// Exact decimal numbers held as digits. Every number reader and writer goes through this type, so
// rounding is decided on decimal digits (never on binary fractions) and never on the C locale.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace core {

// The roundings the program's rules name. Each acts on the magnitude, so signs are symmetric.
enum class Rounding {
    HalfAwayFromZero,  // 0.125 → 0.13, -0.125 → -0.13: the display formats
    HalfToEven,        // 2.5 → 2, 3.5 → 4: whole-number fields and conversions to currency
    TowardZero,        // 1.99 → 1, -1.99 → -1
};

// What lies beyond the last kept digit, compared with half a unit of that digit.
enum class DroppedPart { Zero, BelowHalf, Half, AboveHalf };

// True when the kept magnitude goes up by one unit of its last digit.
bool roundsUp(Rounding rounding, bool lastKeptDigitOdd, DroppedPart dropped);

class DecimalDigits {
public:
    DecimalDigits() = default;  // zero

    // ASCII, no locale: optional sign, digits with at most one ".", optional exponent
    // ("-12.5", "+3", ".5", "5.", "1.5e-3"). Nothing else may follow. A magnitude beyond 1e400
    // gives nullopt; one below 1e-400 reads as zero.
    static std::optional<DecimalDigits> parse(std::string_view text);
    // A double as the program shows it: rounded to 15 significant digits. Not finite → nullopt.
    static std::optional<DecimalDigits> fromDouble(double value);
    // count × 10^-scale, exact.
    static DecimalDigits fromScaled(std::int64_t count, int scale);

    bool isZero() const { return digits_.empty(); }
    bool negative() const { return negative_; }
    // Significant digits without leading or trailing zeros ("" for zero); value = digits × 10^exponent.
    const std::string& digits() const { return digits_; }
    int exponent() const { return exponent_; }

    std::string integerDigits() const;   // without leading zeros, "" when below 1
    std::string fractionDigits() const;  // without trailing zeros, "" when whole

    // At most `decimals` decimals (0 = a whole number).
    DecimalDigits roundedTo(int decimals, Rounding rounding) const;
    // The value × 10^scale when that is a whole number inside the 64-bit range.
    std::optional<std::int64_t> toScaled(int scale) const;
    // Nearest double; nullopt beyond the double range.
    std::optional<double> toDouble() const;
    // "-1234.5", "0": ASCII with a point, for messages and tests.
    std::string toString() const;

    friend bool operator==(const DecimalDigits&, const DecimalDigits&) = default;

private:
    DecimalDigits(bool negative, std::string digits, int exponent);

    bool negative_ = false;
    std::string digits_;
    int exponent_ = 0;
};

}  // namespace core
