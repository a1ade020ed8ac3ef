#pragma once
// The files of the bench's election beside its overtime (large_election.h): the polling stations
// with their members and substitutes, normal and special, and the fee tariffs they are paid by;
// the expense statement with its side records; the payment documents of the election and of its
// overtime adjustment, and the adjustment's typed totals. As the entry forms append them, each
// group in a save of its own.
#include "core/election_folder.h"

#include <filesystem>

namespace bench {

// `stations` normal stations, one special station in twenty; the statement only with `statement`.
// Throws when a group cannot be stored.
void writeSideFiles(const std::filesystem::path& root, const core::ElectionFolder& election, int stations,
                    bool statement);

}  // namespace bench
