#pragma once
// A statement line entered by its shares is their sum: a line that differs from them would print
// one total for the line and another for the shares.
#include "core/message.h"

#include <optional>
#include <string_view>

namespace statement {

// Nothing when the line's amount is the sum of its two shares (an empty box counts 0, every
// amount taken to the cent as the boxes show it); otherwise the refusal, naming the line.
std::optional<core::Message> lineApartFromShares(std::string_view lineName, std::string_view line,
                                                 std::string_view firstShare, std::string_view secondShare);

}  // namespace statement
