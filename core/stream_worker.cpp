#include "core/stream_worker.h"

#include <new>
#include <utility>

namespace core {
namespace {

// Pieces waiting at most: enough that the thread never waits for the records of the next one,
// few enough that a stream holds no more than a few pieces beside the file.
constexpr std::size_t kMostWaiting = 4;
// The thread works a piece far quicker than the records of the next are built, so it mostly
// waits; waking it is a system call, dear on a virtual machine. Once asleep it is woken when this
// many pieces wait (or at the end), and works through them all before it sleeps again.
constexpr std::size_t kWakeAt = kMostWaiting - 1;
static_assert(kWakeAt >= 1 && kWakeAt <= kMostWaiting, "a caller waiting for room must have woken the thread");

}  // namespace

StreamWorker::StreamWorker(Work work) : work_(std::move(work)), thread_([this] { run(); }) {}

StreamWorker::~StreamWorker() {
    {
        const std::lock_guard lock(mutex_);
        ending_ = true;
        waiting_.clear();
    }
    workHanded_.notify_all();
    workDone_.notify_all();
    thread_.join();
}

void StreamWorker::hand(std::span<const std::uint8_t> held, std::uint64_t at, std::size_t size) {
    std::unique_lock lock(mutex_);
    workDone_.wait(lock, [this] { return waiting_.size() < kMostWaiting || ending_; });
    if (error_ || ending_) return;
    Job job;
    if (!spare_.empty()) {
        job = std::move(spare_.back());
        spare_.pop_back();
    }
    job.held.assign(held.begin(), held.end());
    job.at = at;
    job.size = size;
    waiting_.push_back(std::move(job));
    const bool wake = wakingNeeded(waiting_.size() >= kWakeAt);
    lock.unlock();
    if (wake) workHanded_.notify_one();
}

bool StreamWorker::wakingNeeded(bool enoughWaiting) {
    if (!asleep_ || !enoughWaiting) return false;
    asleep_ = false;
    return true;
}

std::error_code StreamWorker::finish() {
    std::unique_lock lock(mutex_);
    if (wakingNeeded(!waiting_.empty())) workHanded_.notify_one();
    workDone_.wait(lock, [this] { return (waiting_.empty() && !working_) || error_; });
    waiting_.clear();
    return error_;
}

void StreamWorker::run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        while (waiting_.empty() && !ending_) {
            asleep_ = true;
            workHanded_.wait(lock);
        }
        asleep_ = false;
        if (ending_) return;
        Job job = std::move(waiting_.front());
        waiting_.pop_front();
        working_ = true;
        lock.unlock();
        workDone_.notify_all();   // room for another piece
        std::error_code error;
        try {
            error = work_(job.held, job.at, job.size);
        } catch (const std::bad_alloc&) {
            // Fails the save, which is told: left to this thread it would end the program.
            error = std::make_error_code(std::errc::not_enough_memory);
        }
        lock.lock();
        working_ = false;
        if (error && !error_) {
            error_ = error;
            waiting_.clear();
        }
        spare_.push_back(std::move(job));
        workDone_.notify_all();
    }
}

}  // namespace core
