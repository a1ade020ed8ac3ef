#pragma once
// Watches the time one action takes. An action that goes over the limit is a hang for the person:
// the watch says which statement it was and where its scenario is, and ends the process at once
// (the action may never return, so nothing else could).
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>

namespace fuzz {

class ActionWatch {
public:
    explicit ActionWatch(std::chrono::milliseconds limit);
    ~ActionWatch();
    ActionWatch(const ActionWatch&) = delete;
    ActionWatch& operator=(const ActionWatch&) = delete;

    // `slack` stretches the limit for a statement that is no user action (the set-up: building
    // the databases of a data root is no person's wait at a form).
    void begin(const std::string& statement, const std::filesystem::path& scenario, int slack = 1);
    void end();

    static constexpr int kExitStatus = 3;

private:
    void watch();

    std::chrono::milliseconds limit_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool busy_ = false;
    bool stopping_ = false;
    std::chrono::steady_clock::time_point started_;
    std::chrono::milliseconds allowed_{0};
    std::string statement_;
    std::filesystem::path scenario_;
    std::thread thread_;
};

}  // namespace fuzz
