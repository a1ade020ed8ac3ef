#pragma once
// The fees of every member and substitute of an election's polling stations of one kind, first
// round and ballot round, read from the election's four files of that kind.
#include "core/currency.h"
#include "core/election_folder.h"
#include "core/file_numbers.h"
#include "core/message.h"
#include "core/records/station_kind.h"

#include <optional>

namespace statement {

struct FeeSum {
    // Nothing when the election's folder cannot hold the files (the box then keeps its text).
    std::optional<core::Currency> amount;
    // A file that exists but cannot be opened or read, named with the reason; no sum is given then.
    std::optional<core::Message> failure;
};

// Members, substitutes, ballot members and ballot substitutes, added up. The files are left open
// under numbers 3, 5, 4 and 6; a missing one is created empty and adds nothing.
FeeSum stationFeeSum(core::FileNumbers& files, const core::ElectionFolder& election, core::StationKind kind);

}  // namespace statement
