#pragma once
// The member lists of the polling stations as rows of the report table Tabella7: the members of a
// station in member-number order, then its substitutes; for one station or, station after station,
// for all of them.
#include "core/record_file.h"
#include "core/records/station_kind.h"
#include "forms_common/printout_run.h"

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace printouts {

using printout::ReportRow;

// The files of one kind of station in the election's folder.
struct StationFiles {
    std::string_view members;      // "Seggi.tvd" / "Speciale.tvd"
    std::string_view substitutes;  // "SosSeggi.tvd" / "SosSpec.tvd"
};
StationFiles stationFiles(core::StationKind kind);

// The member-list report of one station for an election type: the combined elections with the
// Comune have a report of their own.
std::string_view oneStationReport(core::StationKind kind, std::string_view electionType);
// The report of the lists of all stations, whatever the type.
std::string_view allStationsReport(core::StationKind kind);

// The station numbers of a member file in file order, one per run of records with the same number.
// A read that fails ends the walk unfinished; a torn last record is no record and is not reached.
struct StationNumbers {
    std::vector<int> numbers;
    bool complete = true;
};
StationNumbers stationNumbers(core::RecordFile& members);

// The rows of one station (the number read from the picker; a number no record has gives none):
// its members 1, 2, 3, ... as they follow in the file, then its substitutes as stored, each with
// its own number.
std::vector<ReportRow> oneStationRows(core::RecordFile& members, core::RecordFile& substitutes, double station);

// The rows of each station of the member file, station after station.
struct StationList {
    int station = 0;   // the station of the last member listed
    std::vector<ReportRow> rows;
};
std::vector<StationList> allStationLists(core::StationKind kind, core::RecordFile& members,
                                         core::RecordFile& substitutes);

}  // namespace printouts
