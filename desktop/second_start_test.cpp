// The real program started a second time on a data root this test holds, in the middle of a save,
// after each of the ordinary things that got around a lock kept in a file of the root: the second
// start is refused, or opens the data read-only saying so; it never runs the recovery nor writes
// anything; and the save under way ends stored whole. A root nothing can be saved into opens
// read-only too, saying so without naming the journal.
#include "core/data_root_lock.h"
#include "core/record_file.h"
#include "core/save_journal.h"
#include "core/test_root.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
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

constexpr uid_t kOtherUser = 65534;  // nobody: a second person on the same machine

struct Started {
    int status = -1;
    std::string told;  // standard output and error
};

// The program as the other user may run it. Where it was built may be closed to that user (a
// checkout in the superuser's home folder, mode 0700): it runs a copy of the program from a folder
// of its own reach, with a copy of the sanitizers' suppression files its options name.
class ProgramForOtherUser {
public:
    ProgramForOtherUser() {
        char pattern[] = "/tmp/borv-program-XXXXXX";
        if (!::mkdtemp(pattern)) {
            whyNot_ = std::string("no folder could be made in /tmp: ") + std::strerror(errno);
            return;
        }
        folder_ = pattern;
        std::error_code error;
        fs::permissions(folder_, fs::perms(0755), error);
        program_ = folder_ / fs::path(BORV_PROGRAM).filename();
        if (!error) fs::copy_file(BORV_PROGRAM, program_, error);
        if (!error) fs::permissions(program_, fs::perms(0755), error);
        for (const char* name : {"ASAN_OPTIONS", "LSAN_OPTIONS", "UBSAN_OPTIONS"})
            if (const char* value = std::getenv(name); value && !error) options_.push_back(std::string(name) + "=" + reachable(value, error));
        if (error) whyNot_ = "the program could not be copied where another user may run it: " + error.message();
    }
    ~ProgramForOtherUser() {
        std::error_code ignored;
        if (!folder_.empty()) fs::remove_all(folder_, ignored);
    }
    // Empty when the copy is there to run.
    const std::string& whyNot() const { return whyNot_; }
    const fs::path& program() const { return program_; }
    // The sanitizers' options, naming the copies of their files.
    const std::vector<std::string>& options() const { return options_; }

private:
    // `options` ("a=1:suppressions=/path:b=2") with each file it names copied beside the program.
    std::string reachable(const std::string& options, std::error_code& error) {
        std::string result;
        std::size_t from = 0;
        while (from <= options.size()) {
            const std::size_t end = std::min(options.find(':', from), options.size());
            std::string option = options.substr(from, end - from);
            if (option.starts_with("suppressions=")) {
                const fs::path file = option.substr(std::strlen("suppressions="));
                const fs::path copy = folder_ / ("suppressions-" + std::to_string(copies_++));
                fs::copy_file(file, copy, error);
                if (!error) fs::permissions(copy, fs::perms(0644), error);
                option = "suppressions=" + copy.string();
            }
            result += (result.empty() ? "" : ":") + option;
            from = end + 1;
        }
        return result;
    }

    fs::path folder_;
    fs::path program_;
    std::vector<std::string> options_;
    std::string whyNot_;
    int copies_ = 0;
};

const ProgramForOtherUser& programForOtherUser() {
    static const ProgramForOtherUser copy;
    return copy;
}

// Runs the program with --quit-after-start on the test's data root, as this user or as another.
Started startProgram(bool asOtherUser) {
    // Everything the child needs is made before the fork: it only changes user and runs the program.
    std::vector<std::string> environment;
    for (char** variable = environ; *variable; ++variable) {
        const std::string entry = *variable;
        if (asOtherUser && (entry.starts_with("HOME=") || entry.starts_with("XDG_") || entry.starts_with("ASAN_OPTIONS=") ||
                            entry.starts_with("LSAN_OPTIONS=") || entry.starts_with("UBSAN_OPTIONS=")))
            continue;
        environment.push_back(entry);
    }
    if (asOtherUser) {
        environment.emplace_back("HOME=/tmp");
        for (const std::string& option : programForOtherUser().options()) environment.push_back(option);
    }
    std::vector<char*> envp;
    for (std::string& entry : environment) envp.push_back(entry.data());
    envp.push_back(nullptr);
    std::string program = asOtherUser ? programForOtherUser().program().string() : std::string(BORV_PROGRAM);
    std::string quit = "--quit-after-start";
    char* argv[] = {program.data(), quit.data(), nullptr};

    int out[2];
    if (::pipe(out) != 0) return {};
    const pid_t child = ::fork();
    if (child == 0) {
        ::dup2(out[1], 1);
        ::dup2(out[1], 2);
        ::close(out[0]);
        ::close(out[1]);
        if (asOtherUser && (::setgroups(0, nullptr) != 0 || ::setgid(kOtherUser) != 0 || ::setuid(kOtherUser) != 0))
            ::_exit(126);
        ::execve(argv[0], argv, envp.data());
        ::_exit(127);
    }
    ::close(out[1]);
    Started started;
    // A start that waits for something that never comes is ended, so that the test fails
    // rather than hangs; the bound is far above any start's time.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(3);
    char buffer[4096];
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        pollfd ready{out[0], POLLIN, 0};
        const int polled = ::poll(&ready, 1, static_cast<int>(std::max<std::int64_t>(left.count(), 0)));
        if (polled < 0 && errno == EINTR) continue;
        if (polled <= 0) {
            ::kill(child, SIGKILL);
            started.told += "\n(the start did not end)";
            break;
        }
        const ssize_t got = ::read(out[0], buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) break;
        started.told.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(out[0]);
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {}
    started.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return started;
}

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
        if (way.asOtherUser && !programForOtherUser().whyNot().empty()) {
            std::fprintf(stderr, "not tried: %s: %s\n", programForOtherUser().whyNot().c_str(), way.what);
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
    if (!programForOtherUser().whyNot().empty()) GTEST_SKIP() << programForOtherUser().whyNot();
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
