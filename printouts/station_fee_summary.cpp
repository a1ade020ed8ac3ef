/*
 * Recomputes the fees of the polling stations from the member, substitute and tariff tables and
 * lays them out as report fields. readStationFeeInputs loads the tables, stationFeeSummary reduces
 * them to fees and State shares for normal and special stations in both rounds, and feeLineFields
 * divides what each line has left after the State's share. First-round fees are summed from the
 * records, while ballot fees are what the stored total holds beyond that sum. Tariff shares are
 * rounded when looked up, sums only once added up.
 */
#include "printouts/station_fee_summary.h"

#include "core/blanks.h"
#include "core/number_writers.h"
#include "core/paths.h"
#include "core/records/ballot_member_record.h"
#include "core/records/special_ballot_member_record.h"
#include "core/records/station_member_record.h"
#include "core/records/station_state_share.h"
#include "core/records/substitute_record.h"
#include "printouts/printout_files.h"

namespace printouts {

using core::AmountFormat;
using core::Currency;
using core::trimBlanks;

namespace {

// One figure serves both Segretario and Scrutatore. It stays at its defaults when the election
// type has no tariff record.
struct RoleShares {
    Currency president;
    Currency secretaryScrutineer;
};

// Every record whose trimmed type is `key` sets both shares: the last one wins. False when none matched.
bool lookUp(const std::vector<StateShareEntry>& table, std::string_view key, RoleShares& shares) {
    // A miss leaves `shares` untouched; the ballot loop relies on this to carry the previous
    // tariff forward.
    bool matched = false;
    for (const StateShareEntry& entry : table) {
        if (trimBlanks(entry.type) != trimBlanks(key)) continue;
        shares = {AmountFormat::round(entry.president), AmountFormat::round(entry.secretaryScrutineer)};
        matched = true;
    }
    return matched;
}

// A Scrutatore counts only with a fee; a Presidente and (at normal stations) a Segretario always.
Currency shareOf(const FeeMember& member, const RoleShares& shares, bool secretaries) {
    // Names are compared exactly once trimmed, and a role that is none of the three adds nothing.
    const std::string_view role = trimBlanks(member.role);
    if (role == "Presidente") return shares.president;
    if (role == "Segretario" && secretaries) return shares.secretaryScrutineer;
    if (role == "Scrutatore" && member.fee > Currency{}) return shares.secretaryScrutineer;
    return {};
}

// Substitutes count here, in the fees, but not in the State's share, which is summed over the
// members alone.
Currency firstRoundSum(const std::vector<FeeMember>& members, const std::vector<Currency>& substitutes) {
    Currency sum;
    for (const FeeMember& member : members) sum += member.fee;
    for (Currency fee : substitutes) sum += fee;
    return sum;
}

}  // namespace

StationFeeSummary stationFeeSummary(std::string_view type, const StationFeeInputs& in) {
    StationFeeSummary out;

    const Currency normalSum = firstRoundSum(in.normalMembers, in.normalSubstitutes);
    out.NormalFees = AmountFormat::round(normalSum);
    // The unrounded sum is subtracted, so rounding happens once. A stored total of 1500 with
    // first-round fees of 1200 leaves 300 for the ballot.
    out.NormalBallotFees = AmountFormat::round(in.storedNormalFees - normalSum);

    RoleShares normal;
    lookUp(in.normalShares, type, normal);
    Currency share;
    for (const FeeMember& member : in.normalMembers) share += shareOf(member, normal, true);
    out.NormalStateShare = AmountFormat::round(share);

    // Each ballot member by its own tariff type; a type without a record keeps the shares before it.
    RoleShares ballot = normal;
    share = {};
    // The order of the members matters: one without a matching tariff is counted at the shares of
    // the last match, or at those of the election type before any match. BallotTariffType ends as
    // the last type matched and later decides how feeLineFields divides the ballot line.
    for (const FeeMember& member : in.normalBallotMembers) {
        if (lookUp(in.normalShares, member.tariffType, ballot)) out.BallotTariffType = std::string(trimBlanks(member.tariffType));
        share += shareOf(member, ballot, true);
    }
    out.NormalBallotStateShare = AmountFormat::round(share);

    // Both rounds of the special stations use the tariff of the election type, with no type per
    // member, and a Segretario adds nothing to the share.
    RoleShares special;
    lookUp(in.specialShares, type, special);
    const Currency specialSum = firstRoundSum(in.specialMembers, in.specialSubstitutes);
    out.SpecialFees = AmountFormat::round(specialSum);
    out.SpecialBallotFees = AmountFormat::round(in.storedSpecialFees - specialSum);
    share = {};
    for (const FeeMember& member : in.specialMembers) share += shareOf(member, special, false);
    out.SpecialStateShare = AmountFormat::round(share);
    share = {};
    for (const FeeMember& member : in.specialBallotMembers) share += shareOf(member, special, false);
    out.SpecialBallotStateShare = AmountFormat::round(share);
    return out;
}

namespace {

// Serves the record types that have Qualifica and onorario. The `if constexpr` branch is discarded
// for all but BallotMemberRecord, so the others need no TipoTariffa.
template <core::RecordLayout Record>
bool readMembers(const std::filesystem::path& folder, std::string_view name, std::vector<FeeMember>& members,
                 std::string& failure) {
    return forEachStoredRecord<Record>(folder, name, failure, [&](const Record& r) {
        FeeMember member{r.get(Record::Qualifica), r.get(Record::onorario), {}};
        if constexpr (std::is_same_v<Record, core::BallotMemberRecord>) member.tariffType = r.get(Record::TipoTariffa);
        members.push_back(std::move(member));
    });
}

bool readSubstitutes(const std::filesystem::path& folder, std::string_view name, std::vector<Currency>& fees,
                     std::string& failure) {
    return forEachStoredRecord<core::SubstituteRecord>(
        folder, name, failure, [&](const core::SubstituteRecord& r) { fees.push_back(r.get(core::SubstituteRecord::onorario)); });
}

template <core::StationKind Kind>
bool readShares(std::vector<StateShareEntry>& table, std::string& failure) {
    using Share = core::StationStateShare<Kind>;
    // Tariffs come from the parameter folder, not the election's. Entries keep the order in which
    // they are visited, on which the last match in lookUp depends.
    return forEachStoredRecord<Share>(core::paramsDir(), Share::kFileName, failure, [&](const Share& r) {
        table.push_back({r.get(Share::tipo), r.get(Share::presidenti), r.get(Share::segretariScrutatori)});
    });
}

}  // namespace

StationFeeReading readStationFeeInputs(const core::ElectionFolder& election, Currency storedNormalFees,
                                       Currency storedSpecialFees) {
    StationFeeReading reading;
    StationFeeInputs& in = reading.inputs;
    in.storedNormalFees = storedNormalFees;
    in.storedSpecialFees = storedSpecialFees;
    const std::filesystem::path folder = election.path();
    // The reads below are chained with &&, so the first to return false stops the rest: lists read
    // before it stay filled, later ones stay empty. The result of the chain is discarded, which
    // leaves `failure` for the caller to check before using the inputs.
    std::string& failure = reading.failure;
    (void)(readMembers<core::StationMemberRecord>(folder, "Seggi.tvd", in.normalMembers, failure) &&
           readSubstitutes(folder, "SosSeggi.tvd", in.normalSubstitutes, failure) &&
           readMembers<core::BallotMemberRecord>(folder, "SegSuf.tvd", in.normalBallotMembers, failure) &&
           readMembers<core::StationMemberRecord>(folder, "Speciale.tvd", in.specialMembers, failure) &&
           readSubstitutes(folder, "SosSpec.tvd", in.specialSubstitutes, failure) &&
           readMembers<core::SpecialBallotMemberRecord>(folder, "Specsufr.tvd", in.specialBallotMembers, failure) &&
           readShares<core::StationKind::Normal>(in.normalShares, failure) &&
           readShares<core::StationKind::Special>(in.specialShares, failure));
    return reading;
}

namespace {

// The rest of a fee line after the State's share from the tables, divided by the election type.
LineShares divideRemainder(std::string_view type, Currency remainder, bool ballotRound, std::string_view ballotTariffType) {
    // The second share is taken by subtraction so that the pair adds up to the remainder: 100 at
    // two thirds gives 66.67 and 33.33.
    const auto divided = [&](double numerator) {
        const Currency first =
            AmountFormat::round(Currency::fromDouble(remainder.toDouble() * numerator, core::Rounding::HalfToEven));
        return LineShares{first, AmountFormat::round(remainder - first)};
    };
    if (type == "Politiche_Comunali") return divided(2.0 / 3.0);
    if (type == "Provinciali_Comunali") {
        // On the ballot line a tariff of one of these types means no division, and the whole
        // remainder falls through to the first share. With another tariff type, or none, the line
        // is halved as in the first round.
        const bool singleBody = ballotTariffType == "Provinciali" || ballotTariffType == "Comunali" ||
                                ballotTariffType == "Regionali";
        if (!ballotRound || !singleBody) return divided(0.5);
    }
    // Types not named above, such as Comunali, also keep the entire remainder in the first share.
    return {remainder, {}};
}

}  // namespace

printout::ReportRow feeLineFields(std::string_view type, const StationFeeSummary& s) {
    struct FeeLine {
        const char* amountField;
        Currency amount;
        const char* stateField;
        Currency state;
        const char* firstField;
        const char* secondField;
        bool ballotRound;
    };
    // `ballotRound` makes a difference only for Provinciali_Comunali.
    const FeeLine lines[] = {
        {"onorari", s.NormalFees, "Magonorari", s.NormalStateShare, "Stato1", "Onorari1", false},
        {"onorariB", s.NormalBallotFees, "MagonorariB", s.NormalBallotStateShare, "Stato1B", "Onorari1B", true},
        {"speciale", s.SpecialFees, "MagSpeciale", s.SpecialStateShare, "Stato3", "Speciale1", false},
        {"specialeB", s.SpecialBallotFees, "MagSpecialeB", s.SpecialBallotStateShare, "Stato3B", "Speciale1B", true},
    };
    printout::ReportRow row;
    for (const FeeLine& line : lines) {
        // The State's tariff share comes off before the division: 420 less 130 leaves 290, which
        // Provinciali_Comunali splits into 145 and 145.
        const Currency remainder = AmountFormat::round(line.amount - line.state);
        const LineShares shares = divideRemainder(type, remainder, line.ballotRound, s.BallotTariffType);
        row.emplace_back(line.amountField, line.amount);
        row.emplace_back(line.stateField, line.state);
        row.emplace_back(line.firstField, shares.state);
        row.emplace_back(line.secondField, shares.other);
    }
    return row;
}

// Adds up the members' fees as recorded, without substitutes or rounding, so the figures can
// differ from SpecialFees and SpecialBallotFees in the summary.
SpecialFeeTotals specialFeeTotals(const StationFeeInputs& inputs) {
    SpecialFeeTotals totals;
    for (const FeeMember& member : inputs.specialBallotMembers) totals.ballotMembers += member.fee;
    for (const FeeMember& member : inputs.specialMembers) totals.members += member.fee;
    return totals;
}

}  // namespace printouts
