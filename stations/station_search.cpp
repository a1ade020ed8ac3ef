/*
 * Finds the members and substitutes of one station and lays them out as grid cells, each with the
 * record number it was read from. The search opens the member file of the station's kind, reads
 * its last record, walks all records for the station's members, and then goes through the
 * substitutes. A failure at any of these steps ends the search with the outcome Failed and a text
 * in `failure`; an absent election or an empty member file returns early with the outcome it
 * started with.
 */
#include "stations/station_search.h"

#include "core/blanks.h"
#include "core/number_readers.h"
#include "core/number_writers.h"
#include "core/numbered_file.h"
#include "core/record_file.h"
#include "stations/member_file.h"
#include "stations/substitute_file.h"

#include <algorithm>

namespace stations {
namespace {

using core::StationMemberRecord;
using core::SubstituteRecord;

constexpr int kRowHeight = 650;
constexpr int kSpecialLastRowHeight = 500;
constexpr int kSpecialRows = 7;

// Works for both record types because they name these fields alike. Surname and first name are
// trimmed and joined in one cell; the other texts keep their stored padding.
template <class Record>
RevisionGridCells cellsOf(const Record& record) {
    return {std::to_string(record.get(Record::CompoNum)),
            std::string(core::trimBlanks(record.get(Record::Cognome))) + " " +
                std::string(core::trimBlanks(record.get(Record::Nome))),
            record.get(Record::Indirizzo),
            record.get(Record::Qualifica),
            record.get(Record::Partecipazione),
            record.get(Record::CodiceFiscale),
            core::AmountFormat::show(record.get(Record::onorario))};
}

}  // namespace

RevisionGridCells memberCells(const StationMemberRecord& record) { return cellsOf(record); }
RevisionGridCells substituteCells(const SubstituteRecord& record) { return cellsOf(record); }

double searchedStation(std::string_view text) { return core::leadingNumber(text); }

StationSearch searchStation(const core::ElectionFolder& election, core::StationKind kind,
                            std::string_view stationText) {
    StationSearch search;
    if (!election.exists()) return search;
    core::RecordFile file =
        core::RecordFile::open(election.path(), std::string(memberFileName(kind)), StationMemberRecord::kSize);
    if (!file.isOpen()) {
        search.outcome = StationSearch::Outcome::Failed;
        search.failure = core::describeFailure(file);
        return search;
    }
    // Set before the count is looked at, so an empty file can be told from an absent election,
    // which leaves it unset.
    search.opened = true;
    const std::int64_t count = file.recordCount();
    if (count == 0) return search;
    const auto fail = [&search](const core::RecordFile& failed) {
        search.outcome = StationSearch::Outcome::Failed;
        search.failure = core::describeFailure(failed);
        return search;
    };
    // The file's last record is kept whatever its station, even when the search then finds no
    // member.
    if (file.read(count, search.last) == core::ReadResult::Failed) return fail(file);

    // Kept as a double and compared with the stored whole number, so a fractional value matches no
    // station.
    const double station = searchedStation(stationText);
    int expected = 1;
    bool failed = false;
    file.forEachRecord(1, count, [&](std::int64_t r, core::ConstBytes bytes, core::ReadResult read) {
        if (read == core::ReadResult::Failed) {
            // Returning false only stops the walk; the flag carries the failure out of the
            // callback.
            failed = true;
            return false;
        }
        StationMemberRecord record;
        std::copy(bytes.begin(), bytes.end(), record.bytes.begin());
        if (record.get(StationMemberRecord::SonoSeggio) != station) return true;
        const int member = record.get(StationMemberRecord::CompoNum);
        int height = kRowHeight;
        if (kind == core::StationKind::Normal) {
            // Members are taken strictly in the order 1, 2, 3 as the file is read. Numbers 1, 2, 4
            // give two rows, and a repeated number is skipped because `expected` has moved on.
            if (member != expected) return true;
            ++expected;
        } else {
            if (member < 1 || member > kSpecialRows) return true;
            // Special stations accept numbers 1 to 7 in any order; only row 7 gets a height of its
            // own, the others get 0.
            height = member == kSpecialRows ? kSpecialLastRowHeight : 0;
        }
        search.members.push_back(
            {member, r, height, record.get(StationMemberRecord::NumComponenti), memberCells(record)});
        return true;
    });
    if (failed) return fail(file);

    std::string failure;
    const auto substitutes = readSubstitutes(election, kind, failure);
    if (!substitutes) {
        search.outcome = StationSearch::Outcome::Failed;
        search.failure = failure;
        return search;
    }
    for (std::size_t i = 0; i < substitutes->size(); ++i) {
        const SubstituteRecord& substitute = (*substitutes)[i];
        if (substitute.get(SubstituteRecord::SonoSeggio) == station)
            search.substitutes.push_back({static_cast<std::int64_t>(i) + 1, substituteCells(substitute)});
    }
    // Reached even when no record matched: both lists are then empty and the outcome is still
    // Found.
    search.outcome = StationSearch::Outcome::Found;
    return search;
}

}  // namespace stations
