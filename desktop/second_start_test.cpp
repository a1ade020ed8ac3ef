// The real program started a second time on a data root this test holds, in the middle of a save,
// after each of the ordinary things that got around a lock kept in a file of the root: the second
// start is refused, or opens the data read-only saying so; it never runs the recovery nor writes
// anything; and the save under way ends stored whole. A root nothing can be saved into opens
// read-only too, saying so without naming the journal.
#include "core/data_root_lock.h"
#include "core/record_file.h"
#include "core/save_journal.h"
#include "core/test_root.h"
#include "desktop/started_program.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <grp.h>
#include <poll.h>
#include <string>
#include <utility>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using core::testing::contentOf;

using desktop::testing::Started;
using desktop::testing::StartOptions;

Started startProgram(bool asOtherUser) { return desktop::testing::startProgram(StartOptions{.asOtherUser = asOtherUser}); }

enum class Expected { Refused, ReadOnly };

struct Way {
    const char* what;
    bool asOtherUser;
    std::function<void(const fs::path& root)> apply;
    Expected expected;
};

// Opens the root and the data below it to every user, as a folder shared by two people is; what
// the program made in the root itself keeps its mode.
void share(const fs::path& root) {
    fs::permissions(root, fs::perms::all);
    for (const auto& entry : fs::recursive_directory_iterator(root / "Elezioni"))
        fs::permissions(entry.path(), entry.is_directory() ? fs::perms::all : fs::perms(0666));
    fs::permissions(root / "Elezioni", fs::perms::all);
}

const Way kWays[] = {
    {"nothing done", false, [](const fs::path&) {}, Expected::Refused},
    {"the .lock an older copy left deleted", false, [](const fs::path& root) { fs::remove(root / ".lock"); },
     Expected::Refused},
    {"a .lock folder", false,
     [](const fs::path& root) {
         fs::remove(root / ".lock");
         fs::create_directory(root / ".lock");
     },
     Expected::Refused},
    {"a .lock link", false,
     [](const fs::path& root) {
         fs::remove(root / ".lock");
         fs::create_symlink("/nowhere", root / ".lock");
     },
     Expected::Refused},
    {"a second person on a shared root", true, share, Expected::Refused},
    {"a root folder closed to writing, its files open", true,
     [](const fs::path& root) {
         share(root);
         fs::permissions(root / ".journal", fs::perms(0666));
         fs::permissions(root, fs::perms(0555));
     },
     Expected::Refused},
    {"a root folder the second person may not read", true,
     [](const fs::path& root) {
         share(root);
         fs::permissions(root, fs::perms(0333));
     },
     Expected::ReadOnly},
};

class SecondStartTest : public core::testing::RootTest {
protected:
    // Runs `during` in the middle of a save of two files, the first written, the second not yet.
    void saveAround(const std::function<void()>& during) {
        duringSave = &during;
        core::setSaveFaultHook(pauseAtSecondFile);
        core::SaveTransaction save;
        core::RecordFile::open(folder(), "DivSt.tvd", 4).write(1, core::testing::bytesOf("newD"));
        core::RecordFile::open(folder(), "Rendi.tvd", 4).write(1, core::testing::bytesOf("newR"));
        EXPECT_FALSE(save.commit());
        core::setSaveFaultHook(nullptr);
        duringSave = nullptr;
    }
    fs::path folder() const { return root_ / "Elezioni" / "Politiche" / "01-01-24"; }

private:
    static inline const std::function<void()>* duringSave = nullptr;
    static std::error_code pauseAtSecondFile(core::SaveStep step, const fs::path& file) {
        if (step == core::SaveStep::FileWrite && file.filename() == "Rendi.tvd" && duringSave) {
            const std::function<void()>* during = std::exchange(duringSave, nullptr);
            (*during)();
        }
        return {};
    }
};

TEST_F(SecondStartTest, ASecondStartIsRefusedOrReadOnlyAndTheSaveUnderWayEndsWhole) {
    const bool superuser = ::geteuid() == 0;
    for (const Way& way : kWays) {
        SCOPED_TRACE(way.what);
        if (way.asOtherUser && !superuser) {
            std::fprintf(stderr, "not tried without the superuser, who alone may start as another user: %s\n", way.what);
            continue;
        }
        if (way.asOtherUser && !desktop::testing::programForOtherUser().whyNot().empty()) {
            std::fprintf(stderr, "not tried: %s: %s\n", desktop::testing::programForOtherUser().whyNot().c_str(), way.what);
            continue;
        }
        fs::remove_all(root_ / "Elezioni");
        root_.put("Elezioni/Politiche/01-01-24/DivSt.tvd", "oldD");
        root_.put("Elezioni/Politiche/01-01-24/Rendi.tvd", "oldR");
        root_.put(".lock");  // as an older copy of the program made it
        fs::permissions(root_ / ".lock", fs::perms(0600));
        const core::DataRootLock first(root_.path());
        ASSERT_TRUE(first.held());
        saveAround([&] {
            ASSERT_TRUE(core::saveJournalPending());
            way.apply(root_.path());
            const std::string listing = root_.listing();
            const std::string journal = contentOf(core::saveJournalPath());

            const Started second = startProgram(way.asOtherUser);

            fs::permissions(root_.path(), fs::perms(0700));
            if (way.expected == Expected::Refused) {
                EXPECT_EQ(second.status, 3) << second.told;
                EXPECT_NE(second.told.find("Il programma è già aperto su questi dati: " + root_.path().string()),
                          std::string::npos)
                    << second.told;
            } else {
                EXPECT_EQ(second.status, 0) << second.told;
                EXPECT_NE(second.told.find("sono aperti in sola lettura"), std::string::npos) << second.told;
            }
            // No recovery ran, nothing was written: the journal of the save under way is whole.
            EXPECT_EQ(contentOf(core::saveJournalPath()), journal);
            EXPECT_EQ(root_.listing(), listing);
            EXPECT_EQ(contentOf(folder() / "DivSt.tvd"), "newD");
        });
        EXPECT_EQ(contentOf(folder() / "DivSt.tvd") + contentOf(folder() / "Rendi.tvd"), "newDnewR");
        EXPECT_FALSE(core::saveJournalPending());
        fs::remove_all(root_ / ".lock");
    }
}

// A root nobody may save into, with a journal left by a save interrupted elsewhere: the program
// opens it read-only and says so, without a word of the journal, which it leaves as it is.
TEST_F(SecondStartTest, ARootThatCannotBeWrittenOpensReadOnlyWithoutNamingTheJournal) {
    if (::geteuid() != 0) GTEST_SKIP() << "the superuser alone may start as another user";
    if (!desktop::testing::programForOtherUser().whyNot().empty()) GTEST_SKIP() << desktop::testing::programForOtherUser().whyNot();
    root_.put("Params/Ente.dat", std::string(60, ' '));
    root_.put(".journal", "BORVJRN3 a save under way");
    fs::permissions(root_.path(), fs::perms(0555));
    fs::permissions(root_ / "Params", fs::perms(0555));
    fs::permissions(root_ / ".journal", fs::perms(0644));
    const std::string listing = root_.listing();

    const Started started = startProgram(true);

    fs::permissions(root_.path(), fs::perms(0700));
    EXPECT_EQ(started.status, 0) << started.told;
    EXPECT_NE(started.told.find("I dati in " + root_.path().string() +
                                " non possono essere modificati: sono aperti in sola lettura"),
              std::string::npos)
        << started.told;
    EXPECT_EQ(started.told.find(".journal"), std::string::npos) << started.told;
    EXPECT_EQ(contentOf(root_ / ".journal"), "BORVJRN3 a save under way");
    EXPECT_EQ(root_.listing(), listing);
}

}  // namespace
