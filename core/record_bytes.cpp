/*
 * Turns fields of a raw record into values and back, each at a byte offset the caller gives.
 * Numbers go through two templates that build or split a 64-bit value byte by byte, so the result
 * does not depend on the machine's byte order or alignment. Text is converted between UTF-8 and
 * the code page. The field must lie inside the record.
 */
#include "core/record_bytes.h"

#include "core/cp1252.h"
#include "core/utf8.h"

#include <algorithm>
#include <cassert>
#include <cstring>

namespace core {
namespace {

template <typename T>
T getLittleEndian(ConstBytes record, std::size_t offset) {
    assert(offset + sizeof(T) <= record.size());
    std::uint64_t v = 0;
    // Each byte is widened before the shift, since shifting a plain int by 32 or more is
    // undefined. FE FF gives 0xFFFE, which the cast to int16 turns into -2.
    for (std::size_t i = 0; i < sizeof(T); ++i) v |= std::uint64_t{record[offset + i]} << (8 * i);
    return static_cast<T>(v);
}

template <typename T>
void putLittleEndian(Bytes record, std::size_t offset, T value) {
    assert(offset + sizeof(T) <= record.size());
    auto v = static_cast<std::uint64_t>(value);
    for (std::size_t i = 0; i < sizeof(T); ++i) record[offset + i] = static_cast<std::uint8_t>(v >> (8 * i));
}

}  // namespace

std::int16_t getInt16(ConstBytes r, std::size_t o) { return getLittleEndian<std::int16_t>(r, o); }
void putInt16(Bytes r, std::size_t o, std::int16_t v) { putLittleEndian(r, o, v); }
std::int32_t getInt32(ConstBytes r, std::size_t o) { return getLittleEndian<std::int32_t>(r, o); }
void putInt32(Bytes r, std::size_t o, std::int32_t v) { putLittleEndian(r, o, v); }
Currency getCurrency(ConstBytes r, std::size_t o) { return Currency::fromRaw(getLittleEndian<std::int64_t>(r, o)); }
void putCurrency(Bytes r, std::size_t o, Currency v) { putLittleEndian(r, o, v.raw()); }

std::string getText(ConstBytes record, std::size_t offset, std::size_t width) {
    assert(offset + width <= record.size());
    const std::string_view stored(reinterpret_cast<const char*>(record.data() + offset), width);
    // ASCII bytes are the same in both encodings, so they need no conversion.
    if (utf8::isAscii(stored)) return std::string(stored);
    return fromCp1252(stored);
}

void putText(Bytes record, std::size_t offset, std::size_t width, std::string_view utf8) {
    assert(offset + width <= record.size());
    std::string encoded;
    std::string_view stored = utf8;
    // The view points into `encoded`, which must therefore live until the copy below.
    if (!core::utf8::isAscii(utf8)) stored = encoded = toCp1252(utf8);
    // The cut counts encoded bytes, not UTF-8 ones: "RÒ" takes three bytes in memory but fits a
    // width of 2.
    const std::size_t n = std::min(width, stored.size());
    std::memcpy(record.data() + offset, stored.data(), n);
    std::memset(record.data() + offset + n, ' ', width - n);
}

void putZeros(Bytes record, std::size_t offset, std::size_t width) {
    assert(offset + width <= record.size());
    std::memset(record.data() + offset, 0, width);
}

}  // namespace core
