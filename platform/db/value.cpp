#include "platform/db/value.h"

#include "platform/db/db_error.h"

#include <cctype>
#include <cmath>
#include <limits>

namespace db {
namespace {

std::string upper(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

std::string_view trimBlanks(std::string_view s) {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return s;
}

[[noreturn]] void mismatch(std::string_view field) {
    throw DbError(DbErrorCode::TypeMismatch, "Tipo di dati non corrispondente per il campo " + std::string(field));
}

[[noreturn]] void overflow(std::string_view field) {
    throw DbError(DbErrorCode::Overflow, "Valore fuori intervallo per il campo " + std::string(field));
}

std::int64_t checkedWhole(std::int64_t v, ColumnType type, std::string_view field) {
    const bool fits = type == ColumnType::Integer16
        ? v >= std::numeric_limits<std::int16_t>::min() && v <= std::numeric_limits<std::int16_t>::max()
        : v >= std::numeric_limits<std::int32_t>::min() && v <= std::numeric_limits<std::int32_t>::max();
    if (!fits) overflow(field);
    return v;
}

// An amount rounded half to even to a whole number, as numbers become integers on assignment.
std::int64_t wholeFromCurrency(core::Currency c) {
    const std::int64_t q = c.raw() / core::Currency::kScale;
    const std::int64_t r = c.raw() % core::Currency::kScale;
    const std::int64_t half = core::Currency::kScale / 2;
    if (r > half || (r == half && q % 2 != 0)) return q + 1;
    if (r < -half || (r == -half && q % 2 != 0)) return q - 1;
    return q;
}

core::Currency currencyFromDouble(double d, std::string_view field) {
    const double scaled = std::round(d * core::Currency::kScale);
    if (!std::isfinite(scaled) || std::fabs(scaled) >= 9.2e18) overflow(field);
    return core::Currency::fromRaw(static_cast<std::int64_t>(scaled));
}

core::Currency currencyFromText(std::string_view text, std::string_view field) {
    core::Currency c;
    if (!parseItalianAmount(text, c)) mismatch(field);
    return c;
}

}  // namespace

ColumnType columnTypeFromDeclared(std::string_view declaredType) {
    const std::string t = upper(declaredType);
    if (t.find("CURRENCY") != std::string::npos) return ColumnType::Currency;
    if (t.find("SMALLINT") != std::string::npos) return ColumnType::Integer16;
    if (t.find("INT") != std::string::npos) return ColumnType::Integer32;
    if (t.find("REAL") != std::string::npos || t.find("DOUB") != std::string::npos) return ColumnType::Double;
    return ColumnType::Text;
}

bool parseItalianAmount(std::string_view text, core::Currency& out) {
    std::string_view s = trimBlanks(text);
    bool negative = false;
    if (!s.empty() && (s.front() == '-' || s.front() == '+')) {
        negative = s.front() == '-';
        s.remove_prefix(1);
    }
    if (s.empty()) return false;
    std::int64_t whole = 0;
    std::int64_t fraction = 0;  // in ten-thousandths
    int decimals = 0;
    bool roundUp = false;
    bool seenComma = false;
    bool seenDigit = false;
    constexpr std::int64_t kMaxWhole = std::numeric_limits<std::int64_t>::max() / core::Currency::kScale - 1;
    for (char c : s) {
        if (c == '.' && !seenComma) continue;  // thousands separator
        if (c == ',' && !seenComma) { seenComma = true; continue; }
        if (c < '0' || c > '9') return false;
        seenDigit = true;
        const int digit = c - '0';
        if (!seenComma) {
            whole = whole * 10 + digit;
            if (whole > kMaxWhole) return false;
        } else if (decimals < 4) {
            fraction = fraction * 10 + digit;
            ++decimals;
        } else if (decimals++ == 4) {
            roundUp = digit >= 5;
        }
    }
    if (!seenDigit) return false;
    for (int d = std::min(decimals, 4); d < 4; ++d) fraction *= 10;
    std::int64_t raw = whole * core::Currency::kScale + fraction + (roundUp ? 1 : 0);
    out = core::Currency::fromRaw(negative ? -raw : raw);
    return true;
}

Value convertForColumn(ColumnType type, const Value& value, std::string_view field) {
    if (isNull(value)) return value;
    switch (type) {
    case ColumnType::Text:
        if (auto* s = std::get_if<std::string>(&value)) return *s;
        if (auto* i = std::get_if<std::int64_t>(&value)) return std::to_string(*i);
        mismatch(field);
    case ColumnType::Integer16:
    case ColumnType::Integer32:
        if (auto* i = std::get_if<std::int64_t>(&value)) return checkedWhole(*i, type, field);
        if (auto* c = std::get_if<core::Currency>(&value)) return checkedWhole(wholeFromCurrency(*c), type, field);
        if (auto* d = std::get_if<double>(&value)) return checkedWhole(wholeFromCurrency(currencyFromDouble(*d, field)), type, field);
        return checkedWhole(wholeFromCurrency(currencyFromText(std::get<std::string>(value), field)), type, field);
    case ColumnType::Currency:
        if (auto* c = std::get_if<core::Currency>(&value)) return *c;
        if (auto* i = std::get_if<std::int64_t>(&value)) {
            if (*i > std::numeric_limits<std::int64_t>::max() / core::Currency::kScale ||
                *i < std::numeric_limits<std::int64_t>::min() / core::Currency::kScale)
                overflow(field);
            return core::Currency::fromRaw(*i * core::Currency::kScale);
        }
        if (auto* d = std::get_if<double>(&value)) return currencyFromDouble(*d, field);
        return currencyFromText(std::get<std::string>(value), field);
    case ColumnType::Double:
        if (auto* d = std::get_if<double>(&value)) return *d;
        if (auto* i = std::get_if<std::int64_t>(&value)) return static_cast<double>(*i);
        if (auto* c = std::get_if<core::Currency>(&value))
            return static_cast<double>(c->raw()) / core::Currency::kScale;
        return static_cast<double>(currencyFromText(std::get<std::string>(value), field).raw()) / core::Currency::kScale;
    }
    mismatch(field);
}

std::string valueText(const Value& value) {
    if (isNull(value)) return {};
    if (auto* s = std::get_if<std::string>(&value)) return *s;
    if (auto* i = std::get_if<std::int64_t>(&value)) return std::to_string(*i);
    if (auto* d = std::get_if<double>(&value)) return std::to_string(*d);
    const std::int64_t raw = std::get<core::Currency>(value).raw();
    const std::uint64_t magnitude = raw < 0 ? 0 - static_cast<std::uint64_t>(raw) : static_cast<std::uint64_t>(raw);
    std::string decimals = std::to_string(magnitude % core::Currency::kScale);
    decimals.insert(0, 4 - decimals.size(), '0');
    while (decimals.size() > 2 && decimals.back() == '0') decimals.pop_back();
    return (raw < 0 ? "-" : "") + std::to_string(magnitude / core::Currency::kScale) + "," + decimals;
}

}  // namespace db
