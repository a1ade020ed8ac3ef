#include "core/start_recovery.h"

#include "core/four_file_save_test.h"
#include "core/kept_journal.h"
#include "core/numbered_file.h"
#include "core/read_only_data.h"
#include "core/save_journal.h"
#include "core/save_recovery.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

using core::testing::bytesOf;
using core::testing::contentOf;

class StartRecoveryTest : public core::testing::FourFileSaveTest {
protected:
    void TearDown() override {
        core::forgetKeptJournal();
        FourFileSaveTest::TearDown();
    }

    // One start of the program: what it told, in turn.
    std::vector<std::string> start(bool* writable = nullptr) {
        std::vector<std::string> told;
        const bool mayWrite = core::recoverAtStart([&](const std::string& text) { told.push_back(text); });
        if (writable) *writable = mayWrite;
        return told;
    }

    // A start killed while it shows the person what it has to tell, before the person saw it.
    void startKilledWhileTelling() {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            core::recoverAtStart([](const std::string&) { ::_exit(9); });
            ::_exit(0);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_EQ(WEXITSTATUS(status), 9) << "the start had nothing to tell";
    }

    std::vector<fs::path> journalsSetAside() const {
        std::vector<fs::path> kept;
        for (const auto& entry : fs::directory_iterator(root_.path()))
            if (entry.path().filename().string().starts_with(".journal.")) kept.push_back(entry.path());
        return kept;
    }

    std::error_code saveEnte() {
        core::SaveTransaction save;
        core::StagedSave::current()->replace(root_ / "Params" / "Ente.dat", bytesOf("ROMA"));
        return save.commit();
    }

    // A journal whose head and completion mark agree over a body changed since.
    void damageJournalBody() {
        std::string journal = contentOf(core::saveJournalPath());
        journal[50] = static_cast<char>(journal[50] ^ 0x10);
        root_.put(".journal", journal);
    }

    static constexpr std::string_view kHalfWay = "AAAAbbbbCCCC|1111|rates|QQQQ";
};

// A journal to be set aside is set aside only once the person was told of it: a start killed while
// telling leaves it in its place, the next start acts on it to the same end and tells it again,
// and the one after tells nothing.
TEST_F(StartRecoveryTest, AJournalIsSetAsideOnlyOnceThePersonWasTold) {
    const struct {
        const char* what;
        std::function<void()> leave;
        std::string_view after;
        const char* told;
    } cases[] = {
        {"a journal damaged after it was written",
         [&] {
             killedAt(core::SaveStep::FileWrite, 4);
             damageJournalBody();
         },
         kHalfWay, "la sua registrazione è stata danneggiata dopo l'interruzione"},
        {"a file replaced after the crash",
         [&] {
             killedAt(core::SaveStep::FileWrite, 4);
             root_.put("Elezioni/Politiche/01-01-24/Seggi.new", "ZZZZZZZZZZZZ");
             fs::rename(folder_ / "Seggi.new", folder_ / "Seggi.tvd");
         },
         "ZZZZZZZZZZZZ|1111|rates|none", "- Seggi.tvd dell'elezione Politiche del 01-01-24: il file è stato sostituito"},
        {"a folder in the journal's place", [&] { root_.put(".journal/notes.txt", "kept"); }, "AAAABBBBCCCC|1111|rates|none",
         "c'era una cartella, che è stata messa da parte così com'era"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (const fs::path& kept : journalsSetAside()) fs::remove_all(kept);
        fs::remove_all(core::saveJournalPath());
        fs::remove_all(folder_);
        SetUp();
        c.leave();
        const std::string listing = root_.listing();

        startKilledWhileTelling();
        EXPECT_TRUE(journalsSetAside().empty());
        EXPECT_TRUE(fs::exists(core::saveJournalPath()));

        bool writable = false;
        const std::vector<std::string> told = start(&writable);
        ASSERT_EQ(told.size(), 1u);
        EXPECT_NE(told[0].find(c.told), std::string::npos) << told[0];
        EXPECT_TRUE(writable);
        EXPECT_EQ(state(), c.after);
        EXPECT_EQ(journalsSetAside().size(), 1u);

        EXPECT_TRUE(start().empty());
        EXPECT_FALSE(saveEnte());
        EXPECT_EQ(contentOf(root_ / "Params" / "Ente.dat"), "ROMA");
        fs::remove(root_ / "Params" / "Ente.dat");
    }
}

// A journal the start cannot act on whole (its wipe, or setting it aside, refused by the disk) is
// never written over: the data opens read-only, the person is told so without a word of the
// journal's file, every save is refused and the journal is kept as it is, until a start can.
TEST_F(StartRecoveryTest, AJournalThatCannotBeWipedOrSetAsideOpensTheDataReadOnly) {
    const struct {
        const char* what;
        bool damaged;
        std::string_view afterStart;
        std::string_view afterRecovery;
        std::size_t recoveryTold;
    } cases[] = {
        {"a damaged journal that cannot be set aside", true, kHalfWay, kHalfWay, 1},
        {"an undone save whose journal cannot be wiped", false, kBefore, kBefore, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (const fs::path& kept : journalsSetAside()) fs::remove_all(kept);
        fs::remove_all(folder_);
        SetUp();
        killedAt(core::SaveStep::FileWrite, 4);
        if (c.damaged) damageJournalBody();
        const std::string journal = contentOf(core::saveJournalPath());

        core::setSaveFaultHook([](core::SaveStep step, const fs::path& file) {
            return step == core::SaveStep::JournalRemove && file.filename() == ".journal"
                       ? std::make_error_code(std::errc::permission_denied)
                       : std::error_code();
        });
        bool writable = true;
        const std::vector<std::string> told = start(&writable);
        core::setSaveFaultHook(nullptr);
        EXPECT_FALSE(writable);
        EXPECT_TRUE(core::dataReadOnly());
        ASSERT_EQ(told.size(), c.recoveryTold + 1);
        EXPECT_EQ(told.back(), core::unrecoveredSaveNotice(root_.path(), std::make_error_code(std::errc::permission_denied)));
        EXPECT_NE(told.back().find("sono aperti in sola lettura"), std::string::npos);
        for (const std::string& text : told) EXPECT_EQ(text.find(".journal"), std::string::npos) << text;
        EXPECT_EQ(state(), c.afterStart);

        EXPECT_EQ(saveEnte(), core::readOnlyRefusal());
        EXPECT_EQ(contentOf(core::saveJournalPath()), journal);
        EXPECT_FALSE(fs::exists(root_ / "Params" / "Ente.dat"));

        // The next start that can, recovers; the data may then be written.
        core::setDataReadOnly(false);
        EXPECT_EQ(start(&writable).size(), c.recoveryTold);
        EXPECT_TRUE(writable);
        EXPECT_EQ(state(), c.afterRecovery);
        EXPECT_FALSE(core::saveJournalPending());
        EXPECT_FALSE(saveEnte());
        fs::remove(root_ / "Params" / "Ente.dat");
    }
}

// A save that fails and whose undo fails too keeps its journal for the next start: every later
// save is refused, saying why, and writes nothing, the journal included; the next start undoes it.
TEST_F(StartRecoveryTest, AfterAFailedUndoEverySaveIsRefusedUntilAStartRecovers) {
    EXPECT_EQ(saveWhoseUndoFails(), std::errc::io_error);
    ASSERT_TRUE(core::saveJournalPending());
    ASSERT_EQ(state(), kUndoFailed);
    const std::string journal = contentOf(core::saveJournalPath());

    core::SaveTransaction next;
    core::RecordFile::open(folder_, "SosSeggi.tvd", 4).write(1, bytesOf("9999"));
    const std::error_code refused = next.commit();
    EXPECT_EQ(refused, core::keptJournalRefusal());
    EXPECT_EQ(core::describeFailure(next.failedFile(), refused),
              "Elezioni/Politiche/01-01-24/SosSeggi.tvd (un salvataggio non riuscito non ha potuto essere annullato: i dati "
              "sono in sola lettura finché il programma, chiuso e riaperto, non lo annulla)");
    EXPECT_EQ(contentOf(core::saveJournalPath()), journal);
    EXPECT_EQ(state(), kUndoFailed);
    EXPECT_EQ(saveEnte(), core::keptJournalRefusal());
    EXPECT_FALSE(fs::exists(root_ / "Params" / "Ente.dat"));

    // The next start.
    core::forgetKeptJournal();
    bool writable = false;
    EXPECT_TRUE(start(&writable).empty());
    EXPECT_TRUE(writable);
    EXPECT_FALSE(core::saveJournalPending());
    EXPECT_EQ(state(), kBefore);
    EXPECT_FALSE(saveEverything());
    EXPECT_EQ(state(), kAfter);
}

}  // namespace
