/*
 * Runs the search and the deletion on real files below a test root and checks what is left there.
 * The fixture fills one election's folder with files of chosen lengths; a search opens them
 * through numbers_, a deletion takes them away, and the result or the root's listing tells the
 * outcome. Two tests also log the disk calls, because the order of flushes cannot be seen in the
 * files that remain.
 */
#include "shell/election_deletion.h"

#include "shell/election_file_groups.h"

#include "core/disk_call_log_test.h"
#include "core/kept_journal.h"
#include "core/save_journal.h"
#include "core/test_root.h"

#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

// Ties one folder below the root to the ElectionFolder handed to the tested functions. kFolder and
// election() must name the same place, or the files would be put where nothing looks for them.
class ElectionDeletionTest : public core::testing::RootTest {
protected:
    // Relative to the root. The closing slash lets put, has and size append a bare file name.
    static constexpr const char* kFolder = "Elezioni/Politiche/05-06-22/";

    // The type has blanks around it while kFolder has none, so the tests that expect files to be
    // found or deleted also rely on the path dropping them.
    core::ElectionFolder election() const { return *core::ElectionFolder::from(" Politiche ", "05-06-22"); }
    // Ten bytes are less than the shortest record in the group table, 95. That is enough for a
    // deletion, which does not look at lengths; a test that wants data found must pass a length.
    void put(const std::string& name, std::size_t bytes = 10) const {
        root_.put(kFolder + name, std::string(bytes, 'x'));
    }
    bool has(const std::string& name) const { return fs::exists(root_ / (kFolder + name)); }
    std::uintmax_t size(const std::string& name) const { return fs::file_size(root_ / (kFolder + name)); }

    // Outlives the call to searchElection, so that a test can look at the probes it left open.
    core::FileNumbers numbers_;
};

TEST_F(ElectionDeletionTest, SearchOfAnOvertimeElectionFindsOneGroupAndLeavesEmptyProbes) {
    // Exactly one record of box 2's probe file, the one named after the date.
    put("05-06-22.tvd", 301);
    // Belongs to box 2 but is not its probe, so it adds nothing to the count.
    put("Meirin.tvd", 86);
    const shell::ElectionSearch search = shell::searchElection(election(), numbers_);

    EXPECT_EQ(search.found, 1);
    // Stops the test here on a wrong count, since the loop below indexes up to 7.
    ASSERT_EQ(search.probes.size(), 8u);
    for (std::size_t i = 0; i < 8; ++i) {
        EXPECT_EQ(search.probes[i].box, shell::kProbeOrder[i]);
        EXPECT_TRUE(search.probes[i].probed);
        EXPECT_EQ(search.probes[i].holdsData, search.probes[i].box == 2) << search.probes[i].box;
    }
    for (const char* probe : {"SpecSufr.tvd", "SegSuf.tvd", "Congs.tvd", "Seggi.tvd", "Rendi.tvd", "Versum.tvd",
                              "Speciale.tvd"}) {
        // Checked before the size, because file_size throws when the file is missing.
        ASSERT_TRUE(has(probe)) << probe;
        EXPECT_EQ(size(probe), 0u) << probe;
    }
    // The eight probes stay open under the numbers 1 to 8.
    for (int n = 1; n <= 8; ++n) EXPECT_TRUE(numbers_.isOpen(n)) << n;
    // Number 3 belongs to box 2, whose records are 301 bytes long.
    EXPECT_EQ(numbers_.get(3)->recordLength(), 301u);
}

// The last save wiped its journal without a flush: deleting files flushes that wipe first, so that a
// power cut can never leave a journal still marked that names files gone.
TEST_F(ElectionDeletionTest, DeletingTheFilesFlushesTheLastSavesWipeFirst) {
    put("Rendi.tvd");
    {
        // The save lives in its own block, so it is over before the log below starts and its disk
        // calls are not taken for the deletion's.
        core::SaveTransaction save;
        const std::string record = "stored";
        core::StagedSave::current()->replace(root_ / (std::string(kFolder) + "Seggi.tvd"),
                                             {reinterpret_cast<const std::uint8_t*>(record.data()), record.size()});
        // A false result means that the save went through.
        ASSERT_FALSE(save.commit());
    }
    core::testing::DiskCallLog log(root_.path());
    // No box is ticked, so Rendi.tvd goes through the pass over the folder's ".tvd" files and not
    // through its group.
    const shell::ElectionDeletion deletion = shell::deleteElectionFiles(election(), {}, true);
    EXPECT_TRUE(deletion.notDeleted.empty());
    EXPECT_FALSE(has("Rendi.tvd"));
    ASSERT_FALSE(log.calls().empty());
    EXPECT_EQ(log.calls().front().call, core::testing::DiskCall::FileFlush);
    EXPECT_EQ(log.calls().front().path, ".journal");
    EXPECT_EQ(log.calls().front().error, 0);
}

// What is told deleted stays deleted through a power cut: once the files have gone, the folders
// they left are flushed before the deletion ends, the type folder too when the election's folder
// went from it.
TEST_F(ElectionDeletionTest, TheFoldersThatLostFilesAreFlushedBeforeTheDeletionIsTold) {
    const struct {
        const char* what;
        std::vector<int> boxes;
        bool wholeFolder;
        std::vector<std::pair<std::string, std::string>> flushes;  // each folder flushed, with what the root held
    } cases[] = {
        {"one group", {4}, false, {{"Elezioni/Politiche/05-06-22", "Elezioni\nElezioni/Politiche\nElezioni/Politiche/05-06-22\n"
                                                                 "Elezioni/Politiche/05-06-22/Rendi.tvd\n"}}},
        {"the whole election", {}, true, {{"Elezioni/Politiche", "Elezioni\nElezioni/Politiche\n"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The files are put again for each case: the first leaves just Rendi.tvd, since box 4
        // takes the other two, and the second starts from a full folder.
        put("Seggi.tvd");
        put("SosSeggi.tvd");
        put("Rendi.tvd");
        std::vector<std::pair<std::string, std::string>> flushesSeen;
        // The root is listed at the moment of the flush. A flush made too early would show files
        // that had not gone yet, which a look after the deletion could not tell.
        core::testing::DiskCallLog log(root_.path(), [&](const core::testing::DiskCallSeen& seen) {
            if (seen.call == core::testing::DiskCall::FolderFlush && seen.error == 0) flushesSeen.emplace_back(seen.path, root_.listing());
        });
        const shell::ElectionDeletion deletion = shell::deleteElectionFiles(election(), c.boxes, c.wholeFolder);
        EXPECT_TRUE(deletion.complete());
        EXPECT_EQ(flushesSeen, c.flushes);
    }
}

// A part of a record is no record: a file holding only that holds no data to delete.
TEST_F(ElectionDeletionTest, AFileShorterThanARecordHoldsNoData) {
    // A record of this file is 95 bytes, so 3 bytes make no whole one.
    put("Versum.tvd", 3);
    EXPECT_EQ(shell::searchElection(election(), numbers_).found, 0);
    // 98 bytes are one whole record and a part: the whole one is enough to count as data.
    put("Versum.tvd", 95 + 3);
    EXPECT_EQ(shell::searchElection(election(), numbers_).found, 1);
}

TEST_F(ElectionDeletionTest, SearchOfAMissingFolderCreatesNothing) {
    // The type folder exists and just the election's own folder is missing.
    root_.put("Elezioni/Politiche/other.txt");
    const shell::ElectionSearch search = shell::searchElection(election(), numbers_);
    EXPECT_EQ(search.found, 0);
    for (const auto& probe : search.probes) EXPECT_FALSE(probe.probed) << probe.box;
    EXPECT_EQ(root_.listing(), "Elezioni\nElezioni/Politiche\nElezioni/Politiche/other.txt\n");
}

TEST_F(ElectionDeletionTest, EachGroupDeletesItsOwnFilesOnly) {
    const std::vector<std::string> all = {"05-06-22.tvd", "Meirin.tvd", "Duedate.tvd", "Quartum.tvd", "Pentium.tvd",
                                          "Congs.tvd", "Congs1.tvd", "Seggi.tvd", "SosSeggi.tvd", "SegSuf.tvd",
                                          "SosSegSuf.tvd", "Speciale.tvd", "SosSpec.tvd", "SpecSufr.tvd",
                                          "SspecSufr.tvd", "Versum.tvd", "Versumc.tvd", "Meirinc.tvd", "Rendi.tvd",
                                          "DivSt.tvd", "Tprov.tvd"};
    const struct {
        int box;
        // Spelt as on disk, while the table has names such as meirin.tvd and congs.tvd in lower
        // case: boxes 2 and 3 pass only if case does not matter.
        std::vector<std::string> gone;
    } cases[] = {
        {2, {"05-06-22.tvd", "Meirin.tvd", "Duedate.tvd", "Quartum.tvd", "Pentium.tvd"}},
        {3, {"Congs.tvd"}},
        {4, {"Seggi.tvd", "SosSeggi.tvd"}},
        {5, {"SegSuf.tvd", "SosSegSuf.tvd"}},
        {6, {"Speciale.tvd", "SosSpec.tvd"}},
        {7, {"SpecSufr.tvd", "SspecSufr.tvd"}},
        {8, {"Versum.tvd"}},
        {9, {"Rendi.tvd", "DivSt.tvd", "Tprov.tvd"}},
    };
    for (const auto& c : cases) {
        // Puts back what the round before deleted. Congs1.tvd, Versumc.tvd and Meirinc.tvd are in
        // no group, so they must outlast all the rounds.
        for (const auto& name : all) put(name);
        const shell::ElectionDeletion result = shell::deleteElectionFiles(election(), {c.box}, false);
        EXPECT_TRUE(result.complete()) << c.box;
        for (const auto& name : all) {
            const bool gone = std::find(c.gone.begin(), c.gone.end(), name) != c.gone.end();
            EXPECT_EQ(has(name), !gone) << "box " << c.box << ": " << name;
        }
    }
}

TEST_F(ElectionDeletionTest, MissingFilesOfAGroupAreNormal) {
    put("Seggi.tvd");  // no substitutes
    // SosSeggi.tvd was never there, and a file not found counts as gone, so it is not named.
    EXPECT_TRUE(shell::deleteElectionFiles(election(), {4}, false).complete());
    EXPECT_FALSE(has("Seggi.tvd"));
}

TEST_F(ElectionDeletionTest, WholeElectionGoesAndTheTypeFolderStays) {
    // Box 2 takes the date file. The other three are in no group and go in the pass over "*.tvd",
    // which must match the upper-case name too.
    for (const char* name : {"05-06-22.tvd", "Congs1.tvd", "Versumc.tvd", "MEIRINC.TVD"}) put(name);
    // Another election of the same type, which must come through untouched.
    root_.put("Elezioni/Politiche/01-01-20/Seggi.tvd", "x");
    const shell::ElectionDeletion result = shell::deleteElectionFiles(election(), {2}, true);
    EXPECT_TRUE(result.complete());
    EXPECT_EQ(root_.listing(), "Elezioni\nElezioni/Politiche\nElezioni/Politiche/01-01-20\n"
                               "Elezioni/Politiche/01-01-20/Seggi.tvd\n");
}

TEST_F(ElectionDeletionTest, WhatCannotGoIsNamed) {
    put("Rendi.tvd");
    put("notes.txt");                                       // keeps the folder
    fs::create_directories(root_ / kFolder / "Seggi.tvd");  // a folder under a group's file name
    const shell::ElectionDeletion result = shell::deleteElectionFiles(election(), {4, 9}, true);
    EXPECT_FALSE(result.complete());
    // Files of the groups come first, then the folder, which is not empty and so cannot be
    // removed. A name that fails in more than one pass is listed once.
    EXPECT_EQ(result.notDeleted, (std::vector<std::string>{"Seggi.tvd", "Politiche/05-06-22"}));
    EXPECT_FALSE(has("Rendi.tvd"));
    EXPECT_TRUE(has("notes.txt"));
}

}  // namespace

namespace {

// A save whose undo failed leaves its journal for the next start: until then the data is
// read-only, and the deletion of groups or of the whole election removes nothing, naming every file
// it could not delete.
TEST_F(ElectionDeletionTest, AfterAFailedUndoNothingIsDeleted) {
    for (const char* name : {"05-06-22.tvd", "Meirin.tvd", "Seggi.tvd", "Rendi.tvd"}) put(name);
    const std::string before = root_.listing();
    core::keepJournalForNextStart();
    const shell::ElectionDeletion groups = shell::deleteElectionFiles(election(), {2, 4}, false);
    const shell::ElectionDeletion whole = shell::deleteElectionFiles(election(), {}, true);
    // Ends the kept state before the checks; it is not a member of the fixture, so it would not go
    // away with it.
    core::forgetKeptJournal();

    EXPECT_FALSE(groups.complete());
    EXPECT_FALSE(whole.complete());
    EXPECT_EQ(root_.listing(), before);
}

}  // namespace
