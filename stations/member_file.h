#pragma once
// The member files of an election, "Seggi.tvd" (normal stations) and "Speciale.tvd" (special
// stations), as the entry forms read and write them under file number 3. Every write is checked:
// a failure comes back naming the file, so that nothing goes on as if it had been saved.
#include "core/election_folder.h"
#include "core/file_numbers.h"
#include "core/records/station_kind.h"
#include "core/records/station_member_record.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace stations {

inline constexpr int kMemberFileNumber = 3;

std::string_view memberFileName(core::StationKind kind);

// What activation finds in the election's member file.
struct MemberFileState {
    enum class Outcome {
        New,     // the election folder or the member file is missing, or the file is empty
        Stored,  // the file holds `count` records; `last` is the last one
        Failed,  // the file could not be opened or read: `failure` names it
    };
    Outcome outcome = Outcome::New;
    std::int64_t count = 0;
    core::StationMemberRecord last;
    std::string failure;
};

// Opens the member file under number 3 (a missing file in an existing folder is made empty) and
// reads its last record. A missing election folder is a new election and nothing is made.
MemberFileState readMemberFile(core::FileNumbers& files, const core::ElectionFolder& election,
                               core::StationKind kind);

// Records `first` to `last` (from 1) of the file open under number 3, reopened first. Nothing when
// one cannot be read; `failure` then names the file.
std::optional<std::vector<core::StationMemberRecord>> readMemberRecords(core::FileNumbers& files,
                                                                         const core::ElectionFolder& election,
                                                                         core::StationKind kind, std::int64_t first,
                                                                         std::int64_t last, std::string& failure);

// Makes the folders "Elezioni", type and date when they are missing and appends `record` after the
// last record. The failure names the folder or the file.
std::optional<std::string> appendMember(core::FileNumbers& files, const core::ElectionFolder& election,
                                        core::StationKind kind, const core::StationMemberRecord& record);

// The first record of station `station` and member `member` (numeric values, as the boxes give
// them), handed to `fill` and written back at its own number.
enum class RewriteOutcome { Rewritten, NotFound, Failed };
RewriteOutcome rewriteMember(core::FileNumbers& files, const core::ElectionFolder& election, core::StationKind kind,
                             double station, double member,
                             const std::function<void(core::StationMemberRecord&)>& fill, std::string& failure);

// The record at `record` (from 1), handed to `fill` and written back there. NotFound when the file
// holds no such record: nothing is written.
RewriteOutcome rewriteMemberAt(const core::ElectionFolder& election, core::StationKind kind, std::int64_t record,
                               const std::function<void(core::StationMemberRecord&)>& fill, std::string& failure);

// Writes `total` into the number of stations of every record, the file replaced in one step so that
// a failure leaves every record as it was.
std::optional<std::string> lowerStationCount(core::FileNumbers& files, const core::ElectionFolder& election,
                                             core::StationKind kind, std::int16_t total);

// The special stations as they were entered: a record whose station number differs from the one
// before it (0 before the first) opens a station. `list` holds " n." + number + " - " for each,
// `numbers` the station number of each.
struct StationRuns {
    int count = 0;
    std::string list;
    std::vector<std::int16_t> numbers;
};
std::optional<StationRuns> stationRuns(core::FileNumbers& files, const core::ElectionFolder& election,
                                       core::StationKind kind, std::string& failure);

// "Impossibile salvare il file ..." (or the folder), title "Errore!".
std::string cannotSaveText(std::string_view failure);

}  // namespace stations
