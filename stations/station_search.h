#pragma once
// The search of one station in the revision forms: its members from the member file, row by row
// in file order, then its substitutes from the substitute file, with the figures the form shows.
#include "core/election_folder.h"
#include "core/records/station_kind.h"
#include "core/records/station_member_record.h"
#include "core/records/substitute_record.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace stations {

using RevisionGridCells = std::array<std::string, 7>;

struct SearchedMember {
    int row = 0;                // grid row, the member's number
    std::int64_t record = 0;    // record number in the member file
    int height = 0;             // twips; 0 keeps the row's height
    std::int16_t count = 0;     // the members of the station, as this record gives them
    RevisionGridCells cells;
};

struct SearchedSubstitute {
    std::int64_t record = 0;    // record number in the substitute file
    RevisionGridCells cells;
};

struct StationSearch {
    enum class Outcome {
        Found,         // the member file holds records; a station may still match none of them
        NotInArchive,  // the election folder is missing or the member file is empty
        Failed,        // a file could not be opened or read: `failure` names it
    };
    Outcome outcome = Outcome::NotInArchive;
    std::string failure;
    // The member file was opened (it is empty for NotInArchive): the search ran up to its figures.
    bool opened = false;
    core::StationMemberRecord last;  // the file's last record: the stations and the tariff type shown
    std::vector<SearchedMember> members;
    std::vector<SearchedSubstitute> substitutes;
};

// The station number as the search reads it: the number its text starts with ("2a" is 2, "a2" 0).
double searchedStation(std::string_view text);

// Normal stations: a record of the station fills row e when its member number is the next one
// expected (1, 2, ...), so a member out of sequence is passed over. Special stations: members 1 to
// 7 fill their own rows, row 7 lower. Substitutes of the station follow in file order.
StationSearch searchStation(const core::ElectionFolder& election, core::StationKind kind,
                            std::string_view stationText);

// The grid cells of a member or a substitute: number, "surname name" trimmed, address, role,
// participation, fiscal code, fee.
RevisionGridCells memberCells(const core::StationMemberRecord& record);
RevisionGridCells substituteCells(const core::SubstituteRecord& record);

}  // namespace stations
