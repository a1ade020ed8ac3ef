/*
 * Times actions on a second thread, which sleeps on the condition variable until begin() arms it,
 * and then until the deadline. The state is shared under one mutex, and the watcher reads it
 * afresh after each wake, so an early wake only costs another look.
 */
#include "testing/fuzz/action_watch.h"

#include <cstdio>
#include <unistd.h>

namespace fuzz {

// thread_ is declared last, so the members watch() reads exist before it runs.
ActionWatch::ActionWatch(std::chrono::milliseconds limit) : limit_(limit), thread_([this] { watch(); }) {}

ActionWatch::~ActionWatch() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    thread_.join();
}

void ActionWatch::begin(const std::string& statement, const std::filesystem::path& scenario, int slack) {
    {
        std::lock_guard lock(mutex_);
        busy_ = true;
        allowed_ = limit_ * slack;
        started_ = std::chrono::steady_clock::now();
        statement_ = statement.size() > 200 ? statement.substr(0, 200) + "..." : statement;
        scenario_ = scenario;
    }
    wake_.notify_all();
}

void ActionWatch::end() {
    std::lock_guard lock(mutex_);
    // No wake-up is sent: the watcher sleeps on to the old deadline, finds busy_ false or a newer
    // start, and waits again.
    busy_ = false;
}

void ActionWatch::watch() {
    std::unique_lock lock(mutex_);
    while (!stopping_) {
        if (!busy_) {
            wake_.wait(lock);
            continue;
        }
        const auto deadline = started_ + allowed_;
        if (std::chrono::steady_clock::now() >= deadline) {
            std::fprintf(stderr, "one action took more than %lld ms: %s\nscenario: %s\n",
                         static_cast<long long>(allowed_.count()), statement_.c_str(), scenario_.c_str());
            std::fflush(stderr);
            ::_exit(kExitStatus);
        }
        wake_.wait_until(lock, deadline);
    }
}

}  // namespace fuzz
