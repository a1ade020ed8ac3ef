/*
 * Converts values to the kind a column stores and gives the text form of a value.
 * columnTypeFromDeclared picks the kind from the SQL declaration; storedForm then passes a value
 * of that kind through and sends the others to convertedForColumn, and both forms of
 * convertForColumn build on it. Null stays null for every column type. A value that cannot be
 * converted raises DbError TypeMismatch, and one outside the range raises Overflow, both naming
 * the field.
 */
#include "platform/db/value.h"

#include "core/number_readers.h"
#include "core/number_writers.h"
#include "core/text_case.h"
#include "platform/db/db_error.h"

#include <cctype>
#include <limits>
#include <utility>

namespace db {
namespace {

[[noreturn]] void mismatch(std::string_view field) {
    throw DbError(DbErrorCode::TypeMismatch, "Tipo di dati non corrispondente per il campo " + std::string(field));
}

[[noreturn]] void overflow(std::string_view field) {
    throw DbError(DbErrorCode::Overflow, "Valore fuori intervallo per il campo " + std::string(field));
}

// Types other than Integer16 get the 32-bit range: 40000 passes for Integer32 and overflows for
// Integer16.
std::int64_t checkedWhole(std::int64_t v, ColumnType type, std::string_view field) {
    const bool fits = type == ColumnType::Integer16
        ? v >= std::numeric_limits<std::int16_t>::min() && v <= std::numeric_limits<std::int16_t>::max()
        : v >= std::numeric_limits<std::int32_t>::min() && v <= std::numeric_limits<std::int32_t>::max();
    if (!fits) overflow(field);
    return v;
}

// Amounts become whole numbers with halves to even, as numbers do when a whole-number field takes them.
std::int64_t wholeFromCurrency(core::Currency c) {
    // After rounding, the raw count is a whole multiple of the scale, so the division is exact:
    // 2.5 gives 2 and 3.5 gives 4.
    return c.roundedTo(0, core::Rounding::HalfToEven).raw() / core::Currency::kScale;
}

core::Currency currencyFromDouble(double d, std::string_view field) {
    try {
        // Currency's own exception is caught here so that callers see a DbError with the field's
        // name.
        return core::Currency::fromDouble(d, core::Rounding::HalfToEven);
    } catch (const core::CurrencyOverflow&) {
        overflow(field);
    }
}

core::Currency currencyFromText(std::string_view text, std::string_view field) {
    if (auto amount = core::readCurrency(text)) return *amount;
    // Text that reads as a number but not as an amount is out of range; text that is no number at
    // all is a mismatch.
    if (core::readLocaleNumber(text)) overflow(field);
    mismatch(field);
}

// The conversion of a value that is not null into the kind a column of `type` stores.
Value convertedForColumn(ColumnType type, const Value& value, std::string_view field) {
    switch (type) {
    case ColumnType::Text:
        if (auto* s = std::get_if<std::string>(&value)) return *s;
        if (auto* i = std::get_if<std::int64_t>(&value)) return std::to_string(*i);
        // Amounts and doubles are not turned into text for a Text column; whole numbers are.
        mismatch(field);
    case ColumnType::Integer16:
    case ColumnType::Integer32:
        if (auto* i = std::get_if<std::int64_t>(&value)) return checkedWhole(*i, type, field);
        if (auto* c = std::get_if<core::Currency>(&value)) return checkedWhole(wholeFromCurrency(*c), type, field);
        // A double goes through Currency first, so it must fit Currency's range before the
        // column's own range is checked.
        if (auto* d = std::get_if<double>(&value)) return checkedWhole(wholeFromCurrency(currencyFromDouble(*d, field)), type, field);
        return checkedWhole(wholeFromCurrency(currencyFromText(std::get<std::string>(value), field)), type, field);
    case ColumnType::Currency:
        if (auto* c = std::get_if<core::Currency>(&value)) return *c;
        if (auto* i = std::get_if<std::int64_t>(&value)) {
            // Checked before scaling, because the multiplication itself could overflow: with a
            // scale of 10000 the largest whole amount is 922337203685477.
            if (*i > std::numeric_limits<std::int64_t>::max() / core::Currency::kScale ||
                *i < std::numeric_limits<std::int64_t>::min() / core::Currency::kScale)
                overflow(field);
            return core::Currency::fromWhole(*i);
        }
        if (auto* d = std::get_if<double>(&value)) return currencyFromDouble(*d, field);
        return currencyFromText(std::get<std::string>(value), field);
    case ColumnType::Double:
        if (auto* d = std::get_if<double>(&value)) return *d;
        if (auto* i = std::get_if<std::int64_t>(&value)) return static_cast<double>(*i);
        if (auto* c = std::get_if<core::Currency>(&value)) return c->toDouble();
        // Text is read as an amount here too, so Currency's range and precision apply even though
        // the column holds a double.
        return currencyFromText(std::get<std::string>(value), field).toDouble();
    }
    mismatch(field);
}

}  // namespace

ColumnType columnTypeFromDeclared(std::string_view declaredType) {
    const std::string t = core::upperCase(declaredType);
    if (t.find("CURRENCY") != std::string::npos) return ColumnType::Currency;
    // Must come before the test for INT, which SMALLINT also contains.
    if (t.find("SMALLINT") != std::string::npos) return ColumnType::Integer16;
    if (t.find("INT") != std::string::npos) return ColumnType::Integer32;
    if (t.find("REAL") != std::string::npos || t.find("DOUB") != std::string::npos) return ColumnType::Double;
    // Anything unrecognised, an empty declaration included, counts as text.
    return ColumnType::Text;
}

// Returns a reference to `value` when it can be stored as it is, which saves a copy, and otherwise
// to `converted`, which is written only then. Both must outlive the use of the result.
const Value& storedForm(ColumnType type, const Value& value, std::string_view field, Value& converted) {
    switch (type) {
    case ColumnType::Text:
        if (std::holds_alternative<std::string>(value)) return value;
        break;
    case ColumnType::Integer16:
    case ColumnType::Integer32:
        if (auto* i = std::get_if<std::int64_t>(&value)) {
            // The kind already matches, but the number may still be too large for the column.
            checkedWhole(*i, type, field);
            return value;
        }
        break;
    case ColumnType::Currency:
        if (std::holds_alternative<core::Currency>(value)) return value;
        break;
    case ColumnType::Double:
        if (std::holds_alternative<double>(value)) return value;
        break;
    }
    // Has to precede the conversion, which takes whatever is left over for a string and would
    // throw on a null.
    if (isNull(value)) return value;
    converted = convertedForColumn(type, value, field);
    return converted;
}

Value convertForColumn(ColumnType type, const Value& value, std::string_view field) {
    Value converted;
    const Value& stored = storedForm(type, value, field, converted);
    // The address tells which object came back: the local one can be moved out, while the caller's
    // value has to be copied.
    return &stored == &converted ? std::move(converted) : stored;
}

Value convertForColumn(ColumnType type, Value&& value, std::string_view field) {
    // Only a text bound for a Text column gains from a move; the rest takes the copying path.
    if (type == ColumnType::Text && std::holds_alternative<std::string>(value)) return std::move(value);
    return convertForColumn(type, std::as_const(value), field);
}

std::string valueText(const Value& value) {
    // Null and an empty text both give an empty string, so the result cannot tell them apart.
    if (isNull(value)) return {};
    if (auto* s = std::get_if<std::string>(&value)) return *s;
    if (auto* i = std::get_if<std::int64_t>(&value)) return std::to_string(*i);
    if (auto* d = std::get_if<double>(&value)) return core::formatPlainNumber(*d);
    return core::formatPlainNumber(std::get<core::Currency>(value));
}

}  // namespace db
