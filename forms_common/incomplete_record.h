#pragma once
// A parameter record shorter than its layout (a file cut short) is read all the same, its missing
// bytes as zeros, but never taken in silence: a fee or tariff of 0,00 would be stored from it.
// Each reading action tells it once, naming the file.
#include "core/message.h"
#include "core/record_file.h"

#include <cstdint>
#include <string_view>

namespace forms_common {

// True when the file holds data but ends before record `n` does.
bool recordCutShort(const core::RecordFile& file, std::int64_t n = 1);

// "Il file Params/PmDip.dat è incompleto".
core::Message incompleteFileMessage(const core::RecordFile& file, std::string_view title);

}  // namespace forms_common
