#pragma once
// For the tests that start the real program on a test's data root ($TOLVARINE_ROOT) and read what
// it tells on standard output and error.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdint>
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
    std::string killOnceTold;
};

struct Started {
    int status = -1;   // the exit status, or 128 + the signal that ended it
    std::string told;  // standard output and error
};

inline Started startProgram(const StartOptions& options = {}) {
    // Everything the child needs is made before the fork: it only changes user and runs the program.
    std::vector<std::string> environment;
    for (char** variable = environ; *variable; ++variable) {
        const std::string entry = *variable;
        if (options.asOtherUser && (entry.starts_with("HOME=") || entry.starts_with("XDG_"))) continue;
        environment.push_back(entry);
    }
    if (options.asOtherUser) environment.emplace_back("HOME=/tmp");
    std::vector<char*> envp;
    for (std::string& entry : environment) envp.push_back(entry.data());
    envp.push_back(nullptr);
    std::string program = BORV_PROGRAM;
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
