#pragma once
// A field's value as the bindings hand it over, and how a value is stored into a column of a given
// type: the conversions the forms rely on when they assign a text or a number to a field.
#include "core/currency.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace db {

// Null, a whole number, a currency amount, a double-precision number, or a text (UTF-8).
using Value = std::variant<std::monostate, std::int64_t, core::Currency, double, std::string>;

inline bool isNull(const Value& v) { return std::holds_alternative<std::monostate>(v); }

// Column types of our tables, from the declared SQL type: SMALLINT (16-bit), INTEGER (32-bit),
// CURRENCY (ten-thousandths, stored as a whole number), REAL, and TEXT for anything else.
enum class ColumnType { Text, Integer16, Integer32, Currency, Double };

ColumnType columnTypeFromDeclared(std::string_view declaredType);

// The value to store in a column of `type`, converted as the forms expect: a number into a text
// column becomes its decimal text; a text into a number column is read as a number in Italian
// notation ("1.234,50"); an amount keeps four decimals. Throws DbError TypeMismatch when the value
// cannot be read as the column's type, Overflow when it does not fit. `field` names the column in
// the error.
Value convertForColumn(ColumnType type, const Value& value, std::string_view field);
// The same, taking over a text that needs no conversion instead of copying it.
Value convertForColumn(ColumnType type, Value&& value, std::string_view field);
// The value to store, without a copy where none is needed: `value` itself when the column stores it
// as it is, else its conversion, put into `converted`. Throws as convertForColumn.
const Value& storedForm(ColumnType type, const Value& value, std::string_view field, Value& converted);

// A row's fields by name with their values, in the order they are set.
using FieldValues = std::vector<std::pair<std::string, Value>>;

// The value as a plain text: whole numbers in decimal, amounts and doubles with a decimal comma
// and no grouping ("1234,5"), null as an empty text.
std::string valueText(const Value& value);

}  // namespace db
