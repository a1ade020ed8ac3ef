#pragma once
// A stored payment document carries the whole total of its kind: after a search and after the
// typed totals are saved, every document of the election's own file whose kind follows a total
// (all but INPS) is given the total shown now.
#include "core/record_file.h"

#include <array>
#include <string>

namespace payments {

// The texts of the total boxes of Coprdi, Cofocrdi, Copren, Coirap, Irpef and Inail. A document
// whose total does not read as an amount ends the alignment there; those rewritten before it stay.
// False when a record could not be read or written, or a total did not read.
bool alignStoredAmounts(core::RecordFile& documents, const std::array<std::string, 6>& totalTexts);

}  // namespace payments
