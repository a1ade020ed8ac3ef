#pragma once
// Field codecs over the raw bytes of one fixed-length record, and the base of every record layout.
// Integers are little-endian; text is Windows-1252 on disk, blank padded and cut to its width,
// UTF-8 in memory. A setter patches only the bytes of its own field.
#include "core/currency.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace core {

using Bytes = std::span<std::uint8_t>;
using ConstBytes = std::span<const std::uint8_t>;

std::int16_t getInt16(ConstBytes record, std::size_t offset);
void putInt16(Bytes record, std::size_t offset, std::int16_t value);
std::int32_t getInt32(ConstBytes record, std::size_t offset);
void putInt32(Bytes record, std::size_t offset, std::int32_t value);
Currency getCurrency(ConstBytes record, std::size_t offset);
void putCurrency(Bytes record, std::size_t offset, Currency value);
// The stored text as UTF-8, trailing blanks kept (as the program reads a fixed-width field).
std::string getText(ConstBytes record, std::size_t offset, std::size_t width);
void putText(Bytes record, std::size_t offset, std::size_t width, std::string_view utf8);
void putZeros(Bytes record, std::size_t offset, std::size_t width);

// Field descriptors: where a field sits in its record.
struct Int16Field { std::size_t offset; static constexpr std::size_t width = 2; };
struct Int32Field { std::size_t offset; static constexpr std::size_t width = 4; };
struct CurrencyField { std::size_t offset; static constexpr std::size_t width = 8; };
struct TextField { std::size_t offset; std::size_t width; };

constexpr std::size_t endOf(Int16Field f) { return f.offset + f.width; }
constexpr std::size_t endOf(Int32Field f) { return f.offset + f.width; }
constexpr std::size_t endOf(CurrencyField f) { return f.offset + f.width; }
constexpr std::size_t endOf(TextField f) { return f.offset + f.width; }

// A field of a file of one record by the name the program gives it, for telling which fields a
// record cut short lacks (part_record_fields.h).
struct FieldName {
    std::string_view name;
    std::size_t offset;
    std::size_t width;
};
constexpr std::size_t endOf(FieldName f) { return f.offset + f.width; }
template <typename Field>
constexpr FieldName named(std::string_view name, Field field) {
    return {name, field.offset, endOf(field) - field.offset};
}
// True when `fields` lie end to end from the record's first byte to its last, in order.
template <std::size_t M>
constexpr bool fieldsCoverRecord(const std::array<FieldName, M>& fields, std::size_t size) {
    std::size_t at = 0;
    for (const FieldName& f : fields) {
        if (f.offset != at) return false;
        at += f.width;
    }
    return at == size;
}

// Base of every record layout: N raw bytes (zero on construction) with typed access by field.
// A layout derives from it, declares its fields as static constexpr descriptors, and checks
// with a static_assert that its last field ends at N.
template <std::size_t N>
struct FixedRecord {
    static constexpr std::size_t kSize = N;
    std::array<std::uint8_t, N> bytes{};

    std::int16_t get(Int16Field f) const { return getInt16(bytes, f.offset); }
    std::int32_t get(Int32Field f) const { return getInt32(bytes, f.offset); }
    Currency get(CurrencyField f) const { return getCurrency(bytes, f.offset); }
    std::string get(TextField f) const { return getText(bytes, f.offset, f.width); }

    void set(Int16Field f, std::int16_t v) { putInt16(bytes, f.offset, v); }
    void set(Int32Field f, std::int32_t v) { putInt32(bytes, f.offset, v); }
    void set(CurrencyField f, Currency v) { putCurrency(bytes, f.offset, v); }
    void set(TextField f, std::string_view v) { putText(bytes, f.offset, f.width, v); }
    void clear(TextField f) { putZeros(bytes, f.offset, f.width); }

    Bytes span() { return bytes; }
    ConstBytes span() const { return bytes; }
};

}  // namespace core
