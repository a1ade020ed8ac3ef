/*
 * Writes small member and substitute files into an election folder, runs searchStation on one
 * station and checks which records come back, in what order and with what figures. Normal stations
 * must deliver their members in sequence, special ones place them by number. The last test walks
 * through the outcomes for a missing folder, an empty member file and one that cannot be opened.
 */
#include "stations/station_search.h"

#include "stations/station_fixture_test_support.h"

#include <gtest/gtest.h>

namespace stations {
namespace {

using core::StationKind;
using core::StationMemberRecord;
using testing::member;
using testing::substitute;

class StationSearchTest : public testing::ElectionTest {
protected:
    // Reduces the hits to their record numbers, so that one comparison checks both the choice of
    // records and their order.
    static std::vector<std::int64_t> records(const StationSearch& found) {
        std::vector<std::int64_t> result;
        for (const SearchedMember& m : found.members) result.push_back(m.record);
        return result;
    }
};

TEST_F(StationSearchTest, MembersInFileOrderThenTheStationsSubstitutes) {
    auto file = stations(3, 3, 4);
    // The searched station holds records 4 to 6, so this text can only reach `last` from the end
    // of the file, not from the station's own members.
    file.back().set(StationMemberRecord::TipoTariffa, "Regionali");
    write("Seggi.tvd", file);
    write("SosSeggi.tvd",
          std::vector{substitute(2, 5, 4, "PRIMO"), substitute(1, 1, 4), substitute(2, 4, 5, "SECONDO")});
    const StationSearch found = searchStation(election, StationKind::Normal, "2a");
    ASSERT_EQ(found.outcome, StationSearch::Outcome::Found);
    EXPECT_EQ(records(found), (std::vector<std::int64_t>{4, 5, 6}));
    EXPECT_EQ(found.members.back().count, 3);
    EXPECT_EQ(found.last.get(StationMemberRecord::TipoTariffa), "Regionali" + std::string(21, ' '));
    ASSERT_EQ(found.substitutes.size(), 2u);
    EXPECT_EQ(found.substitutes[0].record, 1);
    EXPECT_EQ(found.substitutes[1].cells[0], "5");
    EXPECT_EQ(found.substitutes[1].cells[1], "SECONDO ");
    EXPECT_EQ(found.members[0].cells[1], "S2M1 ");
    EXPECT_EQ(found.members[0].cells[6], "150,00");
}

TEST_F(StationSearchTest, ANormalMemberOutOfSequenceIsPassedOver) {
    // Record 1 holds member 1, so 2 is expected next; record 2 holds member 3 and is passed over;
    // record 3 holds member 2 and fits. Member 3 is not looked for again further back.
    write("Seggi.tvd", std::vector{member(1, 1, 3), member(1, 3, 3), member(1, 2, 3)});
    const StationSearch found = searchStation(election, StationKind::Normal, "1");
    EXPECT_EQ(records(found), (std::vector<std::int64_t>{1, 3}));
}

TEST_F(StationSearchTest, SpecialStationsShowMembersOneToSevenInTheirOwnRows) {
    std::vector<StationMemberRecord> file;
    // Members 2, 1 and 7 are kept in file order, each with its number as its row; 8 lies beyond
    // the last row and is dropped.
    for (int n : {2, 1, 7, 8}) file.push_back(member(4, n, 8));
    write("Speciale.tvd", file);
    const StationSearch found = searchStation(election, StationKind::Special, "4");
    ASSERT_EQ(found.members.size(), 3u);
    EXPECT_EQ(found.members[0].row, 2);
    EXPECT_EQ(found.members[2].row, 7);
    EXPECT_EQ(found.members[2].height, 500);
    EXPECT_EQ(found.members[0].height, 0);
}

TEST_F(StationSearchTest, NoFolderOrNoMemberIsNotInArchiveAndAnUnreadableFileFails) {
    // This must run before the folder is created: the next line checks that a search does not
    // create it.
    EXPECT_EQ(searchStation(election, StationKind::Normal, "1").outcome, StationSearch::Outcome::NotInArchive);
    EXPECT_FALSE(std::filesystem::exists(election.path()));
    std::filesystem::create_directories(election.path());
    const StationSearch empty = searchStation(election, StationKind::Normal, "1");
    EXPECT_EQ(empty.outcome, StationSearch::Outcome::NotInArchive);
    EXPECT_TRUE(empty.opened);
    EXPECT_TRUE(std::filesystem::exists(election.file("Seggi.tvd")));
    // A directory under the member file's name makes opening it fail.
    std::filesystem::create_directories(election.path() / "Speciale.tvd");
    EXPECT_EQ(searchStation(election, StationKind::Special, "1").outcome, StationSearch::Outcome::Failed);
}

}  // namespace
}  // namespace stations
