#pragma once
// The substitute files of an election, "SosSeggi.tvd" (normal stations) and "SosSpec.tvd"
// (special stations): a substitute is linked to the member he replaces by the member's record
// number in the member file of the same kind, and numbered after the members of his station.
#include "core/election_folder.h"
#include "core/records/station_kind.h"
#include "core/records/substitute_record.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace stations {

std::string_view substituteFileName(core::StationKind kind);
// The copy that takes the substitute file's place when it is rewritten.
std::string substituteCopyName(core::StationKind kind);

// Every record, in file order. A missing file in an existing folder is made empty: no
// substitutes. Nothing when the file cannot be opened or read; `failure` then names it.
std::optional<std::vector<core::SubstituteRecord>> readSubstitutes(const core::ElectionFolder& election,
                                                                   core::StationKind kind, std::string& failure);

// The position (from 0) of the first record whose member record number is `memberRecord`.
std::optional<std::size_t> substituteOfMember(const std::vector<core::SubstituteRecord>& records,
                                              std::int64_t memberRecord);

// The number a new substitute of `station` takes: the number of the station's last record in
// file order (not the largest) plus 1, or the station's member count plus 1 when it has none.
std::int16_t nextSubstituteNumber(const std::vector<core::SubstituteRecord>& records, std::int16_t station,
                                  std::int16_t memberCount);

// Stores the substitute of the member `substitute.RecCompo` names: over his stored substitute,
// keeping its number, or after the last record with the station's next number. The failure names
// the file.
std::optional<std::string> storeSubstitute(const core::ElectionFolder& election, core::StationKind kind,
                                           core::SubstituteRecord substitute);

// Removes every substitute of the member at `memberRecord`; the others keep their order and
// numbers. The file is replaced in one step, no copy left behind; the failure names the file.
std::optional<std::string> removeSubstitutesOf(const core::ElectionFolder& election, core::StationKind kind,
                                               std::int64_t memberRecord);

}  // namespace stations
