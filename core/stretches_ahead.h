#pragma once
// The new content of a long streamed file made a stretch at a time on a thread of its own, ahead of
// the commit that writes it. Putting a stream's changes into the bytes the file held costs far more
// than writing them; an employee deletion rewrites five long files. The commit starts their
// threads before its journal is written and flushed, then takes each file's stretches in the order
// of the file and writes them while the threads make the next ones. The threads only read the
// files: every write, and every step a test may fail, stays with the commit, in the same order as
// when it makes the stretches itself.
#include "core/large_buffer.h"

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

namespace core {

// A stretch of a file's new content from `start`, and the ranges of it to write, in order.
struct Stretch {
    std::uint8_t* bytes = nullptr;
    std::uint64_t start = 0;
    std::vector<std::pair<std::uint64_t, std::uint64_t>> runs;  // [from, to) in the file
};

// Makes a file's stretches in the order of the file: the room of each taken from `room` (nothing:
// stop making), each given to `made` once filled.
using StretchRoom = std::function<Stretch*()>;
using StretchMade = std::function<void(Stretch&)>;
using MakeStretches =
    std::function<std::error_code(const StretchRoom& room, const StretchMade& made)>;

class StretchesAhead {
public:
    // Starts `make` on a thread of its own, at most `rooms` stretches of `stretchBytes` ahead of
    // what is written. Throws when no thread or room is to be had.
    StretchesAhead(MakeStretches make, std::size_t rooms, std::size_t stretchBytes);
    // Stops the making where it is and waits for it.
    ~StretchesAhead();
    StretchesAhead(const StretchesAhead&) = delete;
    StretchesAhead& operator=(const StretchesAhead&) = delete;

    // The next stretch, waited for; nothing once every stretch is given, `error` then telling how
    // the making ended.
    Stretch* next(std::error_code& error);
    // The room of a stretch `next` gave, once written, for the making to fill again.
    void written(Stretch* stretch);

private:
    void run(const MakeStretches& make);

    LargeBuffer room_;  // the stretches' bytes one after another: a large page holds two
    std::vector<Stretch> stretches_;
    std::mutex mutex_;
    std::condition_variable roomFreed_;   // the thread waits on it for room
    std::condition_variable stretchMade_; // the commit waits on it for a stretch
    std::vector<Stretch*> free_;
    std::deque<Stretch*> made_;
    bool stopping_ = false;
    bool finished_ = false;
    std::error_code error_;
    std::thread thread_;
};

}  // namespace core
