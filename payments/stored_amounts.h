#pragma once
// A stored payment document carries the whole total of its kind: after a search and after the
// typed totals are saved, every document of the election's own file whose kind follows a total
// (all but INPS) is given the total shown now.
#include "core/message.h"
#include "core/record_file.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace payments {

// The texts of the total boxes of Coprdi, Cofocrdi, Copren, Coirap, Irpef and Inail. A document
// whose total is empty (not known) is left be; one whose total does not read as an amount ends the
// alignment there, and those rewritten before it stay.
// Inside a save the rewrites are staged with it. The message naming the file that could not be
// read or written, and why, under `title`; nothing when the alignment went through.
std::optional<core::Message> alignStoredAmounts(core::RecordFile& documents, const std::array<std::string, 6>& totalTexts,
                                                std::string_view title);

}  // namespace payments
