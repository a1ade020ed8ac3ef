/*
 * Checks how substitutes are numbered, overwritten, removed and read, on real files in an election
 * folder. Tests either write a file with given records or let storeSubstitute build it, then read
 * it back through readSubstitutes. The store and remove functions return a failure text, so
 * ASSERT_FALSE on them means success.
 */
#include "stations/substitute_file.h"

#include "stations/station_fixture_test_support.h"

#include <gtest/gtest.h>

namespace stations {
namespace {

using core::StationKind;
using core::SubstituteRecord;
using testing::substitute;

class SubstituteFileTest : public testing::ElectionTest {
protected:
    // Dereferences the result, so it fits only files that can be read; the failure cases call
    // readSubstitutes directly.
    std::vector<SubstituteRecord> stored(StationKind kind = StationKind::Normal) {
        std::string failure;
        return *readSubstitutes(election, kind, failure);
    }
    // A new substitute of the member at `memberRecord` in `station` of `count` members.
    static SubstituteRecord fresh(int station, int memberRecord, int count, std::string surname) {
        // The number 0 is a placeholder: storeSubstitute sets the real one from the file or from
        // `count`.
        SubstituteRecord record = substitute(station, memberRecord, 0, std::move(surname));
        record.set(SubstituteRecord::Composto, static_cast<std::int16_t>(count));
        return record;
    }
    std::vector<int> numbers() {
        std::vector<int> result;
        for (const SubstituteRecord& record : stored()) result.push_back(record.get(SubstituteRecord::CompoNum));
        return result;
    }
};

TEST_F(SubstituteFileTest, NewSubstitutesContinueTheirStationsNumbering) {
    std::filesystem::create_directories(election.path());
    // Station 3 has 7 members, so A gets 8; station 5 has 6, so B gets 7; C follows A's 8 with 9,
    // undisturbed by B's record in between.
    ASSERT_FALSE(storeSubstitute(election, StationKind::Normal, fresh(3, 20, 7, "A")));
    ASSERT_FALSE(storeSubstitute(election, StationKind::Normal, fresh(5, 33, 6, "B")));
    ASSERT_FALSE(storeSubstitute(election, StationKind::Normal, fresh(3, 22, 7, "C")));
    EXPECT_EQ(numbers(), (std::vector{8, 7, 9}));
    EXPECT_EQ(stored()[0].get(SubstituteRecord::RecCompo), 20);
}

TEST_F(SubstituteFileTest, SavingAgainOverwritesTheMembersSubstituteAndKeepsHisNumber) {
    write("SosSeggi.tvd", std::vector{substitute(3, 20, 8), substitute(3, 22, 9)});
    // The same member record, 20, is stored again, so record 1 is overwritten and no third one is
    // added.
    ASSERT_FALSE(storeSubstitute(election, StationKind::Normal, fresh(3, 20, 7, "NUOVO")));
    const auto records = stored();
    ASSERT_EQ(records.size(), 2u);
    // The surname comes back padded with blanks to its full 30 characters.
    EXPECT_EQ(records[0].get(SubstituteRecord::Cognome), "NUOVO" + std::string(25, ' '));
    EXPECT_EQ(records[0].get(SubstituteRecord::CompoNum), 8);
}

TEST_F(SubstituteFileTest, TheNextNumberFollowsTheLastRecordInFileOrder) {
    struct Case {
        std::vector<SubstituteRecord> records;
        int expected;
    };
    // Station 3 with 7 members: no records give 8; 9 followed by 8 gives 9, since the last record
    // counts and not the largest; a single 9 gives 10; a record of station 4 is ignored, which
    // leaves 8.
    for (const Case& c : {Case{{}, 8}, Case{{substitute(3, 20, 9), substitute(3, 21, 8)}, 9},
                          Case{{substitute(3, 21, 9)}, 10}, Case{{substitute(4, 21, 12)}, 8}})
        EXPECT_EQ(nextSubstituteNumber(c.records, 3, 7), c.expected);
}

TEST_F(SubstituteFileTest, RemovingKeepsTheOthersInOrderWithTheirNumbersAndLeavesNoCopy) {
    write("SosSpec.tvd", std::vector{substitute(3, 20, 8), substitute(3, 12, 9), substitute(4, 30, 5)});
    // The member is identified by record number 12, not by station, so the other substitute of
    // station 3 stays.
    ASSERT_FALSE(removeSubstitutesOf(election, StationKind::Special, 12));
    const auto records = stored(StationKind::Special);
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].get(SubstituteRecord::CompoNum), 8);
    EXPECT_EQ(records[1].get(SubstituteRecord::RecCompo), 30);
    EXPECT_FALSE(std::filesystem::exists(election.file("RevSosSpec.tvd")));
}

TEST_F(SubstituteFileTest, AMissingFileIsNoSubstituteButAnUnreadableOneIsAFailure) {
    std::filesystem::create_directories(election.path());
    EXPECT_TRUE(stored().empty());
    EXPECT_TRUE(std::filesystem::exists(election.file("SosSeggi.tvd")));
    // A directory in the file's place cannot be opened as a file, unlike a missing file, which
    // reading has just created empty.
    std::filesystem::create_directories(election.path() / "SosSpec.tvd");
    std::string failure;
    EXPECT_FALSE(readSubstitutes(election, StationKind::Special, failure));
    EXPECT_NE(failure.find("SosSpec.tvd"), std::string::npos);
    // The returned text is the failure: storing stops when the existing records cannot be read.
    EXPECT_TRUE(storeSubstitute(election, StationKind::Special, fresh(1, 1, 3, "X")));
}

}  // namespace
}  // namespace stations
