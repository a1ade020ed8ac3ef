/*
 * Checks the station fees in three layers: sums and State shares from inputs built in memory, the
 * split of the rest by election type, and the reading of record files written under a test root.
 * The in-memory tests hand their inputs straight to stationFeeSummary, while the split test fills
 * a summary by hand, so that an error in one layer does not show up as an error in the other. The
 * file test stores the same election as the in-memory one and expects the same figures, so the two
 * sets of data have to be changed together.
 */
#include "printouts/station_fee_summary.h"

#include "core/record_file.h"
#include "core/records/ballot_member_record.h"
#include "core/records/special_ballot_member_record.h"
#include "core/records/station_member_record.h"
#include "core/records/station_state_share.h"
#include "core/records/substitute_record.h"
#include "core/test_root.h"
#include "printouts/statement_test_support.h"

#include <gtest/gtest.h>

namespace printouts {
namespace {

using core::Currency;
using testing::amount;
using testing::storedAmount;

// The tariff type is given for ballot members of the normal stations; other members leave it
// empty.
FeeMember member(const char* role, double fee, const char* tariffType = "") { return {role, amount(fee), tariffType}; }

// The election: Provinciali_Comunali, a ballot Presidente paid by the Comunali tariff.
StationFeeInputs provincialiComunali() {
    StationFeeInputs in;
    // The slot covers both rounds, so the ballot fees come from a subtraction: 620 less the first
    // round's 420 (150 + 120 + 120 + 0 + 30) leaves 200.
    in.storedNormalFees = amount(620);
    // The second Scrutatore has no fee: he leaves the sum of fees as it is and must not bring a
    // State share of 40 either.
    in.normalMembers = {member("Presidente", 150), member("Segretario", 120), member("Scrutatore", 120),
                        member("Scrutatore", 0)};
    in.normalSubstitutes = {amount(30)};
    // The type is padded with blanks as in a fixed-width field, so the look-up must trim it before
    // comparing, and the summary must give it back trimmed.
    in.normalBallotMembers = {member("Presidente", 200, "Comunali                      ")};
    // The two records differ in both amounts, so a share from the wrong record shows: the
    // election's own type would give the ballot Presidente 50 instead of 60.
    in.normalShares = {{"Provinciali_Comunali", amount(50), amount(40)}, {"Comunali            ", amount(60), amount(45)}};
    return in;
}

TEST(StationFeeSummaryTest, FeesOfBothRoundsAndTheStateSharesOfTheMembers) {
    // The first-round share is 50 for the Presidente, 40 for the Segretario and 40 for the paid
    // Scrutatore, 130 in all. The ballot share comes from the Comunali record through the member's
    // own tariff type. The special inputs are left unset, so their fees must stay zero.
    const StationFeeSummary s = stationFeeSummary("Provinciali_Comunali", provincialiComunali());
    EXPECT_EQ(s.NormalFees, amount(420));           // substitutes are paid too
    EXPECT_EQ(s.NormalBallotFees, amount(200));     // what the statement holds beyond the first round
    EXPECT_EQ(s.NormalStateShare, amount(130));     // the unpaid Scrutatore is no State share, nor the substitute
    EXPECT_EQ(s.NormalBallotStateShare, amount(60));
    EXPECT_EQ(s.BallotTariffType, "Comunali");
    EXPECT_EQ(s.SpecialFees, Currency{});
    EXPECT_EQ(s.SpecialBallotFees, Currency{});
}

TEST(StationFeeSummaryTest, LookUpsAndRoleRules) {
    struct Case {
        const char* what;
        StationFeeInputs in;
        double normalShare, ballotShare, specialShare, specialBallotShare;
        // Empty when no ballot member's type is in the table, even if the election's own shares
        // were used instead.
        const char* ballotType;
    };
    StationFeeInputs lastWins;
    // Neither member is paid, yet both count: in a normal station the Presidente and the
    // Segretario bring a share even with a zero fee. The second Comunali record replaces the
    // first, giving 20 + 8 = 28; the first would give 15.
    lastWins.normalMembers = {member("Presidente", 0), member("  Segretario", 0)};
    lastWins.normalShares = {{"Comunali", amount(10), amount(5)}, {"  Comunali  ", amount(20), amount(8)}};

    StationFeeInputs unknownType;   // the second ballot member keeps the first one's shares
    // The Presidente takes 30 from Regionali. The type of the Scrutatore is in no record, so he
    // takes Regionali's 12, making 42; falling back to the election's Comunali record would make
    // 35.
    unknownType.normalBallotMembers = {member("Presidente", 1, "Regionali"), member("Scrutatore", 1, "Nessuna")};
    unknownType.normalShares = {{"Comunali", amount(10), amount(5)}, {"Regionali", amount(30), amount(12)}};

    StationFeeInputs noMatch;       // no ballot type matches: the election's own shares
    // The Segretario takes the 5 of the election's own record. The negative fee pins down what
    // counts as paid: above zero, not merely different from zero, or the sum would be 10.
    noMatch.normalBallotMembers = {member("Segretario", 1, "Nessuna"), member("Scrutatore", -5, "Nessuna")};
    noMatch.normalShares = {{"Comunali", amount(10), amount(5)}};

    StationFeeInputs special;       // special stations: no Segretario, the Scrutatore only when paid
    // The Presidente's 7.005 becomes 7.01 and the paid Scrutatore adds 3, giving 10.01. Counting
    // the Segretario or the unpaid Scrutatore would add another 3.
    special.specialMembers = {member("Presidente", 100), member("Segretario", 100), member("Scrutatore", 0),
                              member("Scrutatore", 90)};
    special.specialBallotMembers = {member("Presidente", 1), member("Scrutatore", 1)};
    special.specialShares = {{"Comunali", amount(7.005), amount(3)}};   // rounded when taken

    const Case cases[] = {
        {"last record of the type wins, roles trimmed", lastWins, 28, 0, 0, 0, ""},
        {"unknown tariff type keeps the shares before", unknownType, 0, 42, 0, 0, "Regionali"},
        {"no ballot match uses the election's shares", noMatch, 0, 5, 0, 0, ""},
        {"special stations", special, 0, 0, 10.01, 10.01, ""},
    };
    for (const Case& k : cases) {
        const StationFeeSummary s = stationFeeSummary("Comunali", k.in);
        EXPECT_EQ(s.NormalStateShare, amount(k.normalShare)) << k.what;
        EXPECT_EQ(s.NormalBallotStateShare, amount(k.ballotShare)) << k.what;
        EXPECT_EQ(s.SpecialStateShare, amount(k.specialShare)) << k.what;
        EXPECT_EQ(s.SpecialBallotStateShare, amount(k.specialBallotShare)) << k.what;
        EXPECT_EQ(s.BallotTariffType, k.ballotType) << k.what;
    }
}

TEST(StationFeeSummaryTest, MembersAddedAfterTheStatementGiveANegativeBallotRound) {
    StationFeeInputs in;
    in.storedNormalFees = amount(100);
    // The fractions below a cent show where rounding happens: 50.005 - 20.0025 = 30.0025 gives 30,
    // whereas subtracting the already rounded 20 would leave 30.005 and give 30.01.
    in.storedSpecialFees = amount(50.005);
    // The member's 150 exceeds the stored 100, and the difference of -50 must come through as it
    // is, not be cut off at zero.
    in.normalMembers = {member("Presidente", 150)};
    in.specialSubstitutes = {amount(20.0025)};
    const StationFeeSummary s = stationFeeSummary("Comunali", in);
    EXPECT_EQ(s.NormalBallotFees, amount(-50));
    EXPECT_EQ(s.SpecialFees, amount(20));            // rounded once, at the end
    EXPECT_EQ(s.SpecialBallotFees, amount(30));      // from the unrounded first round: 30.0025
}

TEST(FeeLineFieldsTest, TheRestAfterTheTablesSharesIsDividedByType) {
    StationFeeSummary s;
    // What gets divided is the fee less its State share: 420 - 130 = 290 for the first round and
    // 200 - 60 = 140 for the ballot. The special stations have no share set here, so their 100.01
    // and 10 are divided whole.
    s.NormalFees = amount(420);
    s.NormalStateShare = amount(130);
    s.NormalBallotFees = amount(200);
    s.NormalBallotStateShare = amount(60);
    s.SpecialFees = amount(100.01);
    s.SpecialBallotFees = amount(10);
    // Provinciali_Comunali halves the rest, Politiche_Comunali puts two thirds in the Stato fields
    // (290 gives 193.33 and 96.67), and the single types put all of it there. Each pair still adds
    // up to the rest: 100.01 is split into 50.01 and 50. For Provinciali_Comunali a ballot type of
    // Comunali moves the whole ballot rest, normal and special, to the Stato fields; another type
    // or none leaves it halved.
    struct Case {
        const char* type;
        const char* ballotType;
        double stato1, onorari1, stato1B, onorari1B, stato3, speciale1, stato3B, speciale1B;
    } cases[] = {
        {"Provinciali_Comunali", "Comunali", 145, 145, 140, 0, 50.01, 50, 10, 0},
        {"Provinciali_Comunali", "", 145, 145, 70, 70, 50.01, 50, 5, 5},
        {"Provinciali_Comunali", "Europee", 145, 145, 70, 70, 50.01, 50, 5, 5},
        {"Politiche_Comunali", "", 193.33, 96.67, 93.33, 46.67, 66.67, 33.34, 6.67, 3.33},
        {"Provinciali", "", 290, 0, 140, 0, 100.01, 0, 10, 0},
        {"Comunali", "Provinciali", 290, 0, 140, 0, 100.01, 0, 10, 0},
        {"Regionali", "", 290, 0, 140, 0, 100.01, 0, 10, 0},
    };
    for (const Case& k : cases) {
        // The ballot type is the one field that changes between cases, so the amounts and table
        // shares checked first are the same for all of them.
        s.BallotTariffType = k.ballotType;
        const printout::ReportRow row = feeLineFields(k.type, s);
        const std::string what = std::string(k.type) + " / " + k.ballotType;
        EXPECT_EQ(storedAmount(row, "onorari"), amount(420)) << what;
        EXPECT_EQ(storedAmount(row, "Magonorari"), amount(130)) << what;
        EXPECT_EQ(storedAmount(row, "onorariB"), amount(200)) << what;
        EXPECT_EQ(storedAmount(row, "MagonorariB"), amount(60)) << what;
        EXPECT_EQ(storedAmount(row, "Stato1"), amount(k.stato1)) << what;
        EXPECT_EQ(storedAmount(row, "Onorari1"), amount(k.onorari1)) << what;
        EXPECT_EQ(storedAmount(row, "Stato1B"), amount(k.stato1B)) << what;
        EXPECT_EQ(storedAmount(row, "Onorari1B"), amount(k.onorari1B)) << what;
        EXPECT_EQ(storedAmount(row, "Stato3"), amount(k.stato3)) << what;
        EXPECT_EQ(storedAmount(row, "Speciale1"), amount(k.speciale1)) << what;
        EXPECT_EQ(storedAmount(row, "Stato3B"), amount(k.stato3B)) << what;
        EXPECT_EQ(storedAmount(row, "Speciale1B"), amount(k.speciale1B)) << what;
    }
}

class StationFeeFilesTest : public core::testing::RootTest {};

// Returns void because ASSERT_TRUE requires it; a failed append ends this helper, not the test
// that called it.
template <class Record>
void store(const std::filesystem::path& folder, const char* name, const std::vector<Record>& records) {
    core::RecordFile file = core::RecordFile::open(folder, name, Record::kSize);
    for (const Record& r : records) ASSERT_TRUE(file.append(r));
}

// Fits any record type that has the fields Qualifica and onorario.
template <class Record>
Record memberRecord(const char* role, double fee) {
    Record r;
    r.set(Record::Qualifica, role);
    r.set(Record::onorario, amount(fee));
    return r;
}

TEST_F(StationFeeFilesTest, ReadsTheStationFilesAndTheTablesOfParams) {
    using Normal = core::StationStateShare<core::StationKind::Normal>;
    root_.put("Params/x");
    root_.put("Elezioni/Provinciali_Comunali/26-05-24/x");
    const auto folder = root_ / "Elezioni/Provinciali_Comunali/26-05-24";
    // The same members as in provincialiComunali, so the 420 and 130 expected below follow from
    // the same sums.
    store<core::StationMemberRecord>(folder, "Seggi.tvd",
                                     {memberRecord<core::StationMemberRecord>("Presidente", 150),
                                      memberRecord<core::StationMemberRecord>("Segretario", 120),
                                      memberRecord<core::StationMemberRecord>("Scrutatore", 120),
                                      memberRecord<core::StationMemberRecord>("Scrutatore", 0)});
    store<core::SubstituteRecord>(folder, "SosSeggi.tvd", {memberRecord<core::SubstituteRecord>("Scrutatore", 30)});
    auto ballot = memberRecord<core::BallotMemberRecord>("Presidente", 200);
    ballot.set(core::BallotMemberRecord::TipoTariffa, "Comunali");
    store<core::BallotMemberRecord>(folder, "SegSuf.tvd", {ballot});
    // No files are stored for the special stations' first-round members or their State shares;
    // missing files count as empty, so the reading must still report no failure.
    store<core::SpecialBallotMemberRecord>(folder, "Specsufr.tvd",
                                           {memberRecord<core::SpecialBallotMemberRecord>("Presidente", 12.5)});
    std::vector<Normal> shares(2);
    shares[0].set(Normal::tipo, "Provinciali_Comunali");
    shares[0].set(Normal::presidenti, amount(50));
    shares[0].set(Normal::segretariScrutatori, amount(40));
    shares[1].set(Normal::tipo, "Comunali");
    shares[1].set(Normal::presidenti, amount(60));
    shares[1].set(Normal::segretariScrutatori, amount(45));
    store<Normal>(root_ / "Params", "Tarmag.dat", shares);

    const auto election = core::ElectionFolder::from("Provinciali_Comunali", "26-05-24");
    ASSERT_TRUE(election);
    const StationFeeReading reading = readStationFeeInputs(*election, amount(620), {});
    ASSERT_EQ(reading.failure, "");
    const StationFeeSummary s = stationFeeSummary("Provinciali_Comunali", reading.inputs);
    EXPECT_EQ(s.NormalFees, amount(420));
    EXPECT_EQ(s.NormalStateShare, amount(130));
    EXPECT_EQ(s.NormalBallotFees, amount(200));
    EXPECT_EQ(s.NormalBallotStateShare, amount(60));
    EXPECT_EQ(s.BallotTariffType, "Comunali");
    EXPECT_EQ(specialFeeTotals(reading.inputs).ballotMembers, amount(12.5));
}

TEST_F(StationFeeFilesTest, AFileThatCannotBeReadIsAFailureNotAnEmptyFile) {
    root_.put("Params/x");
    root_.put("Elezioni/Comunali/26-05-24/Seggi.tvd/x");   // a folder where the member file belongs
    const auto election = core::ElectionFolder::from("Comunali", "26-05-24");
    ASSERT_TRUE(election);
    // The message has to name the file. Treating the unreadable file as empty would drop its fees
    // from the first round without a word.
    EXPECT_NE(readStationFeeInputs(*election, {}, {}).failure.find("Seggi.tvd"), std::string::npos);
}

}  // namespace
}  // namespace printouts
