#include "core/data_root_lock.h"

#include "core/record_file.h"
#include "core/save_journal.h"
#include "core/test_root.h"

#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <fstream>
#include <iterator>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

class DataRootLockTest : public core::testing::RootTest {};

TEST_F(DataRootLockTest, ASecondHolderOfTheSameRootIsRefusedUntilTheFirstGoes) {
    std::optional<core::DataRootLock> first(std::in_place, root_.path());
    ASSERT_TRUE(first->held());
    EXPECT_EQ(first->refusal(), "");
    {
        const core::DataRootLock second(root_.path());
        EXPECT_FALSE(second.held());
        EXPECT_TRUE(second.alreadyHeld());
        EXPECT_EQ(second.refusal(), "Il programma è già aperto su questi dati: " + root_.path().string());
    }
    // Another root is free.
    const core::DataRootLock elsewhere(root_ / "Altro");
    EXPECT_TRUE(elsewhere.held());
    first.reset();
    EXPECT_TRUE(core::DataRootLock(root_.path()).held());
}

// The lock is the root folder's own: nothing done to the files inside the root lets a second
// holder in, and a root that cannot be opened at all gives no lock rather than a lock taken.
TEST_F(DataRootLockTest, NothingDoneInsideTheRootLetsASecondHolderIn) {
    const core::DataRootLock first(root_.path());
    ASSERT_TRUE(first.held());
    const struct {
        const char* what;
        std::function<void()> apply;
    } ways[] = {
        {"a .lock file deleted", [&] { root_.put(".lock"); fs::remove(root_ / ".lock"); }},
        {"a .lock folder", [&] { fs::create_directory(root_ / ".lock"); }},
        {"a .lock link", [&] { fs::create_directory_symlink("/", root_ / ".lock"); }},
        {"a root folder that may not be written", [&] { fs::permissions(root_.path(), fs::perms(0555)); }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.what);
        way.apply();
        const core::DataRootLock second(root_.path());
        EXPECT_EQ(second.state(), core::DataRootLock::State::HeldElsewhere);
        fs::permissions(root_.path(), fs::perms(0700));
        fs::remove_all(root_ / ".lock");
    }
    root_.put("file");
    EXPECT_EQ(core::DataRootLock(root_ / "file").state(), core::DataRootLock::State::Unavailable);
}

// A copy killed while it holds the root leaves it free: the system drops the lock.
TEST_F(DataRootLockTest, AKilledHolderLeavesTheRootFree) {
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const core::DataRootLock lock(root_.path());
        const char held = lock.held() ? 'y' : 'n';
        [[maybe_unused]] const auto written = ::write(ready[1], &held, 1);
        ::pause();
        ::_exit(0);
    }
    char held = 0;
    ASSERT_EQ(::read(ready[0], &held, 1), 1);
    EXPECT_EQ(held, 'y');
    EXPECT_FALSE(core::DataRootLock(root_.path()).held());
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    EXPECT_TRUE(core::DataRootLock(root_.path()).held());
    ::close(ready[0]);
    ::close(ready[1]);
}

int pausedAtWrite[2];
int resume[2];
std::error_code pauseAtSecondFileWrite(core::SaveStep step, const fs::path&) {
    static int writes = 0;
    if (step == core::SaveStep::FileWrite && ++writes == 3) {
        char c = 'p';
        [[maybe_unused]] const auto written = ::write(pausedAtWrite[1], &c, 1);
        [[maybe_unused]] const auto got = ::read(resume[0], &c, 1);
    }
    return {};
}

// A second start while the first copy is in the middle of a save is refused before it looks at
// the journal: the first copy's save ends stored, whole.
TEST_F(DataRootLockTest, ASecondStartDuringASaveLeavesThatSaveWhole) {
    const fs::path folder = root_ / "Elezioni" / "Politiche" / "01-01-24";
    root_.put("Elezioni/Politiche/01-01-24/DivSt.tvd", "oldD");
    root_.put("Elezioni/Politiche/01-01-24/Rendi.tvd", "oldR");
    ASSERT_EQ(::pipe(pausedAtWrite), 0);
    ASSERT_EQ(::pipe(resume), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(pausedAtWrite[0]);
        ::close(resume[1]);  // so that the pause ends should this process be left alone
        const core::DataRootLock lock(root_.path());
        if (!lock.held()) ::_exit(2);
        core::setSaveFaultHook(pauseAtSecondFileWrite);
        core::SaveTransaction save;
        core::RecordFile::open(folder, "DivSt.tvd", 4).write(1, core::testing::bytesOf("newD"));
        core::RecordFile::open(folder, "Rendi.tvd", 4).write(1, core::testing::bytesOf("newR"));
        ::_exit(save.commit() ? 1 : 0);
    }
    // Only the child holds these ends: a save that ends before the pause closes them, and the read
    // below ends with it rather than waiting for ever.
    ::close(pausedAtWrite[1]);
    ::close(resume[0]);
    char c = 0;
    ASSERT_EQ(::read(pausedAtWrite[0], &c, 1), 1) << "the save ended before its second file's write";
    // The second start: refused, and so it never reaches the journal of the save under way.
    const core::DataRootLock second(root_.path());
    EXPECT_FALSE(second.held());
    EXPECT_TRUE(core::saveJournalPending());
    ASSERT_EQ(::write(resume[1], &c, 1), 1);
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_EQ(WEXITSTATUS(status), 0);
    using core::testing::contentOf;
    EXPECT_EQ(contentOf(folder / "DivSt.tvd") + contentOf(folder / "Rendi.tvd"), "newDnewR");
    EXPECT_FALSE(core::saveJournalPending());
    for (int fd : {pausedAtWrite[0], resume[1]}) ::close(fd);
}

}  // namespace
