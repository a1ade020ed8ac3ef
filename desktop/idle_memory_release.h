#pragma once
// The memory the saves keep for the next one (core/spare_save_memory.h), handed back once the
// program has stayed idle a while after a save: a clerk going on with the next save within seconds
// finds it in place, and the save touches no new memory; a program left idle holds no more than
// it did before. Handed back at the save's end, the next save would touch fresh memory every time.
#include <QMetaObject>
#include <QTimer>

#include <chrono>
#include <cstdint>

namespace desktop {

// How long the program stays idle after a save before it hands the save's memory back.
inline constexpr std::chrono::milliseconds kIdleBeforeRelease{10'000};

class IdleMemoryRelease {
public:
    // Watches the event loop of the thread it is made on, the one the saves run on.
    explicit IdleMemoryRelease(std::chrono::milliseconds idle = kIdleBeforeRelease);
    ~IdleMemoryRelease();
    IdleMemoryRelease(const IdleMemoryRelease&) = delete;
    IdleMemoryRelease& operator=(const IdleMemoryRelease&) = delete;

private:
    QTimer release_;
    QMetaObject::Connection idleWatch_;
    std::uint64_t keptSeen_ = 0;  // the saves' buffers kept when the loop last went idle
};

}  // namespace desktop
