#include "desktop/idle_memory_release.h"

#include "core/spare_save_memory.h"
#include "desktop/print_output.h"

#include <QAbstractEventDispatcher>

namespace desktop {

IdleMemoryRelease::IdleMemoryRelease(std::chrono::milliseconds idle) : keptSeen_(core::spareSaveMemoryKept()) {
    release_.setSingleShot(true);
    release_.setInterval(idle);
    QObject::connect(&release_, &QTimer::timeout, &release_, [] {
        core::releaseSpareSaveMemory();
        giveBackFreeMemory();
    });
    // Each time the loop is about to wait for the person: a save since the last time starts the
    // wait over, so that the memory goes back only once no save has come for a while.
    if (QAbstractEventDispatcher* loop = QAbstractEventDispatcher::instance())
        idleWatch_ = QObject::connect(loop, &QAbstractEventDispatcher::aboutToBlock, &release_, [this] {
            const std::uint64_t kept = core::spareSaveMemoryKept();
            if (kept == keptSeen_) return;
            keptSeen_ = kept;
            release_.start();
        });
}

IdleMemoryRelease::~IdleMemoryRelease() { QObject::disconnect(idleWatch_); }

}  // namespace desktop
