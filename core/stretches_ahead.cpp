/*
 * Passes a fixed set of buffers round between a making thread and the caller that writes them:
 * from free_ to the maker, through made_ in the order made, and back to free_ by written(). One
 * mutex guards both lists and the flags. The caller must give back what next() gave it: with every
 * room held, the maker and next() would wait on each other.
 */
#include "core/stretches_ahead.h"

#include "core/staged_file.h"

#include <new>

namespace core {

StretchesAhead::StretchesAhead(MakeStretches make, std::size_t rooms, std::size_t stretchBytes)
    : room_(spareBuffer(rooms * stretchBytes)), stretches_(rooms) {
    // The room is one of the save's kept buffers: a save like the last touches no new memory.
    room_.resize(rooms * stretchBytes);
    for (std::size_t i = 0; i < rooms; ++i) {
        stretches_[i].bytes = room_.data() + i * stretchBytes;
        free_.push_back(&stretches_[i]);
    }
    // A constructor that throws runs no destructor, so the buffer is handed back here.
    try {
        thread_ = std::thread([this, make = std::move(make)] { run(make); });
    } catch (...) {
        keepSpareBuffer(std::move(room_));
        throw;
    }
}

StretchesAhead::~StretchesAhead() {
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    roomFreed_.notify_all();
    // The thread may still be filling a stretch, so the buffer is given up only after the join.
    thread_.join();
    keepSpareBuffer(std::move(room_));
}

Stretch* StretchesAhead::next(std::error_code& error) {
    std::unique_lock lock(mutex_);
    stretchMade_.wait(lock, [this] { return !made_.empty() || finished_; });
    // Checked before the error: stretches made before a failure are still given out, and the error
    // comes after the last.
    if (made_.empty()) {
        error = error_;
        return nullptr;
    }
    Stretch* stretch = made_.front();
    made_.pop_front();
    return stretch;
}

void StretchesAhead::written(Stretch* stretch) {
    {
        const std::lock_guard lock(mutex_);
        free_.push_back(stretch);
    }
    roomFreed_.notify_one();
}

void StretchesAhead::run(const MakeStretches& make) {
    const StretchRoom room = [this]() -> Stretch* {
        std::unique_lock lock(mutex_);
        roomFreed_.wait(lock, [this] { return !free_.empty() || stopping_; });
        if (stopping_) return nullptr;
        Stretch* stretch = free_.back();
        free_.pop_back();
        return stretch;
    };
    const StretchMade made = [this](Stretch& stretch) {
        {
            const std::lock_guard lock(mutex_);
            made_.push_back(&stretch);
        }
        stretchMade_.notify_one();
    };
    std::error_code error;
    try {
        error = make(room, made);
    } catch (const std::bad_alloc&) {
        // Fails the save, which is told: left to this thread it would end the program.
        error = std::make_error_code(std::errc::not_enough_memory);
    }
    {
        const std::lock_guard lock(mutex_);
        error_ = error;
        finished_ = true;
    }
    stretchMade_.notify_one();
}

}  // namespace core
