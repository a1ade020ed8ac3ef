/*
 * Adds a member to a normal station or removes one, keeping the member file and the substitute
 * file in step, and works out the number the next member would take. Substitutes point at members
 * by record number, so inserting or removing a record moves those pointers too. Both files are
 * therefore read through one RewriteAndSwap, written in full to copies and replaced together at
 * the end. Any refusal or error returns before that swap, leaving the files as they were.
 */
#include "stations/member_roster.h"

#include "core/numbered_file.h"
#include "core/record_file.h"
#include "core/records/substitute_record.h"
#include "core/rewrite_and_swap.h"
#include "stations/member_file.h"
#include "stations/substitute_file.h"

#include <cmath>
#include <cstdint>
#include <optional>

namespace stations {
namespace {

using core::StationKind;
using core::StationMemberRecord;
using core::SubstituteRecord;

// Copies record `n`, counted from 1, out of the file at index `target`. The type is not checked
// against the target, so the caller has to pair them rightly.
template <class Record>
Record recordOf(const core::RewriteAndSwap& swap, std::size_t target, std::size_t n) {
    const core::Record bytes = swap.record(target, n);
    Record record;
    std::copy(bytes.begin(), bytes.end(), record.bytes.begin());
    return record;
}

// The order of the two entries fixes their index: members first, substitutes second, as kMembers
// and kSubstitutes say.
core::RewriteAndSwap memberAndSubstituteSwap(const core::ElectionFolder& election) {
    return core::RewriteAndSwap({
        {election.path(), std::string(memberFileName(StationKind::Normal)), kMemberCopyName,
         StationMemberRecord::kSize},
        {election.path(), std::string(substituteFileName(StationKind::Normal)), substituteCopyName(StationKind::Normal),
         SubstituteRecord::kSize},
    });
}

// The last step of a change. `change` comes in as Done and is turned into Failed only if the swap
// fails.
RosterChange finish(core::RewriteAndSwap& swap, const core::ElectionFolder& election, RosterChange change) {
    if (const std::error_code error = swap.swap()) {
        change.outcome = RosterChange::Outcome::Failed;
        change.failure = core::describeFailure(
            swap.failedFile().empty() ? election.file(memberFileName(StationKind::Normal)) : swap.failedFile(), error);
    }
    return change;
}

// For an error the swap already holds before the files are replaced. When it names no file, the
// message names the member file.
RosterChange failed(const core::RewriteAndSwap& swap, const core::ElectionFolder& election) {
    return {RosterChange::Outcome::Failed,
            core::describeFailure(swap.failedFile().empty() ? election.file(memberFileName(StationKind::Normal))
                                                            : swap.failedFile(),
                                  swap.error())};
}

// Must follow the order of the entries in memberAndSubstituteSwap, or members would be read as
// substitutes.
constexpr std::size_t kMembers = 0;
constexpr std::size_t kSubstitutes = 1;

// The whole records of a station: how many, and its last member (the record whose member number
// is its count). A station whose last members were in a record cut short, set aside or still to
// be, has fewer records than its count says: its last member is then its last record.
struct StationMembers {
    std::size_t records = 0;
    std::int16_t counted = 0;  // the count its first record keeps
    // A record number in the file, from 1, not a member number.
    std::optional<std::size_t> last;
    // With a count of 5 and 3 records, 2 are lost. More records than the count says gives 0, never
    // a negative number.
    std::int16_t lost() const {
        const auto had = static_cast<std::int64_t>(records);
        return counted > had ? static_cast<std::int16_t>(counted - had) : std::int16_t{0};
    }
};

// `read` gives record `n`, or nothing when it cannot be read. In that case the whole result is
// empty, just as for a station without records, so a caller whose `read` can fail has to note the
// failure itself.
template <class Read>
StationMembers countMembers(std::int64_t count, std::int16_t station, Read read) {
    StationMembers found;
    std::optional<std::size_t> lastRecord;
    for (std::int64_t n = 1; n <= count; ++n) {
        const std::optional<StationMemberRecord> record = read(n);
        if (!record) return {};
        if (record->get(StationMemberRecord::SonoSeggio) != station) continue;
        // The count is taken from the station's first record alone; later records that disagree do
        // not change it.
        if (found.records++ == 0) found.counted = record->get(StationMemberRecord::NumComponenti);
        lastRecord = static_cast<std::size_t>(n);
        // The first record that fits is kept, even if another one fits later.
        if (!found.last && record->get(StationMemberRecord::CompoNum) == record->get(StationMemberRecord::NumComponenti))
            found.last = static_cast<std::size_t>(n);
    }
    // With a count of 4 and members 1, 2 and 3 left, no record fits and the third one becomes the
    // last. If no record is lost, `last` stays empty and addScrutatore answers NoLastMember.
    if (!found.last && found.lost() > 0) found.last = lastRecord;
    return found;
}

// Here `read` always gives a record, so the empty result can only mean that the station has none.
StationMembers stationMembers(const core::RewriteAndSwap& swap, std::int16_t station) {
    return countMembers(static_cast<std::int64_t>(swap.recordCount(kMembers)), station,
                        [&](std::int64_t n) -> std::optional<StationMemberRecord> {
                            return recordOf<StationMemberRecord>(swap, kMembers, static_cast<std::size_t>(n));
                        });
}

}  // namespace

// Writes the new member right after the station's last one and stamps the station's records with
// the election data. The caller fills the other fields of `newMember`, its station number among
// them.
RosterChange addScrutatore(const core::ElectionFolder& election, std::int16_t station, const ElectionStamp& stamp,
                           StationMemberRecord newMember) {
    core::RewriteAndSwap swap = memberAndSubstituteSwap(election);
    if (swap.error()) return failed(swap, election);
    const std::size_t count = swap.recordCount(kMembers);
    const StationMembers found = stationMembers(swap, station);
    if (!found.last) return {RosterChange::Outcome::NoLastMember, ""};
    // The members the station lost with a record cut short are no longer counted: the new one
    // takes the number after those it has.
    const std::int16_t lost = found.lost();

    // If the last member is record 5, the new one becomes record 6 and the old record 6 becomes 7.
    const std::size_t inserted = *found.last + 1;
    for (std::size_t n = 1; n <= count; ++n) {
        auto record = recordOf<StationMemberRecord>(swap, kMembers, n);
        // The other stations' records stay as they are: their tariff type goes with their fees.
        if (record.get(StationMemberRecord::SonoSeggio) == station) {
            record.set(StationMemberRecord::Elezione, stamp.type);
            record.set(StationMemberRecord::Data, stamp.date);
            record.set(StationMemberRecord::Seggio, stamp.stations);
            record.set(StationMemberRecord::TipoTariffa, stamp.tariffType);
            // A count of 4 becomes 5. With one member lost it stays 4: three records left and the
            // new one.
            record.set(StationMemberRecord::NumComponenti,
                       static_cast<std::int16_t>(record.get(StationMemberRecord::NumComponenti) + 1 - lost));
        }
        swap.write(kMembers, record.span());
        if (n == *found.last) {
            // Taken from the record just updated, so the new member carries the same count as the
            // last one.
            newMember.set(StationMemberRecord::NumComponenti, record.get(StationMemberRecord::NumComponenti));
            // With members lost, the new count is also the first free number: three records left,
            // so the new one is number 4. Otherwise the number the caller set is kept.
            if (lost > 0) newMember.set(StationMemberRecord::CompoNum, record.get(StationMemberRecord::NumComponenti));
            swap.write(kMembers, newMember.span());
        }
    }
    for (std::size_t n = 1; n <= swap.recordCount(kSubstitutes); ++n) {
        auto substitute = recordOf<SubstituteRecord>(swap, kSubstitutes, n);
        // Pointers at or past the insertion move up by one. A substitute of the last member, one
        // record before it, keeps its pointer.
        if (substitute.get(SubstituteRecord::RecCompo) >= static_cast<std::int64_t>(inserted))
            substitute.set(SubstituteRecord::RecCompo,
                           static_cast<std::int16_t>(substitute.get(SubstituteRecord::RecCompo) + 1));
        // The station's substitutes change by the same step as the count in its member records.
        if (substitute.get(SubstituteRecord::SonoSeggio) == station)
            substitute.set(SubstituteRecord::CompoNum,
                           static_cast<std::int16_t>(substitute.get(SubstituteRecord::CompoNum) + 1 - lost));
        swap.write(kSubstitutes, substitute.span());
    }
    if (swap.error()) return failed(swap, election);
    return finish(swap, election, {RosterChange::Outcome::Done, "", static_cast<std::int64_t>(inserted)});
}

// Leaves one record out of the copy and closes the gap in the numbers that follow it. All refusals
// come before the first write.
RosterChange deleteMember(const core::ElectionFolder& election, std::int64_t record) {
    core::RewriteAndSwap swap = memberAndSubstituteSwap(election);
    if (swap.error()) return failed(swap, election);
    const std::size_t count = swap.recordCount(kMembers);
    if (record < 1 || static_cast<std::size_t>(record) > count) return {RosterChange::Outcome::NoSuchMember, ""};
    // Removing a member with a substitute would leave the substitute pointing at whichever record
    // moved into its place.
    for (std::size_t n = 1; n <= swap.recordCount(kSubstitutes); ++n)
        if (recordOf<SubstituteRecord>(swap, kSubstitutes, n).get(SubstituteRecord::RecCompo) == record)
            return {RosterChange::Outcome::HasSubstitute, ""};

    // Read first, because the station number decides which other records change.
    const auto deleted = recordOf<StationMemberRecord>(swap, kMembers, static_cast<std::size_t>(record));
    const std::int16_t station = deleted.get(StationMemberRecord::SonoSeggio);
    for (std::size_t n = 1; n <= count; ++n) {
        // Not writing the record is what deletes it.
        if (static_cast<std::int64_t>(n) == record) continue;
        auto member = recordOf<StationMemberRecord>(swap, kMembers, n);
        if (member.get(StationMemberRecord::SonoSeggio) == station) {
            member.set(StationMemberRecord::NumComponenti,
                       static_cast<std::int16_t>(member.get(StationMemberRecord::NumComponenti) - 1));
            // Goes by place in the file. If records 4, 5 and 6 are members 1, 2 and 3 and record 5
            // is deleted, record 6 becomes member 2 and both remaining counts become 2.
            if (static_cast<std::int64_t>(n) > record)
                member.set(StationMemberRecord::CompoNum,
                           static_cast<std::int16_t>(member.get(StationMemberRecord::CompoNum) - 1));
        }
        swap.write(kMembers, member.span());
    }
    for (std::size_t n = 1; n <= swap.recordCount(kSubstitutes); ++n) {
        auto substitute = recordOf<SubstituteRecord>(swap, kSubstitutes, n);
        // No pointer equals `record` here, since that was refused above, so only the higher ones
        // move down by one.
        if (substitute.get(SubstituteRecord::RecCompo) > record)
            substitute.set(SubstituteRecord::RecCompo,
                           static_cast<std::int16_t>(substitute.get(SubstituteRecord::RecCompo) - 1));
        swap.write(kSubstitutes, substitute.span());
    }
    if (swap.error()) return failed(swap, election);
    return finish(swap, election, {RosterChange::Outcome::Done, "", record});
}

// Gives nothing for a file that fails, for a station number that is not a whole 16-bit value and
// for a station without records. Only the first fills `failure`, so the caller can tell them apart
// by it.
std::optional<int> nextMemberNumber(const core::ElectionFolder& election, double station, std::string& failure) {
    core::RecordFile file = core::RecordFile::open(election.path(), std::string(memberFileName(StationKind::Normal)),
                                                   StationMemberRecord::kSize);
    if (!file.isOpen()) {
        failure = core::describeFailure(file);
        return std::nullopt;
    }
    // A station number no record can hold names no station.
    if (!(station >= INT16_MIN && station <= INT16_MAX) || station != std::trunc(station)) return std::nullopt;
    // countMembers gives the same empty result for an unreadable record and an unknown station,
    // and this flag separates the two.
    bool unreadable = false;
    const StationMembers found =
        countMembers(file.recordCount(), static_cast<std::int16_t>(station), [&](std::int64_t n) -> std::optional<StationMemberRecord> {
            StationMemberRecord record;
            if (file.read(n, record) == core::ReadResult::Failed) {
                unreadable = true;
                return std::nullopt;
            }
            return record;
        });
    if (unreadable) {
        failure = core::describeFailure(file);
        return std::nullopt;
    }
    if (found.records == 0) return std::nullopt;
    // A count of 4 gives 5, or 4 again if one member was lost, the same number addScrutatore would
    // assign then.
    return found.counted - found.lost() + 1;
}

}  // namespace stations
