#pragma once
// The files that hold the hours of each period of an election, as the pool maintenance forms read
// them: periods 1 to 3 in the employee file, period 4 in "Quartum.tvd", period 5 in "Pentium.tvd".
#include "core/election_folder.h"
#include "core/message.h"
#include "core/part_record_fields.h"
#include "core/records/overtime_control_record.h"
#include "core/rewrite_and_swap.h"

#include <algorithm>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace overtime {

inline constexpr const char* kQuartumFile = "Quartum.tvd";
inline constexpr const char* kPentiumFile = "Pentium.tvd";
inline constexpr const char* kControlFile = "Meirin.tvd";
inline constexpr const char* kDatesFile = "Duedate.tvd";

// Period 1 to 5.
std::string periodFileName(const core::ElectionFolder& election, int period);
std::size_t periodRecordLength(int period);

// Hours used of the period: its three authorised-hour fields summed over the records of its file,
// leaving out record `leaveOut` when given. Opening a missing file creates it empty, as the forms
// always did. No value when no record was summed (or the file cannot be opened).
std::optional<long> periodHoursUsed(const core::ElectionFolder& election, int period,
                                    std::optional<std::int64_t> leaveOut = std::nullopt);

// The length in bytes of a file of the election; 0 when it is missing or cannot be read.
std::uint64_t electionFileLength(const core::ElectionFolder& election, const std::string& name);
// The same for a save that must not take a file it cannot read for an empty one: nothing when
// something else stands under the name (a folder) or it cannot be looked at; `failure` says which
// and why. A missing file is 0.
std::optional<std::uint64_t> electionFileLength(const core::ElectionFolder& election, const std::string& name,
                                                std::string& failure);

// The search of the pool maintenance forms: record 1 of "Meirin.tvd" and the files of the hours
// of every period, each opened (a missing one is made empty, as the forms always did).
struct PoolsElection {
    enum class Outcome {
        Found,
        Missing,     // no such election: "Tipo di elezione inesistente"
        Unreadable,  // one of its files cannot be opened or read: `failure` names it
    };
    Outcome outcome = Outcome::Missing;
    std::string failure;
    // Record 1 of "Meirin.tvd": zeros while the file holds none, or holds it only in part.
    core::OvertimeControlRecord control;
};
PoolsElection searchPoolsElection(const std::optional<core::ElectionFolder>& election);
// The refusal of a search that found no election to work on.
core::Message poolsSearchRefusal(const PoolsElection& search);

// A record of a rewrite as its layout.
template <class Record>
Record recordOf(std::span<const std::uint8_t> bytes) {
    Record record;
    std::copy_n(bytes.begin(), std::min(bytes.size(), Record::kSize), record.bytes.begin());
    return record;
}

// The error of a rewrite that could not be swapped in: the file and why, then `consequence`
// ("Il dipendente non è stato cancellato.").
core::Message cannotSaveMessage(const core::RewriteAndSwap& rewrite, std::string_view consequence);

}  // namespace overtime
