#pragma once
// The pieces of one streamed file worked through on a thread of their own: a save rewriting
// several large files (an employee deletion moves every record of six) compares and journals each
// file's pieces beside the others' while the records of the next are built. The pieces of a file
// are worked through in the order they were handed, so that what the file's stream holds at the
// end is what working them one after another gives.
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <span>
#include <system_error>
#include <thread>
#include <vector>

namespace core {

class StreamWorker {
public:
    // `work(held, at, size)`: what the stream does with its piece of `size` bytes of new content
    // starting at `at`, which the caller put where the work finds it before handing it; `held` what
    // the file holds there where the caller had it read already (else empty).
    using Work = std::function<std::error_code(const std::vector<std::uint8_t>& held, std::uint64_t at, std::size_t size)>;

    explicit StreamWorker(Work work);
    // Waits for the piece being worked, drops the rest.
    ~StreamWorker();
    StreamWorker(const StreamWorker&) = delete;
    StreamWorker& operator=(const StreamWorker&) = delete;

    // Takes the piece at `at` to work through after those handed before it, with a copy of `held`.
    // Waits while a few are still waiting.
    void hand(std::span<const std::uint8_t> held, std::uint64_t at, std::size_t size);
    // Waits for every piece handed: the first failure of the work, if any (the pieces after it are
    // not worked through).
    std::error_code finish();

private:
    struct Job {
        std::vector<std::uint8_t> held;
        std::uint64_t at = 0;
        std::size_t size = 0;
    };
    void run();
    // Whether the thread, asleep for pieces, is to be woken now that `enoughWaiting`; if so it is
    // no longer counted asleep. Called with the lock held.
    bool wakingNeeded(bool enoughWaiting);

    Work work_;
    std::mutex mutex_;
    std::condition_variable workHanded_;  // the thread waits on it for pieces
    std::condition_variable workDone_;    // the caller waits on it for room, or for the end
    std::deque<Job> waiting_;
    std::vector<Job> spare_;  // jobs worked through, the room of their copies kept
    bool working_ = false;
    bool asleep_ = false;  // the thread waits for pieces and has not been woken yet
    bool ending_ = false;
    std::error_code error_;
    std::thread thread_;
};

}  // namespace core
