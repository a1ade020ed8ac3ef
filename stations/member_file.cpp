/*
 * Reads, appends to and rewrites the member file of an election, one fixed-size record per member,
 * numbered from 1. Most functions reopen the file under number 3 through one helper and turn a
 * failed step into a text naming the file or folder. Correcting a single member writes in place,
 * while changing the station count rebuilds the whole file and swaps it in, which needs number 3
 * closed first.
 */
#include "stations/member_file.h"

#include "core/numbered_file.h"
#include "core/paths.h"
#include "core/record_file.h"
#include "core/rewrite_and_swap.h"

#include <algorithm>
#include <filesystem>

namespace stations {

using core::StationMemberRecord;

// Each kind other than Normal gets the special file. The view points at a literal, so it stays
// valid.
std::string_view memberFileName(core::StationKind kind) {
    return kind == core::StationKind::Normal ? "Seggi.tvd" : "Speciale.tvd";
}

namespace {

// Gives null with `failure` filled when the file cannot be opened. The handle stays with `files`,
// so callers do not release it.
core::RecordFile* openMembers(core::FileNumbers& files, const core::ElectionFolder& election, core::StationKind kind,
                              std::string& failure) {
    return core::openUnderNumber(files, kMemberFileNumber, election.path(), memberFileName(kind),
                                 StationMemberRecord::kSize, failure);
}

}  // namespace

MemberFileState readMemberFile(core::FileNumbers& files, const core::ElectionFolder& election,
                               core::StationKind kind) {
    MemberFileState state;
    // Closed before the folder check, so that an early return does not leave number 3 on the file
    // of another election.
    files.close(kMemberFileNumber);
    // Checked before opening, since a new election must not have a file made for it.
    if (!election.exists()) return state;
    core::RecordFile* file = openMembers(files, election, kind, state.failure);
    if (!file) {
        state.outcome = MemberFileState::Outcome::Failed;
        return state;
    }
    state.count = file->recordCount();
    // An empty file counts as a new election, and there is no last record to read.
    if (state.count == 0) return state;
    // Only Failed stops here. Records count from 1, so the count is also the number of the last
    // one.
    if (file->read(state.count, state.last) == core::ReadResult::Failed) {
        state.failure = core::describeFailure(*file);
        state.outcome = MemberFileState::Outcome::Failed;
        return state;
    }
    state.outcome = MemberFileState::Outcome::Stored;
    return state;
}

std::optional<std::vector<StationMemberRecord>> readMemberRecords(core::FileNumbers& files,
                                                                   const core::ElectionFolder& election,
                                                                   core::StationKind kind, std::int64_t first,
                                                                   std::int64_t last, std::string& failure) {
    core::RecordFile* file = openMembers(files, election, kind, failure);
    if (!file) return std::nullopt;
    std::vector<StationMemberRecord> records;
    bool failed = false;
    // A `first` below 1 is raised to 1. Returning false ends the walk, so `failed` keeps the
    // result of the record that stopped it.
    file->forEachRecord(std::max<std::int64_t>(first, 1), last, [&](std::int64_t, core::ConstBytes bytes, core::ReadResult read) {
        failed = read == core::ReadResult::Failed;
        if (failed) return false;
        StationMemberRecord& record = records.emplace_back();
        std::copy(bytes.begin(), bytes.end(), record.bytes.begin());
        return true;
    });
    // The records read before the failure are dropped, so a caller never takes a part for the
    // whole.
    if (failed) {
        failure = core::describeFailure(*file);
        return std::nullopt;
    }
    return records;
}

// Gives nothing on success and the failure text otherwise. The folders are made from the outside
// in, each step with its own message, and the file is opened only once its folder exists.
std::optional<std::string> appendMember(core::FileNumbers& files, const core::ElectionFolder& election,
                                        core::StationKind kind, const StationMemberRecord& record) {
    if (const std::error_code error = core::ElectionFolder::createElectionRoot())
        return core::describeFailure(core::elezioniDir(), error);
    if (const std::error_code error = election.create()) return core::describeFailure(election.path(), error);
    std::string failure;
    core::RecordFile* file = openMembers(files, election, kind, failure);
    if (!file) return failure;
    // With 3 records the new one is written as number 4, and in an empty file as number 1.
    if (!file->write(file->recordCount() + 1, record)) return core::describeFailure(*file);
    return std::nullopt;
}

// Searches from the first record and stops at the first match, so a later record with the same two
// numbers stays as it is. A value with a fraction, such as 1.5, matches no record.
RewriteOutcome rewriteMember(core::FileNumbers& files, const core::ElectionFolder& election, core::StationKind kind,
                             double station, double member,
                             const std::function<void(StationMemberRecord&)>& fill, std::string& failure) {
    core::RecordFile* file = openMembers(files, election, kind, failure);
    if (!file) return RewriteOutcome::Failed;
    const std::int64_t count = file->recordCount();
    for (std::int64_t n = 1; n <= count; ++n) {
        StationMemberRecord record;
        if (file->read(n, record) == core::ReadResult::Failed) {
            failure = core::describeFailure(*file);
            return RewriteOutcome::Failed;
        }
        if (record.get(StationMemberRecord::SonoSeggio) != station || record.get(StationMemberRecord::CompoNum) != member)
            continue;
        fill(record);
        if (!file->write(n, record)) {
            failure = core::describeFailure(*file);
            return RewriteOutcome::Failed;
        }
        return RewriteOutcome::Rewritten;
    }
    return RewriteOutcome::NotFound;
}

// Opens the file by itself instead of under number 3, so it needs no `files` and leaves that
// number alone.
RewriteOutcome rewriteMemberAt(const core::ElectionFolder& election, core::StationKind kind, std::int64_t record,
                               const std::function<void(StationMemberRecord&)>& fill, std::string& failure) {
    core::RecordFile file =
        core::RecordFile::open(election.path(), std::string(memberFileName(kind)), StationMemberRecord::kSize);
    if (!file.isOpen()) {
        failure = core::describeFailure(file);
        return RewriteOutcome::Failed;
    }
    // Writing one past the last record is how a member is appended, so without this check a number
    // too high could make the file grow.
    if (record < 1 || record > file.recordCount()) return RewriteOutcome::NotFound;
    StationMemberRecord member;
    if (file.read(record, member) == core::ReadResult::Failed) {
        failure = core::describeFailure(file);
        return RewriteOutcome::Failed;
    }
    // `fill` gets the record as stored, so the fields it does not set are written back unchanged.
    fill(member);
    if (!file.write(record, member)) {
        failure = core::describeFailure(file);
        return RewriteOutcome::Failed;
    }
    return RewriteOutcome::Rewritten;
}

std::optional<std::string> lowerStationCount(core::FileNumbers& files, const core::ElectionFolder& election,
                                             core::StationKind kind, std::int16_t total) {
    // The file is replaced under its name: the handle kept under number 3 would still see the old one.
    files.close(kMemberFileNumber);
    const std::string name(memberFileName(kind));
    // The new content goes to a copy named with "Rev" in front, "RevSeggi.tvd" for the normal
    // stations, until the swap.
    core::RewriteAndSwap swap({{election.path(), name, "Rev" + name, StationMemberRecord::kSize}});
    // Each record is written again, changed or not, because the copy replaces the file and would
    // lack whatever was skipped.
    for (std::size_t n = 1; n <= swap.recordCount(0); ++n) {
        const core::Record bytes = swap.record(0, n);
        StationMemberRecord record;
        std::copy(bytes.begin(), bytes.end(), record.bytes.begin());
        record.set(StationMemberRecord::Seggio, total);
        swap.write(0, record.span());
    }
    if (const std::error_code error = swap.swap()) {
        // The swap may not name a file, and the message then names the member file.
        const std::filesystem::path failed = swap.failedFile().empty() ? election.file(name) : swap.failedFile();
        return core::describeFailure(failed, error);
    }
    return std::nullopt;
}

// Compares each station number with the one before it only, so a number that comes back after
// another opens a new run: 15, 15, 16, 15 gives three runs. File order therefore decides the
// result.
std::optional<StationRuns> stationRuns(core::FileNumbers& files, const core::ElectionFolder& election,
                                       core::StationKind kind, std::string& failure) {
    core::RecordFile* file = openMembers(files, election, kind, failure);
    if (!file) return std::nullopt;
    StationRuns runs;
    // Since the comparison starts from 0, a first record with station number 0 opens no run.
    std::int16_t previous = 0;
    bool failed = false;
    file->forEachRecord(1, file->recordCount(), [&](std::int64_t, core::ConstBytes record, core::ReadResult read) {
        failed = read == core::ReadResult::Failed;
        if (failed) return false;
        // Only this field is needed, so it is read straight from the bytes without copying the
        // record.
        const std::int16_t station = core::getInt16(record, StationMemberRecord::SonoSeggio.offset);
        if (station != previous) {
            ++runs.count;
            runs.list += " n." + std::to_string(station) + " - ";
            runs.numbers.push_back(station);
        }
        previous = station;
        return true;
    });
    if (failed) {
        failure = core::describeFailure(*file);
        return std::nullopt;
    }
    return runs;
}

// Only the text is returned; the title given here goes no further.
std::string cannotSaveText(std::string_view failure) { return core::cannotSaveMessage(failure, "Errore!").text; }

}  // namespace stations
