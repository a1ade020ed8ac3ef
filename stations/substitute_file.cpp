/*
 * Reads, adds, overwrites and removes the substitutes of an election, each tied to a member by
 * that member's record number. Storing first loads the whole file to find the record to write and
 * the number to give, then opens the file again to write that one record. Removing copies the
 * records to keep into a second file, which then takes the place of the first. Positions in the
 * loaded vector count from 0, record numbers in the file from 1.
 */
#include "stations/substitute_file.h"

#include "core/numbered_file.h"
#include "core/record_file.h"
#include "core/rewrite_and_swap.h"

#include <algorithm>

namespace stations {

using core::SubstituteRecord;

std::string_view substituteFileName(core::StationKind kind) {
    return kind == core::StationKind::Normal ? "SosSeggi.tvd" : "SosSpec.tvd";
}

std::string substituteCopyName(core::StationKind kind) { return "Rev" + std::string(substituteFileName(kind)); }

std::optional<std::vector<SubstituteRecord>> readSubstitutes(const core::ElectionFolder& election,
                                                             core::StationKind kind, std::string& failure) {
    core::RecordFile file =
        core::RecordFile::open(election.path(), std::string(substituteFileName(kind)), SubstituteRecord::kSize);
    if (!file.isOpen()) {
        failure = core::describeFailure(file);
        return std::nullopt;
    }
    std::vector<SubstituteRecord> records;
    bool failed = false;
    file.forEachRecord(1, file.recordCount(), [&](std::int64_t, core::ConstBytes bytes, core::ReadResult read) {
        // Only Failed ends the reading; a record with any other result is kept, so position i in
        // the vector stays record i + 1 of the file. Stopping at once also keeps a later record
        // from resetting `failed`.
        failed = read == core::ReadResult::Failed;
        if (failed) return false;
        SubstituteRecord& record = records.emplace_back();
        std::copy(bytes.begin(), bytes.end(), record.bytes.begin());
        return true;
    });
    if (failed) {
        failure = core::describeFailure(file);
        return std::nullopt;
    }
    return records;
}

std::optional<std::size_t> substituteOfMember(const std::vector<SubstituteRecord>& records,
                                              std::int64_t memberRecord) {
    for (std::size_t i = 0; i < records.size(); ++i)
        if (records[i].get(SubstituteRecord::RecCompo) == memberRecord) return i;
    return std::nullopt;
}

std::int16_t nextSubstituteNumber(const std::vector<SubstituteRecord>& records, std::int16_t station,
                                  std::int16_t memberCount) {
    // Used as it stands when the station has no substitute yet: 7 members give 8.
    std::int16_t next = static_cast<std::int16_t>(memberCount + 1);
    for (const SubstituteRecord& record : records)
        if (record.get(SubstituteRecord::SonoSeggio) == station)
            next = static_cast<std::int16_t>(record.get(SubstituteRecord::CompoNum) + 1);
    return next;
}

std::optional<std::string> storeSubstitute(const core::ElectionFolder& election, core::StationKind kind,
                                           SubstituteRecord substitute) {
    std::string failure;
    const auto records = readSubstitutes(election, kind, failure);
    if (!records) return failure;
    // One past the last record, unless the member already has a substitute.
    std::int64_t target = static_cast<std::int64_t>(records->size()) + 1;
    if (const auto stored = substituteOfMember(*records, substitute.get(SubstituteRecord::RecCompo))) {
        target = static_cast<std::int64_t>(*stored) + 1;
        // The number in the caller's record is replaced in either branch; here the stored one
        // stays, so saving again does not renumber him.
        substitute.set(SubstituteRecord::CompoNum, (*records)[*stored].get(SubstituteRecord::CompoNum));
    } else {
        substitute.set(SubstituteRecord::CompoNum,
                       nextSubstituteNumber(*records, substitute.get(SubstituteRecord::SonoSeggio),
                                            substitute.get(SubstituteRecord::Composto)));
    }
    core::RecordFile file =
        core::RecordFile::open(election.path(), std::string(substituteFileName(kind)), SubstituteRecord::kSize);
    // When the open fails the write is not tried, and `file` describes whichever of the two went
    // wrong.
    if (!file.isOpen() || !file.write(target, substitute)) return core::describeFailure(file);
    return std::nullopt;
}

std::optional<std::string> removeSubstitutesOf(const core::ElectionFolder& election, core::StationKind kind,
                                               std::int64_t memberRecord) {
    const std::string name(substituteFileName(kind));
    // The list holds one file, so index 0 below refers to the substitute file throughout.
    core::RewriteAndSwap swap({{election.path(), name, substituteCopyName(kind), SubstituteRecord::kSize}});
    for (std::size_t n = 1; n <= swap.recordCount(0); ++n) {
        const core::Record bytes = swap.record(0, n);
        // Matching records are left out and the rest copied unchanged. Removing member record 12
        // from 20, 12, 30 leaves 20 and 30, so later substitutes move to lower record numbers.
        if (core::getInt16(bytes, SubstituteRecord::RecCompo.offset) != memberRecord) swap.write(0, bytes);
    }
    if (const std::error_code error = swap.swap())
        return core::describeFailure(swap.failedFile().empty() ? election.file(name) : swap.failedFile(), error);
    return std::nullopt;
}

}  // namespace stations
