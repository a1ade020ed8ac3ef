// The real program started on a data root holding the journal of a save it could not finish: a
// journal it cannot set aside is never written over (the data opens read-only, saying so without
// naming the journal); one a failed undo kept is undone by the next start; one killed while its box
// tells the journal tells it again at the next start.
#include "core/four_file_save_test.h"
#include "core/kept_journal.h"
#include "core/save_journal.h"
#include "core/test_root.h"
#include "desktop/started_program.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using core::testing::bytesOf;
using core::testing::contentOf;
using desktop::testing::Started;
using desktop::testing::startProgram;

constexpr char kNotUndoneWhole[] = "non ha potuto essere annullato per intero";

class KeptJournalStartTest : public core::testing::FourFileSaveTest {
protected:
    void TearDown() override {
        fs::permissions(root_.path(), fs::perms(0700));
        core::forgetKeptJournal();
        FourFileSaveTest::TearDown();
    }

    std::vector<fs::path> journalsSetAside() const {
        std::vector<fs::path> kept;
        for (const auto& entry : fs::directory_iterator(root_.path()))
            if (entry.path().filename().string().starts_with(".journal.")) kept.push_back(entry.path());
        return kept;
    }
};

// The root folder closed to this person, the journal open to them: the journal cannot be set
// aside, so the program opens the data read-only and says why, after what the recovery tells, and
// neither the journal nor anything else in the root changes.
TEST_F(KeptJournalStartTest, AJournalThatCannotBeSetAsideOpensTheDataReadOnly) {
    if (::geteuid() != 0) GTEST_SKIP() << "the superuser alone may start as another user";
    if (!desktop::testing::programForOtherUser().whyNot().empty()) GTEST_SKIP() << desktop::testing::programForOtherUser().whyNot();
    ASSERT_NO_FATAL_FAILURE(killedAt(core::SaveStep::FileWrite, 4));
    std::string journal = contentOf(core::saveJournalPath());
    journal[50] = static_cast<char>(journal[50] ^ 0x10);  // damaged after it was written
    root_.put(".journal", journal);
    fs::permissions(root_ / ".journal", fs::perms(0666));
    fs::permissions(root_.path(), fs::perms(0555));
    const std::string listing = root_.listing();

    const Started started = startProgram({.asOtherUser = true});

    fs::permissions(root_.path(), fs::perms(0700));
    EXPECT_EQ(started.status, 0) << started.told;
    EXPECT_NE(started.told.find(kNotUndoneWhole), std::string::npos) << started.told;
    EXPECT_NE(started.told.find("il programma non ha potuto rimettere in ordine i dati in " + root_.path().string() +
                                " (Permission denied): sono aperti in sola lettura"),
              std::string::npos)
        << started.told;
    EXPECT_EQ(started.told.find(".journal"), std::string::npos) << started.told;
    EXPECT_EQ(contentOf(core::saveJournalPath()), journal);
    EXPECT_EQ(root_.listing(), listing);
}

// A save that failed and whose undo failed too: the saves that follow in the same run write
// nothing, the journal included, and the next start of the program undoes it, saying nothing.
TEST_F(KeptJournalStartTest, AJournalAFailedUndoKeptIsUndoneByTheNextStart) {
    ASSERT_EQ(saveWhoseUndoFails(), std::errc::io_error);
    ASSERT_EQ(state(), kUndoFailed);
    const std::string journal = contentOf(core::saveJournalPath());
    {
        core::SaveTransaction other;
        core::StagedSave::current()->replace(root_ / "Params" / "Ente.dat", bytesOf("ROMA"));
        EXPECT_EQ(other.commit(), core::keptJournalRefusal());
    }
    EXPECT_EQ(contentOf(core::saveJournalPath()), journal);
    EXPECT_FALSE(fs::exists(root_ / "Params" / "Ente.dat"));
    ASSERT_TRUE(core::saveJournalPending());

    const Started started = startProgram();

    EXPECT_EQ(started.status, 0) << started.told;
    EXPECT_EQ(started.told.find("sola lettura"), std::string::npos) << started.told;
    EXPECT_EQ(started.told.find(kNotUndoneWhole), std::string::npos) << started.told;
    EXPECT_EQ(state(), kBefore);
    EXPECT_FALSE(core::saveJournalPending());
}

// The program killed while its box tells a journal it could not undo whole: the journal is still
// there, the next start tells it again and sets it aside once told, and the one after tells nothing.
TEST_F(KeptJournalStartTest, AStartKilledWhileItTellsTellsAgainAtTheNextStart) {
    ASSERT_NO_FATAL_FAILURE(killedAt(core::SaveStep::FileWrite, 4));
    root_.put("Elezioni/Politiche/01-01-24/Seggi.new", "ZZZZZZZZZZZZ");
    fs::rename(folder_ / "Seggi.new", folder_ / "Seggi.tvd");
    const std::string journal = contentOf(core::saveJournalPath());
    const std::string seggiTold = "- Seggi.tvd dell'elezione Politiche del 01-01-24: il file è stato sostituito";

    const Started killed = startProgram({.quitAfterStart = false, .killOnceTold = seggiTold});
    EXPECT_EQ(killed.status, 128 + SIGKILL) << killed.told;
    EXPECT_TRUE(journalsSetAside().empty());
    EXPECT_EQ(contentOf(core::saveJournalPath()), journal);

    const Started again = startProgram();
    EXPECT_EQ(again.status, 0) << again.told;
    EXPECT_NE(again.told.find(seggiTold), std::string::npos) << again.told;
    EXPECT_EQ(state(), "ZZZZZZZZZZZZ|1111|rates|none");
    EXPECT_EQ(journalsSetAside().size(), 1u);

    const Started after = startProgram();
    EXPECT_EQ(after.status, 0) << after.told;
    EXPECT_EQ(after.told.find(kNotUndoneWhole), std::string::npos) << after.told;
    EXPECT_EQ(journalsSetAside().size(), 1u);
}

}  // namespace
