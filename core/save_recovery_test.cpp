#include "core/save_recovery.h"

#include "core/folders.h"
#include "core/record_file.h"
#include "core/save_journal.h"
#include "core/save_journal_file.h"
#include "core/four_file_save_test.h"
#include "core/test_root.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

using core::testing::contentOf;

constexpr auto bytes = core::testing::bytesOf;

// The steps the disk saw, in order, with their files.
std::vector<std::pair<core::SaveStep, fs::path>> stepsSeen;
std::error_code recordStep(core::SaveStep step, const fs::path& file) {
    stepsSeen.emplace_back(step, file.lexically_normal());
    return {};
}

class SaveRecoveryTest : public core::testing::FourFileSaveTest {
protected:
    // Killed half-way: "Quartum.tvd" made and "Seggi.tvd" changed, the two others not yet.
    void killedHalfWay() { killedAt(core::SaveStep::FileWrite, 4); }

    std::vector<fs::path> journalsSetAside() const {
        std::vector<fs::path> kept;
        for (const auto& entry : fs::directory_iterator(root_.path()))
            if (entry.path().filename().string().starts_with(".journal.")) kept.push_back(entry.path());
        return kept;
    }

    // After a journal set aside: the person was told, no journal is left to block or undo
    // anything, and a save goes through.
    void expectSetAsideAndSavesGoOn(const core::RecoveryReport& report) {
        EXPECT_EQ(report.outcome, core::RecoveryReport::Outcome::SetAside);
        EXPECT_EQ(journalsSetAside().size(), 1u);
        EXPECT_EQ(report.message().find(".journal"), std::string::npos) << report.message();
        EXPECT_FALSE(core::saveJournalPending());
        core::RecoveryReport again;
        EXPECT_FALSE(core::recoverInterruptedSave(&again));
        EXPECT_EQ(again.outcome, core::RecoveryReport::Outcome::Nothing);
        core::SaveTransaction save;
        core::StagedSave::current()->replace(root_ / "Params" / "Ente.dat", bytes("ROMA"));
        EXPECT_FALSE(save.commit());
        EXPECT_EQ(contentOf(root_ / "Params" / "Ente.dat"), "ROMA");
    }

    static constexpr std::string_view kHalfWay = "AAAAbbbbCCCC|1111|rates|QQQQ";
};

TEST_F(SaveRecoveryTest, ASaveKilledHalfWayIsUndoneAndOneKilledBeforeItsWipeIsKept) {
    killedHalfWay();
    ASSERT_EQ(state(), kHalfWay);
    core::RecoveryReport report;
    EXPECT_FALSE(core::recoverInterruptedSave(&report));
    EXPECT_EQ(report.outcome, core::RecoveryReport::Outcome::Undone);
    EXPECT_EQ(report.message(), "");
    EXPECT_EQ(state(), kBefore);

    killedAt(core::SaveStep::JournalRemove, 0);
    EXPECT_FALSE(core::recoverInterruptedSave(&report));
    EXPECT_EQ(report.outcome, core::RecoveryReport::Outcome::AlreadyStored);
    EXPECT_EQ(state(), kAfter);
    EXPECT_TRUE(journalsSetAside().empty());
}

// What happened to "Seggi.tvd" after the crash, and what it must hold after the start.
struct ChangeAfterCrash {
    const char* what;
    std::function<void(const fs::path& file)> change;
    const char* seggiAfter;
    const char* toldWhy;
};

// The start changes only the very files the journal was written for: a file deleted, copied over,
// replaced or turned into a folder after the crash is left as it is, never fabricated nor spliced;
// the other files go back, the person is told which file of which election may be half-saved and
// why, and saves go on.
TEST_F(SaveRecoveryTest, AFileChangedAfterTheCrashIsLeftAsItIsAndTold) {
    const std::vector<ChangeAfterCrash> cases = {
        {"deleted", [](const fs::path& file) { fs::remove(file); }, "none", "il file è stato cancellato"},
        {"a shorter backup copied over it",
         [](const fs::path& file) { std::ofstream(file, std::ios::binary | std::ios::trunc) << "AAAABBBB"; }, "AAAABBBB",
         "il file è stato sostituito"},
        {"another file of the same length put in its place",
         [](const fs::path& file) {
             std::ofstream(file.string() + ".new", std::ios::binary) << "ZZZZZZZZZZZZ";
             fs::rename(file.string() + ".new", file);
         },
         "ZZZZZZZZZZZZ", "il file è stato sostituito"},
        {"a folder in its place",
         [](const fs::path& file) {
             fs::remove(file);
             fs::create_directory(file);
         },
         "<folder>", "al posto del file c'è una cartella"},
    };
    for (const ChangeAfterCrash& c : cases) {
        SCOPED_TRACE(c.what);
        for (const fs::path& kept : journalsSetAside()) fs::remove(kept);
        fs::remove_all(folder_ / "Seggi.tvd");
        SetUp();
        fs::remove(folder_ / "Quartum.tvd");
        killedHalfWay();
        c.change(folder_ / "Seggi.tvd");
        core::RecoveryReport report;
        EXPECT_FALSE(core::recoverInterruptedSave(&report));
        EXPECT_EQ(state(), std::string(c.seggiAfter) + "|1111|rates|none");
        ASSERT_EQ(report.files.size(), 1u);
        EXPECT_EQ(report.files[0].relativePath, "Elezioni/Politiche/01-01-24/Seggi.tvd");
        EXPECT_NE(report.message().find(std::string("- Seggi.tvd dell'elezione Politiche del 01-01-24: ") + c.toldWhy),
                  std::string::npos)
            << report.message();
        expectSetAsideAndSavesGoOn(report);
    }
}

// The election's folder deleted after the crash: nothing of it is made again, the files elsewhere
// go back, and the files of the election are told.
TEST_F(SaveRecoveryTest, AnElectionFolderDeletedAfterTheCrashIsNotMadeAgain) {
    killedHalfWay();
    fs::remove_all(root_ / "Elezioni" / "Politiche");
    core::RecoveryReport report;
    EXPECT_FALSE(core::recoverInterruptedSave(&report));
    EXPECT_FALSE(fs::exists(root_ / "Elezioni" / "Politiche"));
    EXPECT_EQ(contentOf(root_ / "Params" / "Conprev.dat"), "rates");
    std::vector<std::string> told;
    for (const core::HalfSavedFile& file : report.files) told.push_back(file.relativePath + ": " + file.reason);
    EXPECT_EQ(told, (std::vector<std::string>{
                        "Elezioni/Politiche/01-01-24/Seggi.tvd: la cartella del file è stata cancellata",
                        "Elezioni/Politiche/01-01-24/SosSeggi.tvd: la cartella del file è stata cancellata",
                    }));
    expectSetAsideAndSavesGoOn(report);
}

// A save stored whole whose wipe never reached the disk, then a file deleted (as deleting an
// election does): the file is not brought back.
TEST_F(SaveRecoveryTest, AFileDeletedAfterAStoredSaveWhoseWipeWasLostStaysDeleted) {
    killedAt(core::SaveStep::JournalRemove, 0);
    fs::remove(folder_ / "SosSeggi.tvd");
    core::RecoveryReport report;
    EXPECT_FALSE(core::recoverInterruptedSave(&report));
    EXPECT_FALSE(fs::exists(folder_ / "SosSeggi.tvd"));
    EXPECT_EQ(state(), "AAAAbbbbCCCC|none|r|QQQQ");
    expectSetAsideAndSavesGoOn(report);
}

// A journal wholly written and then damaged (any one byte changed) is never taken for a torn one
// and wiped without a word: either what it says still holds (the flipped byte lay in the part that
// only repeats the rest) and the save is undone, or it is kept aside, nothing touched, and told.
TEST_F(SaveRecoveryTest, AJournalDamagedAfterItWasWrittenIsKeptAsideAndTold) {
    killedHalfWay();
    const std::string journal = contentOf(core::saveJournalPath());
    const std::string seggi = contentOf(folder_ / "Seggi.tvd");
    std::size_t setAside = 0;
    for (std::size_t at = 0; at < journal.size(); ++at) {
        SCOPED_TRACE("byte " + std::to_string(at) + " of " + std::to_string(journal.size()));
        std::ofstream(folder_ / "Seggi.tvd", std::ios::binary | std::ios::trunc) << seggi;
        std::ofstream(folder_ / "Quartum.tvd", std::ios::binary | std::ios::trunc) << "QQQQ";
        std::string damaged = journal;
        damaged[at] = static_cast<char>(damaged[at] ^ 0x10);
        std::ofstream(core::saveJournalPath(), std::ios::binary | std::ios::trunc) << damaged;
        core::RecoveryReport report;
        EXPECT_FALSE(core::recoverInterruptedSave(&report));
        if (report.outcome == core::RecoveryReport::Outcome::Undone) {
            EXPECT_EQ(state(), kBefore);
            continue;
        }
        ASSERT_EQ(report.outcome, core::RecoveryReport::Outcome::SetAside);
        EXPECT_TRUE(report.damaged);
        EXPECT_EQ(state(), kHalfWay);
        EXPECT_NE(report.message().find("non ha potuto essere annullato per intero"), std::string::npos);
        EXPECT_EQ(report.message().find(".journal"), std::string::npos);
        ++setAside;
        for (const fs::path& kept : journalsSetAside()) fs::remove(kept);
    }
    EXPECT_GT(setAside, journal.size() / 2) << "the body's bytes are only in the body";
}

// Links never lead the start out of the data root: not a folder of an election that became a link
// to elsewhere, not a journal that is a link.
TEST_F(SaveRecoveryTest, ALinkNeverLeadsTheStartOutOfTheDataRoot) {
    killedHalfWay();
    const fs::path outside = root_.path().string() + "-outside";
    fs::create_directories(outside);
    fs::rename(folder_, outside / "01-01-24");
    fs::create_directory_symlink(outside / "01-01-24", folder_);
    core::RecoveryReport report;
    EXPECT_FALSE(core::recoverInterruptedSave(&report));
    EXPECT_EQ(contentOf(outside / "01-01-24" / "Seggi.tvd"), "AAAAbbbbCCCC");
    EXPECT_EQ(contentOf(outside / "01-01-24" / "Quartum.tvd"), "QQQQ");
    EXPECT_EQ(report.files.size(), 3u);
    for (const core::HalfSavedFile& file : report.files) EXPECT_EQ(file.reason, "il percorso passa per un collegamento");
    expectSetAsideAndSavesGoOn(report);

    // A journal that is a link to a file elsewhere: the file is neither read as a journal nor
    // written by the next save.
    for (const fs::path& kept : journalsSetAside()) fs::remove(kept);
    std::ofstream(outside / "precious", std::ios::binary) << "BORVJRN3 precious bytes";
    fs::remove(core::saveJournalPath());
    fs::create_symlink(outside / "precious", core::saveJournalPath());
    EXPECT_FALSE(core::recoverInterruptedSave(&report));
    EXPECT_EQ(report.outcome, core::RecoveryReport::Outcome::Nothing);
    EXPECT_FALSE(fs::is_symlink(core::saveJournalPath()));
    core::SaveTransaction save;
    core::StagedSave::current()->replace(root_ / "Params" / "Ente.dat", bytes("MILANO"));
    EXPECT_FALSE(save.commit());
    EXPECT_EQ(contentOf(outside / "precious"), "BORVJRN3 precious bytes");
    fs::remove_all(outside);
}

// A journal that names offsets no file of the program can have is not played back at every start:
// it is kept aside once, and told.
TEST_F(SaveRecoveryTest, AnExtentBeyondAnyFileOfTheProgramIsRefused) {
    struct stat st {};
    ASSERT_EQ(::stat((root_ / "Params" / "Conprev.dat").c_str(), &st), 0);
    core::journal::Writer writer;
    writer.beginFile("Params/Conprev.dat", true, st.st_dev, st.st_ino, 5, 5, 5);
    writer.extent(std::uint64_t{1} << 62, bytes("xx"));
    writer.endFile(0);
    std::vector<std::uint8_t> journal = writer.finish();
    const std::vector<std::uint8_t> mark = writer.completionMark();
    journal.insert(journal.end(), mark.begin(), mark.end());
    std::ofstream(core::saveJournalPath(), std::ios::binary)
        .write(reinterpret_cast<const char*>(journal.data()), static_cast<std::streamsize>(journal.size()));

    core::RecoveryReport report;
    EXPECT_FALSE(core::recoverInterruptedSave(&report));
    ASSERT_EQ(report.files.size(), 1u);
    EXPECT_EQ(report.files[0].reason, "le posizioni registrate non sono possibili per un file del programma");
    EXPECT_EQ(contentOf(root_ / "Params" / "Conprev.dat"), "rates");
    EXPECT_EQ(fs::file_size(root_ / "Params" / "Conprev.dat"), 5u);
    expectSetAsideAndSavesGoOn(report);
}

// Every file the start puts back or confirms is flushed, with its folders up to the data root,
// before the journal is wiped.
TEST_F(SaveRecoveryTest, TheStartFlushesWhatItPutsBackBeforeTheWipe) {
    for (const core::SaveStep killed : {core::SaveStep::FileWrite, core::SaveStep::JournalRemove}) {
        SetUp();
        fs::remove(folder_ / "Quartum.tvd");
        killedAt(killed, killed == core::SaveStep::FileWrite ? 4 : 0);
        stepsSeen.clear();
        core::setSaveFaultHook(recordStep);
        EXPECT_FALSE(core::recoverInterruptedSave());
        core::setSaveFaultHook(nullptr);
        const auto wipe = std::find_if(stepsSeen.begin(), stepsSeen.end(),
                                       [](const auto& step) { return step.first == core::SaveStep::JournalRemove; });
        ASSERT_NE(wipe, stepsSeen.end());
        const auto flushedBeforeWipe = [&](core::SaveStep kind, const fs::path& what) {
            return std::find(stepsSeen.begin(), wipe, std::pair{kind, what.lexically_normal()}) != wipe;
        };
        for (const fs::path& file : {folder_ / "Seggi.tvd", folder_ / "SosSeggi.tvd", root_ / "Params" / "Conprev.dat"})
            EXPECT_TRUE(flushedBeforeWipe(core::SaveStep::FileFlush, file)) << file;
        for (const fs::path& folder : {folder_, folder_.parent_path(), root_ / "Elezioni", root_ / "Params", root_.path()})
            EXPECT_TRUE(flushedBeforeWipe(core::SaveStep::FolderFlush, folder)) << folder;
    }
}

// The first save into a new election flushes the folders made for it, up to the data root, before
// it is told stored: a power cut can then lose neither the folders nor the file.
TEST_F(SaveRecoveryTest, TheFirstSaveIntoANewElectionFlushesItsFolders) {
    std::error_code error;
    const fs::path election = core::createFolders(root_.path(), "Elezioni/Europee/09-06-24", error);
    ASSERT_FALSE(error);
    stepsSeen.clear();
    core::setSaveFaultHook(recordStep);
    {
        core::SaveTransaction save;
        core::RecordFile::open(election, "Dipend.tvd", 4).append(bytes("ROSS"));
        ASSERT_FALSE(save.commit());
    }
    core::setSaveFaultHook(nullptr);
    const auto stored = std::find_if(stepsSeen.begin(), stepsSeen.end(),
                                     [](const auto& step) { return step.first == core::SaveStep::Stored; });
    for (const fs::path& folder : {election, election.parent_path(), root_ / "Elezioni", root_.path()})
        EXPECT_NE(std::find(stepsSeen.begin(), stored, std::pair{core::SaveStep::FolderFlush, folder.lexically_normal()}), stored)
            << folder;
}

}  // namespace
