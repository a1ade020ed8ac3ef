#include "stations/member_roster.h"

#include "stations/station_fixture_test_support.h"

#include <gtest/gtest.h>

namespace stations {
namespace {

using core::StationMemberRecord;
using core::SubstituteRecord;
using testing::member;
using testing::substitute;

class MemberRosterTest : public testing::ElectionTest {
protected:
    // Station 1 at records 1 to 7, station 2 at 8 to 14, the others up to record 30.
    void thirtyRecords() {
        auto records = stations(7, 7, 16);
        write("Seggi.tvd", records);
    }
    std::vector<StationMemberRecord> members() { return read<StationMemberRecord>("Seggi.tvd"); }
    std::vector<SubstituteRecord> substitutes() { return read<SubstituteRecord>("SosSeggi.tvd"); }
    // What the form shows of the election the fixture stores.
    static inline const ElectionStamp kAsStored{"Europee", "26-05-19", 12, "Europee"};
    static StationMemberRecord newScrutatore() {
        StationMemberRecord added = member(2, 8, 0, "NUOVO");
        added.set(StationMemberRecord::onorario, core::Currency::fromWhole(45));
        return added;
    }
};

TEST_F(MemberRosterTest, AScrutatoreGoesAfterTheStationsLastMemberAndOnlyThatStationIsRecounted) {
    thirtyRecords();
    const auto before = members();
    const RosterChange change = addScrutatore(election, 2, kAsStored, newScrutatore());
    ASSERT_EQ(change.outcome, RosterChange::Outcome::Done);
    EXPECT_EQ(change.record, 15);
    const auto after = members();
    ASSERT_EQ(after.size(), 31u);
    for (std::size_t i = 0; i < 7; ++i) EXPECT_EQ(after[i].bytes, before[i].bytes) << i;
    for (std::size_t i = 7; i < 14; ++i) {
        EXPECT_EQ(after[i].get(StationMemberRecord::NumComponenti), 8) << i;
        EXPECT_EQ(after[i].get(StationMemberRecord::CompoNum), before[i].get(StationMemberRecord::CompoNum));
    }
    EXPECT_EQ(after[14].get(StationMemberRecord::Cognome), "NUOVO" + std::string(25, ' '));
    EXPECT_EQ(after[14].get(StationMemberRecord::CompoNum), 8);
    EXPECT_EQ(after[14].get(StationMemberRecord::NumComponenti), 8);
    for (std::size_t i = 15; i < 31; ++i) EXPECT_EQ(after[i].bytes, before[i - 1].bytes) << i;
    EXPECT_FALSE(std::filesystem::exists(election.file("SeggiRev.tvd")));
}

// A tariff type changed in edit mode, and the election as the form shows it, go into every record
// of the election, whatever its station; nothing else of the other stations' records changes.
// The records of the station get what the form shows; those of the other stations stay as they
// are, their tariff type going with their stored fees.
TEST_F(MemberRosterTest, AnAdditionStampsTheStationsRecordsWithWhatTheFormShowsAndNoOther) {
    auto records = stations(2, 2, 2);
    records[0].set(StationMemberRecord::TipoTariffa, " Europee");
    records[5].set(StationMemberRecord::Elezione, "europee");
    records[5].set(StationMemberRecord::Seggio, std::int16_t{3});
    write("Seggi.tvd", records);
    const ElectionStamp stamp{"Europee", "26-05-19", 12, "Politiche"};
    ASSERT_EQ(addScrutatore(election, 2, stamp, newScrutatore()).outcome, RosterChange::Outcome::Done);
    const auto after = members();
    ASSERT_EQ(after.size(), 7u);
    const std::size_t from[] = {0, 1, 2, 3, 5, 6};  // where each old record went; 4 is the new one
    for (std::size_t i = 0; i < records.size(); ++i) {
        StationMemberRecord expected = records[i];
        if (expected.get(StationMemberRecord::SonoSeggio) == 2) {
            expected.set(StationMemberRecord::Elezione, "Europee");
            expected.set(StationMemberRecord::Data, "26-05-19");
            expected.set(StationMemberRecord::Seggio, std::int16_t{12});
            expected.set(StationMemberRecord::TipoTariffa, "Politiche");
            expected.set(StationMemberRecord::NumComponenti, std::int16_t{3});
        }
        EXPECT_EQ(after[from[i]].bytes, expected.bytes) << "record " << i + 1;
    }
    // The new member takes the tariff type given with him.
    EXPECT_EQ(after[4].get(StationMemberRecord::Cognome), "NUOVO" + std::string(25, ' '));
    EXPECT_EQ(after[4].get(StationMemberRecord::TipoTariffa), newScrutatore().get(StationMemberRecord::TipoTariffa));
}

TEST_F(MemberRosterTest, SubstitutesFollowTheirMembersAcrossAnAdditionAndKeepNumbersApart) {
    thirtyRecords();
    // The substitute of member 2 of station 2 (record 9), and of a member of station 3 (record 20).
    write("SosSeggi.tvd", std::vector{substitute(2, 9, 8), substitute(3, 20, 9)});
    ASSERT_EQ(addScrutatore(election, 2, kAsStored, newScrutatore()).outcome, RosterChange::Outcome::Done);
    const auto links = substitutes();
    ASSERT_EQ(links.size(), 2u);
    EXPECT_EQ(links[0].get(SubstituteRecord::RecCompo), 9);
    EXPECT_EQ(links[0].get(SubstituteRecord::CompoNum), 9);  // the new Scrutatore is number 8
    EXPECT_EQ(links[1].get(SubstituteRecord::RecCompo), 21);
    EXPECT_EQ(links[1].get(SubstituteRecord::CompoNum), 9);
    EXPECT_EQ(members()[links[1].get(SubstituteRecord::RecCompo) - 1].get(StationMemberRecord::Cognome),
              member(3, 6, 16).get(StationMemberRecord::Cognome));
}

// A station with as many records as its count but none numbered as the count, or no station at
// all, gives the addition no place: refused before anything is written.
TEST_F(MemberRosterTest, AStationWithoutItsLastMemberIsRefusedBeforeAnythingIsWritten) {
    std::vector<StationMemberRecord> records = {member(1, 1, 1), member(2, 1, 3), member(2, 2, 3), member(2, 4, 3)};
    write("Seggi.tvd", records);
    const auto before = members();
    std::string failure;
    EXPECT_EQ(nextMemberNumber(election, 2, failure), 4);
    EXPECT_EQ(addScrutatore(election, 2, kAsStored, newScrutatore()).outcome, RosterChange::Outcome::NoLastMember);
    EXPECT_EQ(addScrutatore(election, 9, kAsStored, newScrutatore()).outcome, RosterChange::Outcome::NoLastMember);
    const auto after = members();
    ASSERT_EQ(after.size(), before.size());
    for (std::size_t i = 0; i < after.size(); ++i) EXPECT_EQ(after[i].bytes, before[i].bytes);
}

// A station whose last member was in a record cut short, since set aside, holds fewer records than
// its count: the new member goes after its last record, numbered after the members it has, and the
// count of every record of the station and its substitutes' numbers follow the members it has.
TEST_F(MemberRosterTest, AStationThatLostItsLastMembersToACutFileTakesTheScrutatoreAfterThoseItHas) {
    // Station 2 counts 4 members; its fourth was the record cut short.
    std::vector<StationMemberRecord> records = {member(1, 1, 1), member(2, 1, 4), member(2, 2, 4), member(2, 3, 4)};
    write("Seggi.tvd", records);
    write("SosSeggi.tvd", std::vector{substitute(2, 3, 5)});
    std::string failure;
    EXPECT_EQ(nextMemberNumber(election, 2, failure), 4);
    StationMemberRecord added = newScrutatore();
    added.set(StationMemberRecord::CompoNum, std::int16_t{4});
    const RosterChange change = addScrutatore(election, 2, kAsStored, added);
    ASSERT_EQ(change.outcome, RosterChange::Outcome::Done) << change.failure;
    EXPECT_EQ(change.record, 5);
    const auto after = members();
    ASSERT_EQ(after.size(), 5u);
    EXPECT_EQ(after[0].bytes, records[0].bytes);
    for (std::size_t i = 1; i < 5; ++i) {
        EXPECT_EQ(after[i].get(StationMemberRecord::NumComponenti), 4) << i;
        EXPECT_EQ(after[i].get(StationMemberRecord::CompoNum), static_cast<std::int16_t>(i)) << i;
    }
    EXPECT_EQ(after[4].get(StationMemberRecord::Cognome), "NUOVO" + std::string(25, ' '));
    const auto links = substitutes();
    ASSERT_EQ(links.size(), 1u);
    EXPECT_EQ(links[0].get(SubstituteRecord::RecCompo), 3);
    EXPECT_EQ(links[0].get(SubstituteRecord::CompoNum), 5);
}

TEST_F(MemberRosterTest, DeletingRenumbersTheStationAndMovesLaterLinksDown) {
    thirtyRecords();
    write("SosSeggi.tvd", std::vector{substitute(2, 8, 8), substitute(2, 12, 9), substitute(3, 20, 17)});
    const auto before = members();
    ASSERT_EQ(deleteMember(election, 10).outcome, RosterChange::Outcome::Done);
    const auto after = members();
    ASSERT_EQ(after.size(), 29u);
    for (std::size_t i = 0; i < 7; ++i) EXPECT_EQ(after[i].bytes, before[i].bytes);
    const int numbers[] = {1, 2, 3, 4, 5, 6};
    for (std::size_t i = 7; i < 13; ++i) {
        EXPECT_EQ(after[i].get(StationMemberRecord::CompoNum), numbers[i - 7]) << i;
        EXPECT_EQ(after[i].get(StationMemberRecord::NumComponenti), 6) << i;
    }
    EXPECT_EQ(after[9].get(StationMemberRecord::Cognome), before[10].get(StationMemberRecord::Cognome));
    for (std::size_t i = 13; i < 29; ++i) EXPECT_EQ(after[i].bytes, before[i + 1].bytes) << i;
    const auto links = substitutes();
    ASSERT_EQ(links.size(), 3u);
    EXPECT_EQ(links[0].get(SubstituteRecord::RecCompo), 8);
    EXPECT_EQ(links[1].get(SubstituteRecord::RecCompo), 11);
    EXPECT_EQ(links[2].get(SubstituteRecord::RecCompo), 19);
    EXPECT_FALSE(std::filesystem::exists(election.file("SeggiRev.tvd")));
    EXPECT_FALSE(std::filesystem::exists(election.file("RevSosSeggi.tvd")));
}

TEST_F(MemberRosterTest, AMemberWithASubstituteOrNoRecordIsNotDeleted) {
    thirtyRecords();
    write("SosSeggi.tvd", std::vector{substitute(2, 10, 8)});
    EXPECT_EQ(deleteMember(election, 10).outcome, RosterChange::Outcome::HasSubstitute);
    EXPECT_EQ(deleteMember(election, 31).outcome, RosterChange::Outcome::NoSuchMember);
    EXPECT_EQ(deleteMember(election, 0).outcome, RosterChange::Outcome::NoSuchMember);
    EXPECT_EQ(members().size(), 30u);
}

TEST_F(MemberRosterTest, AFileThatCannotBeReplacedIsReportedAndLeftAsItWas) {
    thirtyRecords();
    std::filesystem::create_directories(election.path() / "SosSeggi.tvd");
    const RosterChange change = deleteMember(election, 3);
    EXPECT_EQ(change.outcome, RosterChange::Outcome::Failed);
    EXPECT_NE(change.failure.find("SosSeggi.tvd"), std::string::npos) << change.failure;
    EXPECT_EQ(members().size(), 30u);
}

TEST_F(MemberRosterTest, TheAddedMemberNumberFollowsTheStationsCount) {
    thirtyRecords();
    std::string failure;
    EXPECT_EQ(nextMemberNumber(election, 2, failure), 8);
    EXPECT_EQ(nextMemberNumber(election, 5, failure), std::nullopt);
    EXPECT_TRUE(failure.empty());
}

}  // namespace
}  // namespace stations
