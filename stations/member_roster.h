#pragma once
// Adding a Scrutatore to a normal station and deleting a member of it. Both rewrite the member
// file and, in the same step, the substitute file, so that every substitute keeps pointing at the
// member he replaces and no substitute shares his number with a member.
#include "core/currency.h"
#include "core/election_folder.h"
#include "core/records/station_member_record.h"

#include <cstdint>
#include <optional>
#include <string>

namespace stations {

// The new member's record is inserted right after the last member of `station` (the record whose
// member number equals its member count; where the station lost its last members with a record
// cut short, its last record, the count then following the members it has). Every record of the
// station has its count raised, and every record of the election takes the `ElectionStamp`. The
// substitutes linked to a record after the insertion follow it, and the substitutes of the station
// are numbered one further.
struct RosterChange {
    enum class Outcome {
        Done,
        NoLastMember,   // addition: no record of the station has the member number of its count
        HasSubstitute,  // deletion: the member has a substitute, to be removed first
        NoSuchMember,   // deletion: the record number names no record
        Failed,         // nothing was changed; `failure` names the file
    };
    Outcome outcome = Outcome::Done;
    std::string failure;
    std::int64_t record = 0;  // addition: where the new member was put
};

// What an addition writes into every record of its station, as the form shows it: a tariff type
// changed in edit mode reaches every member of the station with it; the other stations' records
// keep theirs, which go with their stored fees.
struct ElectionStamp {
    std::string type;
    std::string date;
    std::int16_t stations = 0;
    std::string tariffType;
};

// `newMember` carries every field of the new record but the member count, which is the station's
// raised one.
RosterChange addScrutatore(const core::ElectionFolder& election, std::int16_t station, const ElectionStamp& stamp,
                           core::StationMemberRecord newMember);

// Deletes the member at `record`: the members of his station after him are numbered one lower and
// the station's count is lowered in each of its records; substitutes linked to later records
// follow them.
RosterChange deleteMember(const core::ElectionFolder& election, std::int64_t record);

// The number a Scrutatore added to `station` takes: the member count of the station's first record
// plus 1 (the members it has plus 1, where it lost some with a record cut short). Nothing when no record has that station, or when the file cannot be read (`failure`).
std::optional<int> nextMemberNumber(const core::ElectionFolder& election, double station, std::string& failure);

// "SeggiRev.tvd", the copy that takes the place of "Seggi.tvd".
inline constexpr const char* kMemberCopyName = "SeggiRev.tvd";

}  // namespace stations
