/*
 * Holds a decimal number as a sign, a string of digits and a power of ten, so that rounding and
 * scaling work on the decimal digits themselves and not on binary fractions. Text, doubles and
 * scaled integers are turned into this form, and the constructor strips zeros from both ends of
 * the digits. The rounding and output methods rely on that: an empty digit string is zero, and the
 * last digit is otherwise never 0.
 */
#include "core/decimal_digits.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace core {

namespace {

// Beyond these powers of ten a number is no use to the program: doubles end near 1e308.
constexpr int kLargestPower = 400;
// Capping the exponent while it is read keeps a long run of exponent digits from overflowing.
// "1e999999" is held at 100000, still far beyond the largest power, and is refused.
constexpr int kExponentClamp = 100000;

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Compares the dropped digits with half a unit without arithmetic. `leadingZeros` says that zeros
// stand before them, so they are below half whatever they are. As the digits never end in 0,
// anything after a leading 5 lifts it above half: "5" is a half, "51" is more.
DroppedPart classify(std::string_view dropped, bool leadingZeros) {
    if (dropped.empty()) return DroppedPart::Zero;
    if (leadingZeros || dropped.front() < '5') return DroppedPart::BelowHalf;  // digits are significant: never all zero
    if (dropped.front() > '5') return DroppedPart::AboveHalf;
    return dropped.size() == 1 ? DroppedPart::Half : DroppedPart::AboveHalf;
}

// Carries from the right: "199" becomes "200" and "99" becomes "100". An empty string becomes "1",
// which is how 0.6 rounds to 1.
void addOneUnit(std::string& digits) {
    for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
        if (*it != '9') { ++*it; return; }
        *it = '0';
    }
    digits.insert(digits.begin(), '1');
}

}  // namespace

// Decides on the size alone, without the sign, so "up" means away from zero: -2.5 becomes -3 with
// HalfAwayFromZero. HalfToEven turns 2.5 into 2 and 3.5 into 4.
bool roundsUp(Rounding rounding, bool lastKeptDigitOdd, DroppedPart dropped) {
    switch (dropped) {
    case DroppedPart::Zero:
    case DroppedPart::BelowHalf: return false;
    case DroppedPart::AboveHalf: return rounding != Rounding::TowardZero;
    case DroppedPart::Half:
        switch (rounding) {
        case Rounding::HalfAwayFromZero: return true;
        case Rounding::HalfToEven: return lastKeptDigitOdd;
        case Rounding::TowardZero: return false;
        }
    }
    return false;
}

DecimalDigits::DecimalDigits(bool negative, std::string digits, int exponent)
    : negative_(negative), digits_(std::move(digits)), exponent_(exponent) {
    const auto first = digits_.find_first_not_of('0');
    // Zero, including an empty string, gets a single form without a sign, so there is no negative
    // zero.
    if (first == std::string::npos) {
        digits_.clear();
        negative_ = false;
        exponent_ = 0;
        return;
    }
    digits_.erase(0, first);
    const auto last = digits_.find_last_not_of('0');
    // Trailing zeros move into the exponent and must be counted before the erase shortens the
    // string: "120" becomes "12" with the exponent raised by 1.
    exponent_ += static_cast<int>(digits_.size() - 1 - last);
    digits_.erase(last + 1);
}

// The whole text must be a number with a point as decimal sign; blanks, a comma or a second point
// give no value, while "5." and ".5" are accepted. "-12.50e1" collects the digits 1250 with two
// decimals, so the exponent is 1 - 2 = -1, and the constructor reduces this to -125.
std::optional<DecimalDigits> DecimalDigits::parse(std::string_view text) {
    std::size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    std::string digits;
    int fractionLength = 0;
    bool point = false;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (isDigit(c)) {
            digits += c;
            if (point) ++fractionLength;
        } else if (c == '.' && !point) {
            point = true;
        } else {
            break;
        }
    }
    if (digits.empty()) return std::nullopt;
    long exponent = 0;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        bool negativeExponent = false;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) negativeExponent = text[i++] == '-';
        if (i == text.size() || !isDigit(text[i])) return std::nullopt;
        for (; i < text.size() && isDigit(text[i]); ++i)
            exponent = std::min<long>(exponent * 10 + (text[i] - '0'), kExponentClamp);
        if (negativeExponent) exponent = -exponent;
    }
    if (i != text.size()) return std::nullopt;

    DecimalDigits value(negative, std::move(digits), static_cast<int>(exponent) - fractionLength);
    if (value.isZero()) return value;
    // Counts the digits before the decimal point, or, when negative, the zeros right after it. Too
    // large a number has no value, while too small a one becomes zero.
    const long magnitude = static_cast<long>(value.exponent_) + static_cast<long>(value.digits_.size());
    if (magnitude > kLargestPower) return std::nullopt;
    if (magnitude < -kLargestPower) return DecimalDigits();
    return value;
}

std::optional<DecimalDigits> DecimalDigits::fromDouble(double value) {
    if (!std::isfinite(value)) return std::nullopt;
    char buffer[64];
    // Fourteen decimals in scientific form make 15 significant digits, which removes binary noise:
    // 0.1 + 0.2 is read as 0.3.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, 14);
    return parse(std::string_view(buffer, static_cast<std::size_t>(result.ptr - buffer)));
}

DecimalDigits DecimalDigits::fromScaled(std::int64_t count, int scale) {
    const bool negative = count < 0;
    // Negating as unsigned also works for the smallest int64, whose positive counterpart does not
    // fit the signed type.
    const std::uint64_t magnitude = negative ? 0 - static_cast<std::uint64_t>(count) : static_cast<std::uint64_t>(count);
    return DecimalDigits(negative, std::to_string(magnitude), -scale);
}

std::string DecimalDigits::integerDigits() const {
    const int size = static_cast<int>(digits_.size());
    if (exponent_ >= 0) return digits_ + std::string(static_cast<std::size_t>(exponent_), '0');
    // A number below 1 has no integer digits; toString writes the "0" for it.
    if (size + exponent_ <= 0) return {};
    return digits_.substr(0, static_cast<std::size_t>(size + exponent_));
}

std::string DecimalDigits::fractionDigits() const {
    if (exponent_ >= 0) return {};
    const int size = static_cast<int>(digits_.size());
    const int fraction = -exponent_;
    if (size >= fraction) return digits_.substr(static_cast<std::size_t>(size - fraction));
    // Restores the zeros after the point: 0.05 is held as "5" with exponent -2, so one zero goes
    // in front, giving "05".
    return std::string(static_cast<std::size_t>(fraction - size), '0') + digits_;
}

// A number that already has no more decimals than asked comes back unchanged. For 2.345 to two
// decimals one digit is dropped, a half: HalfToEven keeps 2.34, HalfAwayFromZero gives 2.35.
DecimalDigits DecimalDigits::roundedTo(int decimals, Rounding rounding) const {
    if (isZero() || exponent_ >= -decimals) return *this;
    const std::size_t size = digits_.size();
    const std::size_t droppedCount = static_cast<std::size_t>(-decimals - exponent_);
    std::string kept;
    DroppedPart dropped;
    // More places than digits are dropped, as in 0.0006 to two decimals, so zeros lead and nothing
    // is kept. With equal counts the first digit still decides: 0.006 becomes 0.01.
    if (droppedCount > size) {
        dropped = classify(digits_, true);
    } else {
        kept = digits_.substr(0, size - droppedCount);
        dropped = classify(std::string_view(digits_).substr(size - droppedCount), false);
    }
    const bool lastOdd = !kept.empty() && (kept.back() - '0') % 2 == 1;
    if (roundsUp(rounding, lastOdd, dropped)) addOneUnit(kept);
    return DecimalDigits(negative_, std::move(kept), -decimals);
}

// Gives the value times 10^scale only when that is a whole number: 1.23 at scale 4 is 12300, but
// 1.23456 has no value until it is rounded.
std::optional<std::int64_t> DecimalDigits::toScaled(int scale) const {
    if (isZero()) return 0;
    const long shift = static_cast<long>(exponent_) + scale;
    if (shift < 0) return std::nullopt;
    // The largest int64 has 19 digits, so a longer result cannot fit. This also keeps the 128-bit
    // product below from overflowing.
    if (static_cast<long>(digits_.size()) + shift > 19) return std::nullopt;
    unsigned __int128 magnitude = 0;
    for (char c : digits_) magnitude = magnitude * 10 + static_cast<unsigned>(c - '0');
    for (long k = 0; k < shift; ++k) magnitude *= 10;
    // The negative range reaches one further than the positive one.
    const unsigned __int128 limit = static_cast<unsigned __int128>(std::numeric_limits<std::int64_t>::max()) + (negative_ ? 1 : 0);
    if (magnitude > limit) return std::nullopt;
    if (negative_) return static_cast<std::int64_t>(0 - static_cast<std::uint64_t>(magnitude));
    return static_cast<std::int64_t>(magnitude);
}

std::optional<double> DecimalDigits::toDouble() const {
    if (isZero()) return 0.0;
    std::string text(negative_ ? "-" : "");
    text.append(digits_).append("e").append(std::to_string(exponent_));
    double value = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    if (result.ec == std::errc::result_out_of_range) {
        // from_chars reports the same error for too large and too small, so the position of the
        // leading digit tells them apart.
        if (exponent_ + static_cast<int>(digits_.size()) > 0) return std::nullopt;
        return 0.0;  // too small to tell from zero
    }
    return value;
}

std::string DecimalDigits::toString() const {
    const std::string integer = integerDigits();
    const std::string fraction = fractionDigits();
    std::string text(negative_ ? "-" : "");
    text.append(integer.empty() ? "0" : integer);
    if (!fraction.empty()) text.append(".").append(fraction);
    return text;
}

}  // namespace core
