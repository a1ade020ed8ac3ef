/*
 * Turns the field names and values written in scenarios into record bytes and back, and compares
 * them with stored bytes. A type name is first parsed into a kind and a width in bytes, and that
 * pair steers encoding, description and comparison. Comparison encodes the expected value and
 * matches bytes, except for text, which is described and matched as text. Nothing is kept between
 * calls; a value that can't be encoded comes back as an empty optional with a message in error.
 */
#include "testing/scenario/field_type.h"

#include "core/blanks.h"
#include "core/currency.h"
#include "core/decimal_digits.h"

#include <charconv>
#include <limits>

namespace harness {

namespace {

// std::from_chars accepts a minus but no plus, so a leading plus is removed first. The whole text
// must be used up: "12a", "12 " and an empty text all give nothing, as does a number outside lo to
// hi.
std::optional<long long> wholeNumber(std::string_view text, long long lo, long long hi) {
    long long v = 0;
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || end != text.data() + text.size() || v < lo || v > hi) return std::nullopt;
    return v;
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

std::optional<FieldType> parseFieldType(std::string_view text) {
    using K = FieldType::Kind;
    if (text == "i16") return FieldType{K::Int16, 2};
    if (text == "i32") return FieldType{K::Int32, 4};
    if (text == "cur") return FieldType{K::Currency, 8};
    // Both prefixes take a width from 1 to 1048576: "text:30" is a text field of 30 bytes, while
    // "text:0" and "text:" are refused.
    for (auto [prefix, kind] : {std::pair{std::string_view("text:"), K::Text}, std::pair{std::string_view("bytes:"), K::Bytes}}) {
        if (text.substr(0, prefix.size()) != prefix) continue;
        const auto width = wholeNumber(text.substr(prefix.size()), 1, 1 << 20);
        if (!width) return std::nullopt;
        return FieldType{kind, static_cast<std::size_t>(*width)};
    }
    return std::nullopt;
}

// A numeric case that can't read its value breaks out of the switch to the shared message at the
// end. The bytes case sets more exact messages and returns by itself.
std::optional<std::vector<std::uint8_t>> encodeField(const FieldType& type, std::string_view value, std::string& error) {
    std::vector<std::uint8_t> bytes(type.width, 0);
    switch (type.kind) {
    case FieldType::Kind::Int16: {
        const auto v = wholeNumber(value, std::numeric_limits<std::int16_t>::min(), std::numeric_limits<std::int16_t>::max());
        if (!v) break;
        core::putInt16(bytes, 0, static_cast<std::int16_t>(*v));
        return bytes;
    }
    case FieldType::Kind::Int32: {
        const auto v = wholeNumber(value, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max());
        if (!v) break;
        core::putInt32(bytes, 0, static_cast<std::int32_t>(*v));
        return bytes;
    }
    case FieldType::Kind::Currency: {
        const auto digits = core::DecimalDigits::parse(value);
        // Currency is stored as a whole number of ten-thousandths: "1234.5" becomes 12345000.
        const auto raw = digits ? digits->toScaled(4) : std::nullopt;
        if (!raw) break;
        core::putCurrency(bytes, 0, core::Currency::fromRaw(*raw));
        return bytes;
    }
    case FieldType::Kind::Text:
        core::putText(bytes, 0, type.width, value);
        return bytes;
    case FieldType::Kind::Bytes: {
        std::string hex;
        for (char c : value)
            if (c != ' ') hex += c;
        // Blanks are gone by now, so only digits are counted: "0A FF" leaves four, which fits
        // bytes:2. The exact length also keeps the pair indexing below within the string.
        if (hex.size() != type.width * 2) {
            error = "bytes:" + std::to_string(type.width) + " takes " + std::to_string(type.width * 2) + " hex digits";
            return std::nullopt;
        }
        for (std::size_t i = 0; i < type.width; ++i) {
            const int hi = hexDigit(hex[2 * i]), lo = hexDigit(hex[2 * i + 1]);
            if (hi < 0 || lo < 0) {
                error = "not hex: " + std::string(value);
                return std::nullopt;
            }
            bytes[i] = static_cast<std::uint8_t>(hi * 16 + lo);
        }
        return bytes;
    }
    }
    error = "not a value for this field: " + std::string(value);
    return std::nullopt;
}

std::string describeField(const FieldType& type, core::ConstBytes stored) {
    switch (type.kind) {
    case FieldType::Kind::Int16: return std::to_string(core::getInt16(stored, 0));
    case FieldType::Kind::Int32: return std::to_string(core::getInt32(stored, 0));
    case FieldType::Kind::Currency:
        return core::DecimalDigits::fromScaled(core::getCurrency(stored, 0).raw(), 4).toString();
    case FieldType::Kind::Text: return std::string(core::trimTrailingBlanks(core::getText(stored, 0, type.width)));
    case FieldType::Kind::Bytes: {
        static constexpr char digits[] = "0123456789ABCDEF";
        std::string hex;
        // The second bound stops at the end of the stored bytes if they are fewer than the width.
        for (std::size_t i = 0; i < type.width && i < stored.size(); ++i) {
            hex += digits[stored[i] >> 4];
            hex += digits[stored[i] & 15];
        }
        return hex;
    }
    }
    return {};
}

// A false result has two meanings: with error set the expected value couldn't be encoded, with
// error left empty the field holds something else. expectField relies on this to choose its
// failure line, so error must be empty on entry.
bool fieldHolds(const FieldType& type, core::ConstBytes stored, std::string_view expected, std::string& error) {
    if (type.kind == FieldType::Kind::Text) return describeField(type, stored) == core::trimTrailingBlanks(expected);
    const auto bytes = encodeField(type, expected, error);
    if (!bytes) return false;
    // The caller must supply at least type.width stored bytes; expectField checks that against the
    // file's length first. Comparing bytes makes spellings of one value equal, such as "5" and
    // "+5" for an i16.
    return std::equal(bytes->begin(), bytes->end(), stored.begin(), stored.begin() + static_cast<long>(type.width));
}

}  // namespace harness
