/*
 * Runs the member file functions on real files in a test root and reads the records back to
 * compare them. Records are built from screen texts and appended through the code under test, so
 * each test begins with an empty election and adds what it needs. The failure tests put a folder
 * or a file where the other is expected, or block saves, and look for the path in the message.
 */
#include "stations/member_file.h"
#include "core/save_journal.h"

#include "core/paths.h"
#include "core/test_root.h"
#include "stations/member_screen.h"

#include <gtest/gtest.h>

namespace stations {
namespace {

using core::StationKind;
using core::StationMemberRecord;

// One election and one set of file numbers serve a whole test, so reads and writes meet under the
// same number 3.
class MemberFileTest : public core::testing::RootTest {
protected:
    core::ElectionFolder election = *core::ElectionFolder::from("Provinciali_Comunali", "07-06-09");
    core::FileNumbers files;

    // `seggio` is the number of stations of the election and `station` the member's own; `number`
    // is its place in the station and `count` the station's size. The surname carries `number`, so
    // that records can be told apart.
    static StationMemberRecord member(int seggio, int station, int number, int count) {
        StationMemberRecord record;
        MemberScreen screen{.elezione = "Provinciali_Comunali", .data = "07-06-09", .seggio = std::to_string(seggio),
                            .sonoSeggio = std::to_string(station), .composto = std::to_string(count),
                            .tipoTariffa = "Provinciali_Comunali", .compoNum = std::to_string(number),
                            .cognome = "ROSSI" + std::to_string(number), .siNo = "SI", .onorario = "120,00"};
        fillMemberRecord(record, screen);
        return record;
    }
    // Returns void because ASSERT_FALSE needs it.
    void append(StationKind kind, const StationMemberRecord& record) {
        ASSERT_FALSE(appendMember(files, election, kind, record));
    }
    // Reads the state first for the record count, then records 1 to that count. Both calls reopen
    // the file, so content swapped in meanwhile is seen.
    std::vector<StationMemberRecord> all(StationKind kind) {
        std::string failure;
        const auto state = readMemberFile(files, election, kind);
        return *readMemberRecords(files, election, kind, 1, state.count, failure);
    }
};

TEST_F(MemberFileTest, ANewElectionIsOneWithNoFolderOrNoRecordAndNothingIsMadeForIt) {
    EXPECT_EQ(readMemberFile(files, election, StationKind::Normal).outcome, MemberFileState::Outcome::New);
    // Looking at an election without a folder must leave the disk as it was.
    EXPECT_FALSE(std::filesystem::exists(root_ / "Elezioni"));
    ASSERT_FALSE(election.create());
    EXPECT_EQ(readMemberFile(files, election, StationKind::Normal).outcome, MemberFileState::Outcome::New);
    // Once the folder exists, the same call makes the empty file, and the outcome is still New.
    EXPECT_TRUE(std::filesystem::exists(election.file("Seggi.tvd")));
}

TEST_F(MemberFileTest, AnUnreadableFileIsNotTakenForANewElection) {
    // A folder with the file's name exists but cannot be opened as a file, which has to come back
    // as Failed and not as New.
    std::filesystem::create_directories(election.path() / "Seggi.tvd");
    const auto state = readMemberFile(files, election, StationKind::Normal);
    EXPECT_EQ(state.outcome, MemberFileState::Outcome::Failed);
    EXPECT_NE(state.failure.find("Seggi.tvd"), std::string::npos);
}

TEST_F(MemberFileTest, AppendsMakeTheFoldersAndTheLastRecordTellsWhereEntryStopped) {
    append(StationKind::Normal, member(2, 1, 1, 2));
    append(StationKind::Normal, member(2, 1, 2, 2));
    append(StationKind::Normal, member(2, 2, 1, 3));
    const auto state = readMemberFile(files, election, StationKind::Normal);
    ASSERT_EQ(state.outcome, MemberFileState::Outcome::Stored);
    EXPECT_EQ(state.count, 3);
    EXPECT_EQ(state.last.get(StationMemberRecord::SonoSeggio), 2);
    // The field keeps the first 14 characters of "Provinciali_Comunali".
    EXPECT_EQ(state.last.get(StationMemberRecord::Elezione), "Provinciali_Co");
    // Three records of 216 bytes make 648, so the file holds nothing but records.
    EXPECT_EQ(std::filesystem::file_size(election.file("Seggi.tvd")), 3u * 216u);
}

TEST_F(MemberFileTest, ACorrectionRewritesOnlyItsMemberAndAMissingMemberWritesNothing) {
    for (int m = 1; m <= 3; ++m) append(StationKind::Normal, member(1, 1, m, 3));
    std::string failure;
    const auto rename = [](StationMemberRecord& r) { r.set(StationMemberRecord::Cognome, "VERDI"); };
    EXPECT_EQ(rewriteMember(files, election, StationKind::Normal, 1, 2, rename, failure), RewriteOutcome::Rewritten);
    // No record has station 2, so the search runs to the end and `rename` is not called.
    EXPECT_EQ(rewriteMember(files, election, StationKind::Normal, 2, 1, rename, failure), RewriteOutcome::NotFound);
    const auto records = all(StationKind::Normal);
    ASSERT_EQ(records.size(), 3u);
    // Only the start of the field is compared, so whatever fills the rest of it does not matter.
    EXPECT_EQ(records[0].get(StationMemberRecord::Cognome).substr(0, 6), "ROSSI1");
    EXPECT_EQ(records[1].get(StationMemberRecord::Cognome).substr(0, 5), "VERDI");
    EXPECT_EQ(records[2].get(StationMemberRecord::Cognome).substr(0, 6), "ROSSI3");
}

TEST_F(MemberFileTest, LoweringTheStationCountChangesThatFieldInEveryRecordAndNothingElse) {
    for (int m = 1; m <= 3; ++m) append(StationKind::Normal, member(5, 1, m, 3));
    const auto before = all(StationKind::Normal);
    ASSERT_FALSE(lowerStationCount(files, election, StationKind::Normal, 3));
    const auto after = all(StationKind::Normal);
    ASSERT_EQ(after.size(), before.size());
    for (std::size_t i = 0; i < after.size(); ++i) {
        // The expected record is the old one with this single field set, and comparing all bytes
        // shows any other change.
        StationMemberRecord expected = before[i];
        expected.set(StationMemberRecord::Seggio, 3);
        EXPECT_EQ(after[i].bytes, expected.bytes) << i;
    }
    // The working copy must be gone after a successful swap.
    EXPECT_FALSE(std::filesystem::exists(election.path() / "RevSeggi.tvd"));
}

TEST_F(MemberFileTest, AWriteThatFailsIsNamedAndLeavesTheRecordsAsTheyWere) {
    append(StationKind::Normal, member(5, 1, 1, 3));
    const auto before = all(StationKind::Normal);
    // From here the swap cannot save, and the old file has to stay in place under its name.
    core::testing::blockSaves();
    const auto lowering = lowerStationCount(files, election, StationKind::Normal, 3);
    ASSERT_TRUE(lowering);
    EXPECT_NE(lowering->find("Seggi.tvd"), std::string::npos) << *lowering;
    EXPECT_EQ(all(StationKind::Normal)[0].bytes, before[0].bytes);

    // A file standing where the date folder goes: the save names it and writes nothing.
    const auto other = *core::ElectionFolder::from("Europee", "09-06-24");
    root_.put("Elezioni/Europee/09-06-24");
    const auto failure = appendMember(files, other, StationKind::Normal, member(1, 1, 1, 1));
    ASSERT_TRUE(failure);
    EXPECT_NE(failure->find("Elezioni/Europee/09-06-24"), std::string::npos) << *failure;
}

TEST_F(MemberFileTest, SpecialStationsAreCountedAsRunsOfOneNumber) {
    // Station 15 returns after 16, so five records make three runs, not two.
    for (int station : {15, 15, 16, 15, 15}) append(StationKind::Special, member(4, station, 1, 1));
    std::string failure;
    const auto runs = stationRuns(files, election, StationKind::Special, failure);
    ASSERT_TRUE(runs);
    EXPECT_EQ(runs->count, 3);
    // Each entry begins and ends with a blank, which gives the two blanks between entries.
    EXPECT_EQ(runs->list, " n.15 -  n.16 -  n.15 - ");
}

}  // namespace
}  // namespace stations
