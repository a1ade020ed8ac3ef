#include "stations/member_roster.h"

#include "core/numbered_file.h"
#include "core/record_file.h"
#include "core/records/substitute_record.h"
#include "core/rewrite_and_swap.h"
#include "stations/member_file.h"
#include "stations/substitute_file.h"

#include <optional>

namespace stations {
namespace {

using core::StationKind;
using core::StationMemberRecord;
using core::SubstituteRecord;

template <class Record>
Record recordOf(const core::RewriteAndSwap& swap, std::size_t target, std::size_t n) {
    const core::Record bytes = swap.record(target, n);
    Record record;
    std::copy(bytes.begin(), bytes.end(), record.bytes.begin());
    return record;
}

core::RewriteAndSwap memberAndSubstituteSwap(const core::ElectionFolder& election) {
    return core::RewriteAndSwap({
        {election.path(), std::string(memberFileName(StationKind::Normal)), kMemberCopyName,
         StationMemberRecord::kSize},
        {election.path(), std::string(substituteFileName(StationKind::Normal)), substituteCopyName(StationKind::Normal),
         SubstituteRecord::kSize},
    });
}

RosterChange finish(core::RewriteAndSwap& swap, const core::ElectionFolder& election, RosterChange change) {
    if (const std::error_code error = swap.swap()) {
        change.outcome = RosterChange::Outcome::Failed;
        change.failure = core::describeFailure(
            swap.failedFile().empty() ? election.file(memberFileName(StationKind::Normal)) : swap.failedFile(), error);
    }
    return change;
}

RosterChange failed(const core::RewriteAndSwap& swap, const core::ElectionFolder& election) {
    return {RosterChange::Outcome::Failed,
            core::describeFailure(swap.failedFile().empty() ? election.file(memberFileName(StationKind::Normal))
                                                            : swap.failedFile(),
                                  swap.error())};
}

constexpr std::size_t kMembers = 0;
constexpr std::size_t kSubstitutes = 1;

}  // namespace

RosterChange addScrutatore(const core::ElectionFolder& election, std::int16_t station, StationMemberRecord newMember) {
    core::RewriteAndSwap swap = memberAndSubstituteSwap(election);
    if (swap.error()) return failed(swap, election);
    const std::size_t count = swap.recordCount(kMembers);
    std::optional<std::size_t> last;
    for (std::size_t n = 1; n <= count && !last; ++n) {
        const auto record = recordOf<StationMemberRecord>(swap, kMembers, n);
        if (record.get(StationMemberRecord::SonoSeggio) == station &&
            record.get(StationMemberRecord::CompoNum) == record.get(StationMemberRecord::NumComponenti))
            last = n;
    }
    if (!last) return {RosterChange::Outcome::NoLastMember, ""};

    const std::size_t inserted = *last + 1;
    for (std::size_t n = 1; n <= count; ++n) {
        auto record = recordOf<StationMemberRecord>(swap, kMembers, n);
        if (record.get(StationMemberRecord::SonoSeggio) == station)
            record.set(StationMemberRecord::NumComponenti,
                       static_cast<std::int16_t>(record.get(StationMemberRecord::NumComponenti) + 1));
        swap.write(kMembers, record.span());
        if (n == *last) {
            newMember.set(StationMemberRecord::NumComponenti, record.get(StationMemberRecord::NumComponenti));
            swap.write(kMembers, newMember.span());
        }
    }
    for (std::size_t n = 1; n <= swap.recordCount(kSubstitutes); ++n) {
        auto substitute = recordOf<SubstituteRecord>(swap, kSubstitutes, n);
        if (substitute.get(SubstituteRecord::RecCompo) >= static_cast<std::int64_t>(inserted))
            substitute.set(SubstituteRecord::RecCompo,
                           static_cast<std::int16_t>(substitute.get(SubstituteRecord::RecCompo) + 1));
        if (substitute.get(SubstituteRecord::SonoSeggio) == station)
            substitute.set(SubstituteRecord::CompoNum,
                           static_cast<std::int16_t>(substitute.get(SubstituteRecord::CompoNum) + 1));
        swap.write(kSubstitutes, substitute.span());
    }
    if (swap.error()) return failed(swap, election);
    return finish(swap, election, {RosterChange::Outcome::Done, "", static_cast<std::int64_t>(inserted)});
}

RosterChange deleteMember(const core::ElectionFolder& election, std::int64_t record) {
    core::RewriteAndSwap swap = memberAndSubstituteSwap(election);
    if (swap.error()) return failed(swap, election);
    const std::size_t count = swap.recordCount(kMembers);
    if (record < 1 || static_cast<std::size_t>(record) > count) return {RosterChange::Outcome::NoSuchMember, ""};
    for (std::size_t n = 1; n <= swap.recordCount(kSubstitutes); ++n)
        if (recordOf<SubstituteRecord>(swap, kSubstitutes, n).get(SubstituteRecord::RecCompo) == record)
            return {RosterChange::Outcome::HasSubstitute, ""};

    const auto deleted = recordOf<StationMemberRecord>(swap, kMembers, static_cast<std::size_t>(record));
    const std::int16_t station = deleted.get(StationMemberRecord::SonoSeggio);
    for (std::size_t n = 1; n <= count; ++n) {
        if (static_cast<std::int64_t>(n) == record) continue;
        auto member = recordOf<StationMemberRecord>(swap, kMembers, n);
        if (member.get(StationMemberRecord::SonoSeggio) == station) {
            member.set(StationMemberRecord::NumComponenti,
                       static_cast<std::int16_t>(member.get(StationMemberRecord::NumComponenti) - 1));
            if (static_cast<std::int64_t>(n) > record)
                member.set(StationMemberRecord::CompoNum,
                           static_cast<std::int16_t>(member.get(StationMemberRecord::CompoNum) - 1));
        }
        swap.write(kMembers, member.span());
    }
    for (std::size_t n = 1; n <= swap.recordCount(kSubstitutes); ++n) {
        auto substitute = recordOf<SubstituteRecord>(swap, kSubstitutes, n);
        if (substitute.get(SubstituteRecord::RecCompo) > record)
            substitute.set(SubstituteRecord::RecCompo,
                           static_cast<std::int16_t>(substitute.get(SubstituteRecord::RecCompo) - 1));
        swap.write(kSubstitutes, substitute.span());
    }
    if (swap.error()) return failed(swap, election);
    return finish(swap, election, {RosterChange::Outcome::Done, "", record});
}

std::optional<int> nextMemberNumber(const core::ElectionFolder& election, double station, std::string& failure) {
    core::RecordFile file = core::RecordFile::open(election.path(), std::string(memberFileName(StationKind::Normal)),
                                                   StationMemberRecord::kSize);
    if (!file.isOpen()) {
        failure = core::describeFailure(file);
        return std::nullopt;
    }
    const std::int64_t count = file.recordCount();
    for (std::int64_t n = 1; n <= count; ++n) {
        StationMemberRecord record;
        if (file.read(n, record) == core::ReadResult::Failed) {
            failure = core::describeFailure(file);
            return std::nullopt;
        }
        if (record.get(StationMemberRecord::SonoSeggio) == station)
            return record.get(StationMemberRecord::NumComponenti) + 1;
    }
    return std::nullopt;
}

}  // namespace stations
