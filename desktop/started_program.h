#pragma once
// For the tests that start the real program on a test's data root ($TOLVARINE_ROOT) and read what
// it tells on standard output and error.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <grp.h>
#include <poll.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace desktop::testing {

inline constexpr uid_t kOtherUser = 65534;  // nobody: a second person on the same machine

struct StartOptions {
    bool asOtherUser = false;
    // With --quit-after-start: a box at start is closed as soon as it is up, and the program ends.
    bool quitAfterStart = true;
    // The program is killed as soon as it has told this, wherever it is then.
    std::string killOnceTold{};
};

struct Started {
    int status = -1;   // the exit status, or 128 + the signal that ended it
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
        std::filesystem::permissions(folder_, std::filesystem::perms(0755), error);
        program_ = folder_ / std::filesystem::path(BORV_PROGRAM).filename();
        if (!error) std::filesystem::copy_file(BORV_PROGRAM, program_, error);
        if (!error) std::filesystem::permissions(program_, std::filesystem::perms(0755), error);
        for (const char* name : {"ASAN_OPTIONS", "LSAN_OPTIONS", "UBSAN_OPTIONS"})
            if (const char* value = std::getenv(name); value && !error) options_.push_back(std::string(name) + "=" + reachable(value, error));
        if (error) whyNot_ = "the program could not be copied where another user may run it: " + error.message();
    }
    ~ProgramForOtherUser() {
        std::error_code ignored;
        if (!folder_.empty()) std::filesystem::remove_all(folder_, ignored);
    }
    // Empty when the copy is there to run.
    const std::string& whyNot() const { return whyNot_; }
    const std::filesystem::path& program() const { return program_; }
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
                const std::filesystem::path file = option.substr(std::strlen("suppressions="));
                const std::filesystem::path copy = folder_ / ("suppressions-" + std::to_string(copies_++));
                std::filesystem::copy_file(file, copy, error);
                if (!error) std::filesystem::permissions(copy, std::filesystem::perms(0644), error);
                option = "suppressions=" + copy.string();
            }
            result += (result.empty() ? "" : ":") + option;
            from = end + 1;
        }
        return result;
    }

    std::filesystem::path folder_;
    std::filesystem::path program_;
    std::vector<std::string> options_;
    std::string whyNot_;
    int copies_ = 0;
};

inline const ProgramForOtherUser& programForOtherUser() {
    static const ProgramForOtherUser copy;
    return copy;
}

inline Started startProgram(const StartOptions& options = {}) {
    // Everything the child needs is made before the fork: it only changes user and runs the program.
    std::vector<std::string> environment;
    for (char** variable = environ; *variable; ++variable) {
        const std::string entry = *variable;
        if (options.asOtherUser && (entry.starts_with("HOME=") || entry.starts_with("XDG_") || entry.starts_with("ASAN_OPTIONS=") ||
                                    entry.starts_with("LSAN_OPTIONS=") || entry.starts_with("UBSAN_OPTIONS=")))
            continue;
        environment.push_back(entry);
    }
    if (options.asOtherUser) {
        environment.emplace_back("HOME=/tmp");
        for (const std::string& option : programForOtherUser().options()) environment.push_back(option);
    }
    std::vector<char*> envp;
    for (std::string& entry : environment) envp.push_back(entry.data());
    envp.push_back(nullptr);
    std::string program = options.asOtherUser ? programForOtherUser().program().string() : std::string(BORV_PROGRAM);
    std::string quit = "--quit-after-start";
    std::vector<char*> argv = {program.data()};
    if (options.quitAfterStart) argv.push_back(quit.data());
    argv.push_back(nullptr);

    int out[2];
    if (::pipe(out) != 0) return {};
    const pid_t child = ::fork();
    if (child == 0) {
        ::dup2(out[1], 1);
        ::dup2(out[1], 2);
        ::close(out[0]);
        ::close(out[1]);
        if (options.asOtherUser && (::setgroups(0, nullptr) != 0 || ::setgid(kOtherUser) != 0 || ::setuid(kOtherUser) != 0))
            ::_exit(126);
        ::execve(argv[0], argv.data(), envp.data());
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
        if (!options.killOnceTold.empty() && started.told.find(options.killOnceTold) != std::string::npos) {
            ::kill(child, SIGKILL);
            break;
        }
    }
    ::close(out[0]);
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {}
    started.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return started;
}

}  // namespace desktop::testing
