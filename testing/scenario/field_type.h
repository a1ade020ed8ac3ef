#pragma once
// Record fields as scenarios name them: i16, i32, cur (currency, written "1234.5"), text:W
// (Windows-1252 text padded with blanks to W bytes) and bytes:W (W raw bytes in hex).
#include "core/record_bytes.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace harness {

struct FieldType {
    enum class Kind { Int16, Int32, Currency, Text, Bytes };
    Kind kind;
    std::size_t width;
};

std::optional<FieldType> parseFieldType(std::string_view text);

// The bytes `value` stands for in that field; nullopt with `error` when it does not fit.
// (bytes:W takes hex digits, blanks between them allowed.)
std::optional<std::vector<std::uint8_t>> encodeField(const FieldType& type, std::string_view value, std::string& error);

// The stored field as a scenario writes its value (text without its trailing blanks).
std::string describeField(const FieldType& type, core::ConstBytes stored);

// Whether the stored field holds `expected`; a text field compares without trailing blanks.
bool fieldHolds(const FieldType& type, core::ConstBytes stored, std::string_view expected, std::string& error);

}  // namespace harness
