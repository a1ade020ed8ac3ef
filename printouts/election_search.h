#pragma once
// What the search of the printouts form finds in an election's files, and the rules that follow
// from the election's date and type: which printouts it can offer.
#include "core/election_folder.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace printouts {

struct SearchFindings {
    // The search went through every probe; false when one that ends it failed (no election folder).
    bool completed = false;
    bool employees = false;                  // the employee file holds records
    bool adjustment = false;                 // "Congs.tvd" holds records (looked at only with employees)
    std::optional<int> normalStations;       // "Seggi.tvd" holds members: the number of stations stored
    bool statement = false;                  // "Rendi.tvd"
    bool payments = false;                   // "Versum.tvd"
    std::optional<int> specialStations;      // "Speciale.tvd" holds members: the number of stations stored
    // The files of the election that could not be opened or read, each with the reason
    // (core::describeFailure): what they would offer stays unoffered, and the person is told.
    std::vector<std::string> unreadable;
};

// Probes the election's files in the order the search gives them. Opening a missing file in the
// election's folder creates it empty; without the folder nothing is created and the search ends,
// with nothing told.
SearchFindings searchElection(const core::ElectionFolder& election);

// The year of a "dd-mm-yy" date as the period rules read it: the leading digits of characters 7
// and 8, blanks removed; 0 when there are none.
int electionYear(std::string_view date);

struct PeriodBoxesShown {
    bool fourth = false;   // "4° periodo"
    bool fifth = false;    // "5° periodo"
};
// Before 2014 the fourth period belongs to every type but "Comunali" and "Politiche", the fifth to
// "Europee_Comunali" and "Politiche_Regionali"; from 2014 on neither. The type is compared as it
// stands in the picker, blanks included.
PeriodBoxesShown periodBoxesShown(std::string_view type, int year);

// "CONGUAGLIO RENDICONTO" is offered unless the date, blanks removed, ends in a 9.
bool offersAdjustedStatement(std::string_view date);

}  // namespace printouts
