// The order in which a save and the start's recovery hand the disk their writes and flushes,
// watched where the calls are made and checked against the rules of docs/saving.md: the journal
// flushed before any file changes; each file written flushed once, before the folders of new files;
// all of it before the wipe. At the start: every file put back or confirmed flushed, with its folders,
// before the journal is wiped, and the wipe flushed. A flush gone missing or moved breaks a rule.
#include "core/disk_call_log_test.h"
#include "core/four_file_save_test.h"
#include "core/kept_journal.h"
#include "core/save_journal_file.h"
#include "core/save_recovery.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <set>

namespace fs = std::filesystem;

namespace {

using core::testing::DiskCall;
using core::testing::DiskCallSeen;

constexpr char kJournal[] = ".journal";

bool changes(const DiskCallSeen& seen) { return seen.call == DiskCall::Write || seen.call == DiskCall::Resize; }
bool flushOf(const DiskCallSeen& seen, const std::string& path) { return seen.call == DiskCall::FileFlush && seen.path == path; }
bool folderFlushOf(const DiskCallSeen& seen, const std::string& path) { return seen.call == DiskCall::FolderFlush && seen.path == path; }

// Where each rule was broken, as the calls went; empty when none was.
class Rules {
public:
    explicit Rules(const std::vector<DiskCallSeen>& calls) : calls_(calls) {}
    std::vector<std::string> broken;

    std::size_t first(const auto& match) const {
        return static_cast<std::size_t>(std::find_if(calls_.begin(), calls_.end(), match) - calls_.begin());
    }
    std::size_t last(const auto& match) const {
        const auto found = std::find_if(calls_.rbegin(), calls_.rend(), match);
        return found == calls_.rend() ? calls_.size() : static_cast<std::size_t>(calls_.rend() - found - 1);
    }
    bool found(std::size_t at) const { return at < calls_.size(); }
    void require(bool holds, const std::string& rule) {
        if (!holds) broken.push_back(rule);
    }

    // Each data file changed is flushed once, after its last change and before `before`; each of
    // `mustFlush` too.
    void filesFlushedBefore(std::size_t before, const std::set<std::string>& mustFlush, const char* what) {
        std::set<std::string> files = mustFlush;
        for (const DiskCallSeen& seen : calls_)
            if (changes(seen) && seen.path != kJournal) files.insert(seen.path);
        for (const std::string& file : files) {
            const std::size_t flush = first([&](const DiskCallSeen& s) { return flushOf(s, file); });
            const std::size_t lastChange = last([&](const DiskCallSeen& s) { return changes(s) && s.path == file; });
            require(found(flush), file + " is flushed");
            require(std::count_if(calls_.begin(), calls_.end(), [&](const DiskCallSeen& s) { return flushOf(s, file); }) <= 1,
                    file + " is flushed once");
            require(!found(lastChange) || flush > lastChange, file + " is flushed after its last write");
            require(flush < before, file + " is flushed before " + what);
        }
    }
    // Each of `folders` is flushed before `before`; in a save, after every file flush too.
    void foldersFlushedBefore(std::size_t before, const std::set<std::string>& folders, const char* what, bool afterFiles) {
        const std::size_t lastFileFlush = last([](const DiskCallSeen& s) { return s.call == DiskCall::FileFlush && s.path != kJournal; });
        for (const std::string& folder : folders) {
            // Its last flush before `before`.
            const auto upTo = calls_.begin() + static_cast<std::ptrdiff_t>(std::min(before, calls_.size()));
            const auto flush = std::find_if(std::make_reverse_iterator(upTo), calls_.rend(),
                                            [&](const DiskCallSeen& s) { return folderFlushOf(s, folder); });
            require(flush != calls_.rend(), "the folder " + folder + " is flushed before " + what);
            require(!afterFiles || !found(lastFileFlush) || (flush != calls_.rend() && static_cast<std::size_t>(calls_.rend() - flush - 1) > lastFileFlush),
                    "the folder " + folder + " is flushed after the files");
        }
    }

private:
    const std::vector<DiskCallSeen>& calls_;
};

std::string listed(const std::vector<std::string>& lines) {
    std::string all;
    for (const std::string& line : lines) all += "\n  " + line;
    return all;
}

// The folders of the four-file save's files, up to the data root.
const std::set<std::string> kAllFolders = {"Elezioni/Politiche/01-01-24", "Elezioni/Politiche", "Elezioni", "Params", "."};
const std::set<std::string> kNewFileFolders = {"Elezioni/Politiche/01-01-24", "Elezioni/Politiche", "Elezioni", "."};

using SaveFlushOrderTest = core::testing::FourFileSaveTest;

TEST_F(SaveFlushOrderTest, ASaveFlushesTheJournalFirstThenEachFileThenTheFoldersThenWipes) {
    for (const bool journalNew : {true, false}) {
        SCOPED_TRACE(journalNew ? "the first save: its journal is new" : "a later save over the journal");
        if (!journalNew) {
            SetUp();
            fs::remove(folder_ / "Quartum.tvd");
        }
        core::testing::DiskCallLog log(root_.path());
        ASSERT_FALSE(saveEverything());
        ASSERT_EQ(state(), kAfter);
        const std::vector<DiskCallSeen>& calls = log.calls();
        Rules rules(calls);
        // The journal: written, then flushed (with the root, where it is new), before any file changes.
        const std::size_t journalFlush = rules.first([](const DiskCallSeen& s) { return flushOf(s, kJournal); });
        const std::size_t firstFileChange = rules.first([](const DiskCallSeen& s) { return changes(s) && s.path != kJournal; });
        rules.require(rules.found(journalFlush), "the journal is flushed");
        // Every write of the journal but its wipe (its head, body and completion mark) comes before its flush.
        const std::size_t wipeAt = rules.last([](const DiskCallSeen& s) { return changes(s) && s.path == kJournal; });
        for (std::size_t i = 0; i < calls.size(); ++i)
            if (changes(calls[i]) && calls[i].path == kJournal && i != wipeAt)
                rules.require(i < journalFlush, "the journal's write at " + std::to_string(calls[i].offset) + " comes before its flush");
        rules.require(journalFlush < firstFileChange, "the journal is flushed before any file changes");
        if (journalNew) {
            const std::size_t rootFlush = rules.first([](const DiskCallSeen& s) { return folderFlushOf(s, "."); });
            rules.require(journalFlush < rootFlush && rootFlush < firstFileChange,
                          "the folder of a new journal is flushed after it, before any file changes");
        }
        rules.require(std::count_if(calls.begin(), calls.end(), [](const DiskCallSeen& s) { return flushOf(s, kJournal); }) == 1,
                      "the journal is flushed once");
        // The wipe: the journal's last write, over its head, after every file and folder flush.
        const std::size_t wipe = rules.last([](const DiskCallSeen& s) { return changes(s) && s.path == kJournal; });
        rules.require(wipe > journalFlush && calls[wipe].offset == 0, "the journal is wiped over its head");
        rules.filesFlushedBefore(wipe, {"Elezioni/Politiche/01-01-24/Seggi.tvd", "Elezioni/Politiche/01-01-24/SosSeggi.tvd",
                                        "Params/Conprev.dat", "Elezioni/Politiche/01-01-24/Quartum.tvd"},
                                 "the wipe");
        rules.foldersFlushedBefore(wipe, kNewFileFolders, "the wipe", true);
        rules.require(rules.last([](const DiskCallSeen& s) { return changes(s) && s.path != kJournal; }) < wipe,
                      "no file changes after the wipe");
        EXPECT_TRUE(rules.broken.empty()) << listed(rules.broken);
    }
    // Before files are deleted outside a save, the last wipe is flushed.
    core::testing::DiskCallLog log(root_.path());
    core::settleSaveJournal();
    ASSERT_EQ(log.calls().size(), 1u);
    EXPECT_TRUE(flushOf(log.calls().front(), kJournal));
}

TEST_F(SaveFlushOrderTest, TheStartFlushesWhatItPutsBackOrConfirmsBeforeItsWipeAndFlushesTheWipe) {
    struct Case {
        const char* what;
        core::SaveStep killedAt;
        int nth;
        bool replaceOne;  // a file replaced after the crash
        core::RecoveryReport::Outcome outcome;
        std::string_view left;
    };
    const Case cases[] = {
        {"killed half-way: undone", core::SaveStep::FileWrite, 4, false, core::RecoveryReport::Outcome::Undone, kBefore},
        {"killed before the wipe: already stored", core::SaveStep::JournalRemove, 0, false,
         core::RecoveryReport::Outcome::AlreadyStored, kAfter},
        {"killed half-way, a file replaced since: set aside", core::SaveStep::FileWrite, 4, true,
         core::RecoveryReport::Outcome::SetAside, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        fs::remove(folder_ / "Quartum.tvd");
        killedAt(c.killedAt, c.nth);
        if (c.replaceOne) {
            // Another file put in its place, with the same content.
            root_.put("Params/Conprev.new", core::testing::contentOf(root_ / "Params" / "Conprev.dat"));
            fs::rename(root_ / "Params" / "Conprev.new", root_ / "Params" / "Conprev.dat");
        }
        core::testing::DiskCallLog log(root_.path());
        core::RecoveryReport report;
        ASSERT_FALSE(core::recoverInterruptedSave(&report));
        ASSERT_EQ(report.outcome, c.outcome);
        if (!c.left.empty()) {
            EXPECT_EQ(state(), c.left);
        }
        const std::vector<DiskCallSeen>& calls = log.calls();
        ASSERT_FALSE(calls.empty());
        Rules rules(calls);
        // The files that are the journal's own, as they exist now.
        std::set<std::string> own = {"Elezioni/Politiche/01-01-24/Seggi.tvd", "Elezioni/Politiche/01-01-24/SosSeggi.tvd"};
        if (!c.replaceOne) own.insert("Params/Conprev.dat");
        std::set<std::string> folders = kAllFolders;
        if (c.replaceOne) folders.erase("Params");
        if (c.outcome == core::RecoveryReport::Outcome::SetAside) {
            // Set aside by a rename in the data root, whose flush comes last.
            rules.require(folderFlushOf(calls.back(), "."), "the root is flushed last, after the journal is set aside");
            rules.filesFlushedBefore(calls.size() - 1, own, "the journal is set aside");
            rules.foldersFlushedBefore(calls.size() - 1, folders, "the journal is set aside", false);
        } else {
            const std::size_t wipe = rules.first([](const DiskCallSeen& s) { return changes(s) && s.path == kJournal; });
            const std::size_t lastWipeWrite = rules.last([](const DiskCallSeen& s) { return changes(s) && s.path == kJournal; });
            rules.require(rules.found(wipe), "the journal is wiped");
            rules.filesFlushedBefore(wipe, own, "the wipe");
            rules.foldersFlushedBefore(wipe, folders, "the wipe", false);
            rules.require(flushOf(calls.back(), kJournal) && calls.size() - 1 > lastWipeWrite, "the wipe is flushed, last");
            // Wiped for good: neither its head nor its completion mark is left to be read again.
            const std::string journal = core::testing::contentOf(root_ / kJournal);
            const std::size_t mark = core::journal::kCompletionMarkSize;
            ASSERT_GE(journal.size(), 2 * mark);
            EXPECT_EQ(journal.substr(0, mark), std::string(mark, '\0'));
            EXPECT_EQ(journal.substr(journal.size() - mark), std::string(mark, '\0'));
        }
        EXPECT_TRUE(rules.broken.empty()) << listed(rules.broken);
    }
}

// A call the kernel refuses (EIO) fails the save, names the file, and puts every file back: no
// failed flush, write or length change is taken for one that worked, and no journal is left.
TEST_F(SaveFlushOrderTest, ACallTheDiskRefusesFailsTheSaveAndPutsEveryFileBack) {
    const struct {
        const char* what;
        DiskCall refused;
        const char* refusedOn;  // below the data root
        bool journalNew;
        const char* named;  // below the data root
    } cases[] = {
        {"a file's flush", DiskCall::FileFlush, "Elezioni/Politiche/01-01-24/SosSeggi.tvd", false,
         "Elezioni/Politiche/01-01-24/SosSeggi.tvd"},
        {"a file's write", DiskCall::Write, "Elezioni/Politiche/01-01-24/Seggi.tvd", false, "Elezioni/Politiche/01-01-24/Seggi.tvd"},
        {"a file's new length", DiskCall::Resize, "Params/Conprev.dat", false, "Params/Conprev.dat"},
        {"the flush of a new file's folder", DiskCall::FolderFlush, "Elezioni/Politiche/01-01-24", false,
         "Elezioni/Politiche/01-01-24"},
        // A journal that cannot be stored is told as the save of the save's first file.
        {"the journal's flush", DiskCall::FileFlush, kJournal, false, "Elezioni/Politiche/01-01-24/Quartum.tvd"},
        {"the journal's write", DiskCall::Write, kJournal, false, "Elezioni/Politiche/01-01-24/Quartum.tvd"},
        {"the flush of the root a new journal went into", DiskCall::FolderFlush, ".", true, "Elezioni/Politiche/01-01-24/Quartum.tvd"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        fs::remove(folder_ / "Quartum.tvd");
        fs::remove(root_ / kJournal);
        if (!c.journalNew) root_.put(kJournal, std::string(4096, '\0'));
        fs::path failed;
        {
            core::testing::DiskCallLog log(root_.path());
            log.fail({c.refused, c.refusedOn});
            EXPECT_EQ(saveEverything(&failed), std::make_error_code(std::errc::io_error));
            const auto refused = std::find_if(log.calls().begin(), log.calls().end(), [](const DiskCallSeen& s) { return s.error == EIO; });
            EXPECT_NE(refused, log.calls().end()) << "the call was made, and refused";
        }
        EXPECT_EQ(failed.lexically_relative(root_.path()).generic_string(), c.named);
        EXPECT_EQ(state(), kBefore);
        EXPECT_FALSE(core::saveJournalPending());
    }
}

// An undo that cannot put a file back leaves the journal marked, so that the next start puts it
// back; only an undo wholly done wipes it.
TEST_F(SaveFlushOrderTest, AnUndoThatFailsLeavesTheJournalForTheStart) {
    fs::remove(folder_ / "Quartum.tvd");
    {
        core::testing::DiskCallLog log(root_.path());
        // The save's flush of the file fails, then the undo's.
        log.fail({DiskCall::FileFlush, "Elezioni/Politiche/01-01-24/SosSeggi.tvd", 0});
        log.fail({DiskCall::FileFlush, "Elezioni/Politiche/01-01-24/SosSeggi.tvd", 1});
        EXPECT_TRUE(saveEverything());
    }
    ASSERT_TRUE(core::saveJournalPending());
    EXPECT_EQ(core::testing::contentOf(root_ / kJournal).substr(0, 8), "BORVJRN4");
    // The next start, played in this process.
    core::forgetKeptJournal();
    core::RecoveryReport report;
    EXPECT_FALSE(core::recoverInterruptedSave(&report));
    EXPECT_EQ(report.outcome, core::RecoveryReport::Outcome::Undone);
    EXPECT_EQ(state(), kBefore);
    EXPECT_FALSE(core::saveJournalPending());
}

// A file whose last change is its length (made longer with nothing written past its old end) is
// flushed after it.
TEST_F(SaveFlushOrderTest, AFileIsFlushedAfterItsLastLengthChange) {
    for (const std::uint64_t length : {std::uint64_t{12}, std::uint64_t{4096}, std::uint64_t{3 * 4096 + 5}}) {
        SCOPED_TRACE(length);
        SetUp();
        core::testing::DiskCallLog log(root_.path());
        {
            core::SaveTransaction save;
            core::StagedSave::current()->resize(folder_ / "SosSeggi.tvd", 4 + length);
            ASSERT_FALSE(save.commit());
        }
        EXPECT_EQ(core::testing::contentOf(folder_ / "SosSeggi.tvd"), "1111" + std::string(length, '\0'));
        Rules rules(log.calls());
        rules.filesFlushedBefore(log.calls().size(), {"Elezioni/Politiche/01-01-24/SosSeggi.tvd"}, "the end");
        EXPECT_TRUE(rules.broken.empty()) << listed(rules.broken);
    }
}

// A start whose flush of a file or folder it put back is refused does not take the file for safe:
// the journal is not wiped but set aside, and the file told.
TEST_F(SaveFlushOrderTest, AStartWhoseFlushIsRefusedKeepsTheJournalAsideAndTellsTheFile) {
    const struct {
        const char* what;
        DiskCall refused;
        const char* refusedOn;  // below the data root
        const char* told;
    } cases[] = {
        {"a file's flush", DiskCall::FileFlush, "Params/Conprev.dat", "Params/Conprev.dat"},
        {"a folder's flush", DiskCall::FolderFlush, "Elezioni/Politiche/01-01-24", "Elezioni/Politiche/01-01-24/"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        fs::remove(folder_ / "Quartum.tvd");
        killedAt(core::SaveStep::FileWrite, 4);
        core::RecoveryReport report;
        {
            core::testing::DiskCallLog log(root_.path());
            log.fail({c.refused, c.refusedOn});
            EXPECT_FALSE(core::recoverInterruptedSave(&report));
        }
        EXPECT_EQ(report.outcome, core::RecoveryReport::Outcome::SetAside);
        EXPECT_TRUE(std::any_of(report.files.begin(), report.files.end(),
                                [&](const core::HalfSavedFile& file) { return file.relativePath.starts_with(c.told); }))
            << report.message();
        EXPECT_FALSE(report.keptAs.empty());
        EXPECT_FALSE(core::saveJournalPending());
        EXPECT_EQ(core::testing::contentOf(report.keptAs).substr(0, 8), "BORVJRN4");
    }
}

}  // namespace
