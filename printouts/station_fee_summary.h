#pragma once
// The polling-station fees of a two-level statement, recomputed from the station files: the fees of
// the first round and of the ballot round of the normal and the special stations, and the State's
// share of each, a fixed amount per member and role from the State-share tables.
#include "core/currency.h"
#include "core/election_folder.h"
#include "forms_common/printout_run.h"
#include "printouts/statement_shares.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace printouts {

struct StationFeeSummary {
    core::Currency NormalFees;
    core::Currency NormalBallotFees;
    core::Currency NormalStateShare;
    core::Currency NormalBallotStateShare;
    core::Currency SpecialFees;
    core::Currency SpecialBallotFees;
    core::Currency SpecialStateShare;
    core::Currency SpecialBallotStateShare;
    // The tariff type of the ballot members that last matched a State-share record; empty for none.
    std::string BallotTariffType;
};

// A member as the summary reads it: the role as stored (blanks included) and the fee.
struct FeeMember {
    std::string role;
    core::Currency fee;
    std::string tariffType;   // ballot-round normal members only
};

// One record of a State-share table: the type as stored, the Presidente's and the Segretario's
// and each Scrutatore's share.
struct StateShareEntry {
    std::string type;
    core::Currency president;
    core::Currency secretaryScrutineer;
};

// Everything the summary is computed from, as read from the files.
struct StationFeeInputs {
    core::Currency storedNormalFees;    // slot `onorari` of the statement: both rounds
    core::Currency storedSpecialFees;   // slot `speciale`
    std::vector<FeeMember> normalMembers;
    std::vector<core::Currency> normalSubstitutes;
    std::vector<FeeMember> normalBallotMembers;
    std::vector<FeeMember> specialMembers;
    std::vector<core::Currency> specialSubstitutes;
    std::vector<FeeMember> specialBallotMembers;
    std::vector<StateShareEntry> normalShares;    // "Tarmag.dat"
    std::vector<StateShareEntry> specialShares;   // "Tarmagsp.dat"
};

// The summary for an election type (the trimmed type). Sums are kept exact and rounded to cents once.
StationFeeSummary stationFeeSummary(std::string_view type, const StationFeeInputs& inputs);

// The station files of the election, the statement's fee slots and the State-share tables of
// Params. Missing files count as empty. Gives the failure for the person when a file cannot be
// opened or read.
struct StationFeeReading {
    StationFeeInputs inputs;
    std::string failure;
};
StationFeeReading readStationFeeInputs(const core::ElectionFolder& election, core::Currency storedNormalFees,
                                       core::Currency storedSpecialFees);

// The sixteen fee fields of a statement row (amount, State share from the tables, and the rest
// divided by the election type) for "Provinciali", "Provinciali_Comunali", "Comunali",
// "Politiche_Comunali" and "Regionali".
printout::ReportRow feeLineFields(std::string_view type, const StationFeeSummary& summary);

// The two sums the form shows beside its buttons while a two-level statement prints: every fee of
// the special stations' ballot members and every member fee of the special stations.
struct SpecialFeeTotals {
    core::Currency ballotMembers;
    core::Currency members;
};
SpecialFeeTotals specialFeeTotals(const StationFeeInputs& inputs);

}  // namespace printouts
