#include "core/save_recovery.h"

#include "core/folders.h"
#include "core/record_file.h"
#include "core/save_journal.h"
#include "core/save_journal_file.h"
#include "core/disk_call_log_test.h"
#include "core/four_file_save_test.h"
#include "core/test_root.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <fcntl.h>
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

    // The start on `journal`, with the four files as the save killed half-way left them (each
    // the same file as then) and no journal set aside before.
    core::RecoveryReport recoverFrom(const std::string& journal) {
        for (const fs::path& kept : journalsSetAside()) fs::remove(kept);
        for (const auto& [file, content] : {std::pair{"Elezioni/Politiche/01-01-24/Seggi.tvd", "AAAAbbbbCCCC"},
                                            {"Elezioni/Politiche/01-01-24/SosSeggi.tvd", "1111"},
                                            {"Params/Conprev.dat", "rates"},
                                            {"Elezioni/Politiche/01-01-24/Quartum.tvd", "QQQQ"}})
            root_.put(file, content);
        root_.put(".journal", journal);
        core::RecoveryReport report;
        EXPECT_FALSE(core::recoverInterruptedSave(&report));
        return report;
    }
};

// `journal` written again as it would have been with each file's identity changed by `change`.
std::string withIdentities(const std::string& journal, const std::function<void(const std::string&, core::FileIdentity&)>& change) {
    const core::journal::Inspection read = core::journal::inspect(bytes(journal));
    EXPECT_EQ(read.state, core::journal::Inspection::State::Whole);
    core::journal::Writer writer;
    for (const core::journal::Entry& entry : read.entries) {
        core::FileIdentity identity = entry.identity;
        if (entry.identified) change(entry.relativePath, identity);
        writer.beginFile(entry.relativePath, entry.existed, identity, entry.originalLength, entry.finalLength, entry.wholeFrom);
        core::journal::forEachExtent(entry, [&](std::uint64_t offset, core::ConstBytes old) { writer.extent(offset, old); });
        writer.endFile(entry.fingerprint);
    }
    std::vector<std::uint8_t> written = writer.finish();
    const std::vector<std::uint8_t> mark = writer.completionMark();
    written.insert(written.end(), mark.begin(), mark.end());
    return {written.begin(), written.end()};
}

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

// A file is known by what stays with it, not by the device number its disk happens to have: the
// same disk attached again under another number is undone; a file made again under the same inode
// is another; a data root copied elsewhere (every file another) is left whole as it is and told.
TEST_F(SaveRecoveryTest, AFileIsKnownByItsInodeAndBirthNotByTheDeviceNumber) {
    killedHalfWay();
    const std::string journal = contentOf(core::saveJournalPath());
    const auto seggi = [](const std::string& path) { return path.ends_with("/Seggi.tvd"); };
    const struct {
        const char* what;
        std::function<void(const std::string&, core::FileIdentity&)> change;
        std::string_view after;
        std::vector<std::string> told;
    } cases[] = {
        {"the same disk under another device number", [](const std::string&, core::FileIdentity& id) { id.device += 1; },
         kBefore, {}},
        {"the same disk under another number, on a file system with an id and no birth times",
         [](const std::string&, core::FileIdentity& id) {
             id.device += 1;
             id.birth = 0;
         },
         kBefore, {}},
        {"one file made again under the same inode",
         [&](const std::string& path, core::FileIdentity& id) { id.birth += seggi(path) ? 1 : 0; }, "AAAAbbbbCCCC|1111|rates|none",
         {"Elezioni/Politiche/01-01-24/Seggi.tvd: il file è stato sostituito"}},
        {"the data root copied elsewhere", [](const std::string&, core::FileIdentity& id) { id.inode += 1; }, kHalfWay,
         {"Elezioni/Politiche/01-01-24/Quartum.tvd: il file è stato copiato o spostato",
          "Elezioni/Politiche/01-01-24/Seggi.tvd: il file è stato copiato o spostato",
          "Elezioni/Politiche/01-01-24/SosSeggi.tvd: il file è stato copiato o spostato",
          "Params/Conprev.dat: il file è stato copiato o spostato"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const core::RecoveryReport report = recoverFrom(withIdentities(journal, c.change));
        EXPECT_EQ(state(), c.after);
        std::vector<std::string> told;
        for (const core::HalfSavedFile& file : report.files) told.push_back(file.relativePath + ": " + file.reason);
        std::sort(told.begin(), told.end());
        EXPECT_EQ(told, c.told);
        EXPECT_EQ(report.outcome, c.told.empty() ? core::RecoveryReport::Outcome::Undone : core::RecoveryReport::Outcome::SetAside);
    }
}

// A journal whose body checks out is undone, whatever happened to its head or its completion mark:
// the layout byte of its head changed to any other (an older layout's among them), its head zeroed,
// the file cut inside the mark. One whose body is gone with its head (the first sector zeroed) is
// not taken for wiped: it is kept aside and told, nothing touched. Eight zero bytes over the head
// are the wipe.
TEST_F(SaveRecoveryTest, AJournalWhoseBodyChecksOutIsUndoneWhateverHappenedToItsHeadOrMark) {
    // A journal in a file of its own, its completion mark right after its body; then one in a
    // journal file longer than a disk's sectors, left so by earlier saves.
    killedHalfWay();
    const std::string fresh = contentOf(core::saveJournalPath());
    ASSERT_FALSE(core::recoverInterruptedSave());
    for (const char fill : {'L', 'M'}) {
        core::SaveTransaction save;
        core::StagedSave::current()->replace(root_ / "Params" / "Long.dat", bytes(std::string(6000, fill)));
        ASSERT_FALSE(save.commit());
    }
    killedHalfWay();
    const std::string journal = contentOf(core::saveJournalPath());
    std::uint64_t bodyEnd = 0;
    for (int i = 7; i >= 0; --i) bodyEnd = bodyEnd << 8 | static_cast<std::uint8_t>(journal[16 + static_cast<std::size_t>(i)]);
    ASSERT_GT(journal.size(), 4096u + 40u);
    ASSERT_LT(bodyEnd, 512u);

    const auto zeroed = [&](std::size_t count) { return std::string(count, '\0') + journal.substr(count); };
    struct Case {
        std::string what;
        std::string journal;
        core::RecoveryReport::Outcome outcome;
    };
    std::vector<Case> cases;
    std::vector<char> layouts = {'1', '2', '3'};
    for (int bit = 0; bit < 8; ++bit) layouts.push_back(static_cast<char>(journal[7] ^ (1 << bit)));
    for (const char layout : layouts) {
        std::string damaged = journal;
        damaged[7] = layout;
        cases.push_back({std::string("layout byte ") + layout, damaged, core::RecoveryReport::Outcome::Undone});
    }
    cases.push_back({"the head zeroed", zeroed(40), core::RecoveryReport::Outcome::Undone});
    for (const std::size_t into : {0, 1, 8, 31, 39})
        cases.push_back({"cut " + std::to_string(into) + " bytes into the mark", fresh.substr(0, fresh.size() - 40 + into),
                         core::RecoveryReport::Outcome::Undone});
    const std::size_t mark = journal.size() - 40;
    for (const std::size_t cut : {bodyEnd, (bodyEnd + mark) / 2, mark + 20})
        cases.push_back({"cut at " + std::to_string(cut), journal.substr(0, cut), core::RecoveryReport::Outcome::Undone});
    cases.push_back({"the first 512 bytes zeroed", zeroed(512), core::RecoveryReport::Outcome::SetAside});
    cases.push_back({"the first 4096 bytes zeroed", zeroed(4096), core::RecoveryReport::Outcome::SetAside});
    cases.push_back({"eight zero bytes over the head: the wipe", zeroed(8), core::RecoveryReport::Outcome::Nothing});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const core::RecoveryReport report = recoverFrom(c.journal);
        EXPECT_EQ(report.outcome, c.outcome);
        EXPECT_EQ(state(), c.outcome == core::RecoveryReport::Outcome::Undone ? kBefore : kHalfWay);
        if (c.outcome == core::RecoveryReport::Outcome::SetAside) {
            EXPECT_TRUE(report.damaged);
            EXPECT_NE(report.message().find("non ha potuto essere annullato per intero"), std::string::npos);
            EXPECT_EQ(journalsSetAside().size(), 1u);
        }
    }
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
    fs::remove_all(outside);
}

// Something else in the journal's place (a link to a file elsewhere, a folder) is neither read as
// a journal nor written by the saves: it is set aside as it is, the person is told, and saves work.
TEST_F(SaveRecoveryTest, SomethingElseInTheJournalsPlaceIsSetAsideAndTold) {
    const fs::path outside = root_.path().string() + "-outside";
    fs::create_directories(outside);
    std::ofstream(outside / "precious", std::ios::binary) << "BORVJRN3 precious bytes";
    const struct {
        const char* what;
        std::function<void()> make;
        const char* told;
    } cases[] = {
        {"a link to a file elsewhere", [&] { fs::create_symlink(outside / "precious", core::saveJournalPath()); },
         "c'era un collegamento, che è stato messo da parte così com'era"},
        {"a folder", [&] { root_.put(".journal/notes.txt", "kept"); }, "c'era una cartella, che è stata messa da parte così com'era"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (const fs::path& kept : journalsSetAside()) fs::remove_all(kept);
        fs::remove_all(core::saveJournalPath());
        c.make();
        core::RecoveryReport report;
        EXPECT_FALSE(core::recoverInterruptedSave(&report));
        EXPECT_NE(report.message().find(c.told), std::string::npos) << report.message();
        expectSetAsideAndSavesGoOn(report);
        EXPECT_EQ(contentOf(outside / "precious"), "BORVJRN3 precious bytes");
    }
    const std::vector<fs::path> kept = journalsSetAside();
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(contentOf(kept.front() / "notes.txt"), "kept");
    fs::remove_all(outside);
}

// A journal that names offsets no file of the program can have is not played back at every start:
// it is kept aside once, and told.
TEST_F(SaveRecoveryTest, AnExtentBeyondAnyFileOfTheProgramIsRefused) {
    core::FileIdentity identity;
    const int fd = ::open((root_ / "Params" / "Conprev.dat").c_str(), O_RDONLY);
    ASSERT_FALSE(core::identifyFile(fd, identity));
    ::close(fd);
    core::journal::Writer writer;
    writer.beginFile("Params/Conprev.dat", true, identity, 5, 5, 5);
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
// before the journal is wiped: the flushes the kernel got, not the steps announced.
TEST_F(SaveRecoveryTest, TheStartFlushesWhatItPutsBackBeforeTheWipe) {
    using core::testing::DiskCall;
    for (const core::SaveStep killed : {core::SaveStep::FileWrite, core::SaveStep::JournalRemove}) {
        SetUp();
        fs::remove(folder_ / "Quartum.tvd");
        killedAt(killed, killed == core::SaveStep::FileWrite ? 4 : 0);
        core::testing::DiskCallLog log(root_.path());
        EXPECT_FALSE(core::recoverInterruptedSave());
        const auto& calls = log.calls();
        const auto wipe = std::find_if(calls.begin(), calls.end(), [](const auto& seen) { return seen.path == ".journal"; });
        ASSERT_NE(wipe, calls.end());
        const auto flushedBeforeWipe = [&](DiskCall kind, const std::string& what) {
            return std::find_if(calls.begin(), wipe, [&](const auto& seen) {
                       return seen.call == kind && seen.path == what && seen.error == 0;
                   }) != wipe;
        };
        for (const char* file : {"Elezioni/Politiche/01-01-24/Seggi.tvd", "Elezioni/Politiche/01-01-24/SosSeggi.tvd", "Params/Conprev.dat"})
            EXPECT_TRUE(flushedBeforeWipe(DiskCall::FileFlush, file)) << file;
        for (const char* folder : {"Elezioni/Politiche/01-01-24", "Elezioni/Politiche", "Elezioni", "Params", "."})
            EXPECT_TRUE(flushedBeforeWipe(DiskCall::FolderFlush, folder)) << folder;
    }
}

// The first save into a new election flushes the folders made for it, up to the data root, before
// it is told stored: a power cut can then lose neither the folders nor the file.
TEST_F(SaveRecoveryTest, TheFirstSaveIntoANewElectionFlushesItsFolders) {
    std::error_code error;
    const fs::path election = core::createFolders(root_.path(), "Elezioni/Europee/09-06-24", error);
    ASSERT_FALSE(error);
    core::testing::DiskCallLog log(root_.path());
    {
        core::SaveTransaction save;
        core::RecordFile::open(election, "Dipend.tvd", 4).append(bytes("ROSS"));
        ASSERT_FALSE(save.commit());
    }
    const auto& calls = log.calls();
    // The save's last call is its wipe of the journal.
    ASSERT_FALSE(calls.empty());
    ASSERT_EQ(calls.back().path, ".journal");
    for (const char* folder : {"Elezioni/Europee/09-06-24", "Elezioni/Europee", "Elezioni", "."})
        EXPECT_NE(std::find_if(calls.begin(), calls.end(),
                               [&](const auto& seen) {
                                   return seen.call == core::testing::DiskCall::FolderFlush && seen.path == folder && seen.error == 0;
                               }),
                  calls.end())
            << folder;
}

}  // namespace

namespace {

// How far this process's resident memory rose above what it held before, at its highest, while
// `run` ran.
std::uint64_t peakMemoryGrowth(const std::function<void()>& run) {
    const auto kib = [](const char* key) {
        std::ifstream status("/proc/self/status");
        for (std::string word; status >> word;)
            if (word == key) {
                std::uint64_t value = 0;
                status >> value;
                return value;
            }
        return std::uint64_t{0};
    };
    std::ofstream("/proc/self/clear_refs") << "5";  // the high-water mark back to what is held now
    const std::uint64_t before = kib("VmRSS:");
    run();
    const std::uint64_t peak = kib("VmHWM:");
    return peak > before ? (peak - before) * 1024 : 0;
}

class HostileJournalTest : public core::testing::RootTest {};

// A journal made to cost memory (millions of one-byte extents, a hundred thousand files), every
// checksum right, costs the start about what the journal itself holds, once: nothing a file of
// its own.
TEST_F(HostileJournalTest, CostsTheStartNoMoreMemoryThanItsOwnBytes) {
    const struct {
        const char* what;
        std::function<void(core::journal::Writer&)> write;
    } cases[] = {
        {"eight million one-byte extents",
         [](core::journal::Writer& writer) {
             writer.beginFile("Params/Nuovo.dat", false, {}, 0, 8 << 20, 0);
             const std::uint8_t old = 'x';
             for (std::uint64_t at = 0; at < (8 << 20); ++at) writer.extent(at, core::ConstBytes(&old, 1));
             writer.endFile(0);
         }},
        {"eight million one-byte extents two bytes apart",
         [](core::journal::Writer& writer) {
             writer.beginFile("Params/Nuovo.dat", false, {}, 0, 16 << 20, 0);
             const std::uint8_t old[1] = {'x'};
             for (std::uint64_t at = 0; at < (16 << 20); at += 2) writer.extent(at, old);
             writer.endFile(0);
         }},
        {"a hundred thousand files",
         [](core::journal::Writer& writer) {
             for (int n = 0; n < 100000; ++n) {
                 writer.beginFile("Elezioni/Politiche/01-01-24/F" + std::to_string(n) + ".tvd", false, {}, 0, 0, 0);
                 writer.endFile(0);
             }
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::uint64_t journalSize = 0;
        {
            core::journal::Writer writer;
            c.write(writer);
            std::vector<std::uint8_t>& journal = writer.finish();
            const std::vector<std::uint8_t> mark = writer.completionMark();
            journal.insert(journal.end(), mark.begin(), mark.end());
            journalSize = journal.size();
            std::ofstream(core::saveJournalPath(), std::ios::binary | std::ios::trunc)
                .write(reinterpret_cast<const char*>(journal.data()), static_cast<std::streamsize>(journal.size()));
        }
        std::error_code error;
        const std::uint64_t growth = peakMemoryGrowth([&] { error = core::recoverInterruptedSave(); });
        EXPECT_FALSE(error);
        EXPECT_FALSE(core::saveJournalPending());
        EXPECT_LT(growth, 2 * journalSize + (4 << 20)) << "journal of " << journalSize << " bytes";
        for (const auto& entry : fs::directory_iterator(root_.path())) fs::remove_all(entry.path());
    }
}

}  // namespace
